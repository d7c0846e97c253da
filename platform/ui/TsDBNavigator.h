#pragma once
// TsDBNavigator: a row of ten buttons that move through and edit a dataset (first, prior, next,
// last, insert, delete, edit, post, cancel, refresh). The service component also keeps two of
// them as templates (16- and 32-pixel pictures) that dress the navigators of list forms.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <functional>

#include "platform/db/DataSet.h"
#include "platform/ui/ImageList.h"

class TsSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
public:
    // Where the picture stands: above the caption, or left of it.
    enum TButtonLayout { blGlyphTop, blGlyphLeft };

    explicit TsSpeedButton(QWidget* parent = nullptr);
    int Tag = 0;
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // Whether the caption is shown beside the picture.
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool show);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    // The button shows picture ImageIndex of Images (none while either is unset).
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

private:
    void UpdateStyle();
    void UpdatePicture();

    QString caption_;
    bool showCaption_ = true;
    TButtonLayout layout_ = blGlyphTop;
    QPointer<TImageList> images_;
    int imageIndex_ = -1;
};

// A button of a navigator.
class TsNavButton : public TsSpeedButton {
    Q_OBJECT
public:
    using TsSpeedButton::TsSpeedButton;
};

class TsDBNavigator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)
public:
    enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
    static constexpr int ButtonCount = 10;

    // withButtons: create the ten buttons, in order, as the first children.
    explicit TsDBNavigator(QWidget* parent = nullptr, bool withButtons = true);

    TsSpeedButton* Button(int index) const;

    // Pictures: button i shows picture FirstImageIndex + i of Images.
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    int FirstImageIndex() const { return firstImageIndex_; }
    void SetFirstImageIndex(int index);
    // One hint per button, in button order.
    QStringList Hints() const { return hints_; }
    void SetHints(const QStringList& hints);
    QString Caption;

    // The dataset the buttons act on; their enabled states follow it.
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    // Runs the button's action on the dataset.
    void BtnClick(TNavigateBtn button);

    std::function<void(QObject* sender)> OnResize;

    // The buttons side by side at their own size; each keeps at least its whole picture.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QList<TsSpeedButton*> Buttons() const;
    void UpdatePictures();
    void UpdateButtons();
    void LayoutButtons();

    QPointer<TImageList> images_;
    int firstImageIndex_ = 0;
    QStringList hints_;
    QPointer<TDataSet> dataSet_;
};
