#pragma once
// TImageList: a list of equally sized pictures that menus, title bars and buttons draw from.
// Changed() is the change link: whoever shows a picture repaints on it.
#include <QList>
#include <QObject>
#include <QPixmap>

#include <functional>

class QPainter;

class TImageList : public QObject {
    Q_OBJECT
public:
    TImageList(int width, int height, QObject* owner = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return int(images_.size()); }

    // Adds a picture (scaled to the list's size when it differs) and returns its index.
    int Add(const QPixmap& pixmap);
    // Adds a picture drawn when it is first shown: drawing costs memory and time at start-up, and most
    // pictures (menu icons among them) are never shown.
    int AddDrawn(std::function<QPixmap()> draw);
    void Replace(int index, const QPixmap& pixmap);
    void Clear();
    QPixmap Pixmap(int index) const;
    // The picture as an icon; drawn only when the icon is painted.
    QIcon Icon(int index) const;
    // Draws picture index at (x, y); disabled pictures are drawn greyed. Out of range draws nothing.
    void Draw(QPainter& painter, int x, int y, int index, bool enabled = true) const;

signals:
    void Changed();

private:
    QPixmap Scaled(const QPixmap& pixmap) const;

    int width_;
    int height_;
    mutable QList<QPixmap> images_;
    mutable QList<std::function<QPixmap()>> pending_;  // per picture: how to draw it, until drawn
};

namespace platform {

// The program's 32 x 32 picture list (16 pictures): 0 help, 1 contact, 2 about, 3 web, 4 document,
// 5 version check, 6 save, 7 find, 8 settings, 9 exit, 10 window, 11 folder, 12 favourite,
// 13 select all, 14 copy, 15 periodic table.
TImageList* CreateImage3232(QObject* owner);

}  // namespace platform
