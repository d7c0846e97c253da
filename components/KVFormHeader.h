#pragma once
// TKVFormHeader: the title strip along the top of the library's windows: a left-to-right colour
// gradient (when no skin is in force), a bold title at x = 40 and, at the left, a picture of an
// image list or a round bullet. It can mirror a menu item's caption and picture.
#include <QAction>
#include <QColor>
#include <QFont>
#include <QMetaObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

#include "platform/ui/ImageList.h"
#include "platform/ui/TPanel.h"

class TKVFormHeader : public TsPanel {
    Q_OBJECT
    Q_PROPERTY(QColor StartColor READ StartColor WRITE SetStartColor)
    Q_PROPERTY(QColor EndColor READ EndColor WRITE SetEndColor)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QFont TitleFont READ TitleFont WRITE SetTitleFont)
    Q_PROPERTY(QColor TitleFontColor READ TitleFontColor WRITE SetTitleFontColor)
    Q_PROPERTY(QString About READ About WRITE SetAbout)
    Q_PROPERTY(TImageList* ImageList READ ImageList WRITE SetImageList)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(QAction* MenuItem READ MenuItem WRITE SetMenuItem)

public:
    static constexpr QRgb DefaultStartColor = 0x6393CE;  // TColor 13538147
    static constexpr QRgb DefaultEndColor = 0xE5EFFF;    // TColor 16773093
    static constexpr int kHeight = 30;                   // as created
    static constexpr int kTitleLeft = 40;                // the title's x; the picture or bullet lies left of it

    explicit TKVFormHeader(QWidget* parent = nullptr);
    ~TKVFormHeader() override;

    // The window's title bar: its title bar named "KvFormHeader1", letter case ignored; null when none.
    static TKVFormHeader* FindOn(const QWidget* window);

    QColor StartColor() const { return startColor_; }
    void SetStartColor(const QColor& value);
    QColor EndColor() const { return endColor_; }
    void SetEndColor(const QColor& value);
    QString Title() const { return title_; }
    void SetTitle(const QString& value);
    // The title font; its colour is TitleFontColor (a TFont carries both).
    QFont TitleFont() const { return titleFont_; }
    void SetTitleFont(const QFont& value);
    QColor TitleFontColor() const { return titleFontColor_; }
    void SetTitleFontColor(const QColor& value);
    QString About() const { return QStringLiteral("s1.02"); }
    void SetAbout(const QString&) {}
    TImageList* ImageList() const { return imageList_; }
    void SetImageList(TImageList* value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    // A menu item's picture index is its "ImageIndex" property (-1 when it has none).
    QAction* MenuItem() const { return menuItem_; }
    void SetMenuItem(QAction* value);

    // Fixes the skin section once the window's stored settings are in.
    void Loaded();
    // Takes the title font colour and the two gradient colours of another bar, and with copyImages
    // its image list and index too (no repaint, no event for those).
    void AssignComponent(const TKVFormHeader* source, bool copyImages);
    QString GetTanim() const;

    std::function<void(QObject* sender)> OnTitleChange;
    std::function<void(QObject* sender)> OnImageIndexChange;

    // Paints the bar's own layer (gradient, title, picture or bullet) over the panel.
    void OurPaint(QPainter& painter);

    // A host's layout gives the bar its 30 pixels of height (fixed) and room for the picture and the
    // title; at least the picture or bullet stays in sight.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void WatchImageList(TImageList* list);
    void ImageListChanged();
    static int MenuItemImageIndex(const QAction* item);

    QColor startColor_ = QColor::fromRgb(DefaultStartColor);
    QColor endColor_ = QColor::fromRgb(DefaultEndColor);
    QString title_;
    QFont titleFont_;
    QColor titleFontColor_ = Qt::white;
    QPointer<TImageList> imageList_;
    QMetaObject::Connection imageChangeLink_;
    QMetaObject::Connection imageFreeLink_;
    int imageIndex_ = -1;
    QPointer<QAction> menuItem_;
    QMetaObject::Connection menuFreeLink_;
};

// Windows' MulDiv: a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);
