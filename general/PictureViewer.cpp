/*
 * Builds viewer dialogs for a TPicture or a TBitmap32. Each public function creates an image
 * control, assigns the picture into it and hands it to ViewerWindow. ViewerWindow reparents the
 * control into a parentless dialog, sizes the dialog from the picture's pixel size and centres it
 * on the primary screen's work area. The caller owns the dialog, and Qt parenting makes the dialog
 * own the control.
 */
#include "general/PictureViewer.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "general/ControlHelpers.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TImage32.h"

namespace kv {

namespace {

// This is the smallest window side, lowered to the work area's side when that is smaller.
constexpr int kMinSide = 300;

// The window around the control: no minimise, maximise or help buttons, a fixed frame.
std::unique_ptr<QDialog> ViewerWindow(QWidget* control, QSize pictureSize)
{
    auto window = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->resize(100, 100);
    window->setWindowTitle(MainWindowCaption());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    control->setParent(window.get());
    layout->addWidget(control);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the window is fitted to a 1024 x 768 area at the origin.
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Each side is clamped between min(300, area side) and the area side: a 120 x 2000 picture on
    // a 1920 x 1040 area gives a 300 x 1040 window.
    const QSize size(std::clamp(pictureSize.width(), std::min(kMinSide, work.width()), work.width()),
                     std::clamp(pictureSize.height(), std::min(kMinSide, work.height()), work.height()));
    window->setFixedSize(size);
    window->move(work.x() + (work.width() - size.width()) / 2, work.y() + (work.height() - size.height()) / 2);
    return window;
}

}  // namespace

std::unique_ptr<QDialog> FotoGosterPenceresi(const TPicture& picture)
{
    auto* image = new TImage;
    image->setObjectName(QStringLiteral("Image"));
    image->SetCenter(true);
    image->SetProportional(true);
    image->Picture().Assign(picture);
    return ViewerWindow(image, QSize(picture.Width(), picture.Height()));
}

std::unique_ptr<QDialog> FotoGosterPenceresi32(const TBitmap32& bitmap)
{
    auto* image = new TImage32;
    image->setObjectName(QStringLiteral("Image32"));
    image->SetBitmapAlign(baCenter);
    image->SetResampler(QStringLiteral("TLinearResampler"));
    image->SetScaleMode(smOptimalScaled);
    image->Bitmap().Assign(bitmap);
    return ViewerWindow(image, QSize(bitmap.Width(), bitmap.Height()));
}

}  // namespace kv
