#pragma once
// Picture files made in the test: a two-colour picture (left half red, right half blue) as the bytes
// of a file format.
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace testsupport {

constexpr QRgb kLeftColour = 0xFFCC0000;
constexpr QRgb kRightColour = 0xFF0000CC;

QImage TwoColourPicture(int width, int height);
// "png", "bmp", "jpeg" (libjpeg, quality 90) or "gif" (written here: Qt reads GIF but does not write it).
QByteArray PictureFile(int width, int height, const char* format);
// True when the picture shows red on the left and blue on the right (JPEG's small colour shifts allowed).
bool LooksLikeTwoColourPicture(const QImage& image);

}  // namespace testsupport
