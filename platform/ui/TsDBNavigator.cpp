/*
 * Drives a dataset from a row of ten buttons. kNavButtons pairs each button index with a TDataSet
 * member to call and a NavWhen rule. BtnClick calls the member; UpdateButtons evaluates the rules
 * against the dataset's state and reruns on every dataset signal. Buttons are found by walking the
 * children in creation order, and LayoutButtons splits the width evenly among them. TsSpeedButton
 * keeps its caption, picture and style in step with its properties.
 */
#include "platform/ui/TsDBNavigator.h"

#include <QResizeEvent>

#include "platform/db/DataSet.h"
#include "platform/ui/ImageList.h"

namespace {

// When a navigator button can be pressed.
enum class NavWhen { NotBof, NotEof, Browsing, BrowsingRows, Editing };

// Each button, in TNavigateBtn order: what it does to the dataset and when it is enabled.
struct NavButton {
    // A pointer to a TDataSet member taking no arguments, called as (ds->*run)().
    void (TDataSet::*run)();
    NavWhen when;
};

// Must hold exactly ButtonCount entries in TNavigateBtn order, since BtnClick and UpdateButtons
// both index it by button number.
constexpr NavButton kNavButtons[TsDBNavigator::ButtonCount] = {
    {&TDataSet::First, NavWhen::NotBof},      {&TDataSet::Prior, NavWhen::NotBof},
    {&TDataSet::Next, NavWhen::NotEof},       {&TDataSet::Last, NavWhen::NotEof},
    {&TDataSet::Insert, NavWhen::Browsing},   {&TDataSet::Delete, NavWhen::BrowsingRows},
    {&TDataSet::Edit, NavWhen::BrowsingRows}, {&TDataSet::Post, NavWhen::Editing},
    {&TDataSet::Cancel, NavWhen::Editing},    {&TDataSet::Refresh, NavWhen::Browsing},
};

}  // namespace

TsSpeedButton::TsSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
}

void TsSpeedButton::SetCaption(const QString& caption)
{
    caption_ = caption;
    setText(caption);
}

void TsSpeedButton::SetShowCaption(bool show)
{
    if (showCaption_ == show)
        return;
    showCaption_ = show;
    UpdateStyle();
}

void TsSpeedButton::SetLayout(TButtonLayout layout)
{
    if (layout_ == layout)
        return;
    layout_ = layout;
    UpdateStyle();
}

void TsSpeedButton::UpdateStyle()
{
    // Without a caption only the icon shows; with one, blGlyphLeft puts the text beside the icon
    // and blGlyphTop puts it below.
    if (!showCaption_)
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    else
        setToolButtonStyle(layout_ == blGlyphLeft ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
}

void TsSpeedButton::SetImages(TImageList* images)
{
    // Drops only this button's connections from the old list, so that list's changes no longer
    // repaint it.
    if (images_)
        disconnect(images_, nullptr, this, nullptr);
    images_ = images;
    if (images)
        connect(images, &TImageList::Changed, this, &TsSpeedButton::UpdatePicture);
    UpdatePicture();
}

void TsSpeedButton::SetImageIndex(int index)
{
    imageIndex_ = index;
    UpdatePicture();
}

void TsSpeedButton::UpdatePicture()
{
    // A negative index or no list clears the icon; the icon size follows the list whenever one is
    // set.
    setIcon(images_ && imageIndex_ >= 0 ? images_->Icon(imageIndex_) : QIcon());
    if (images_)
        setIconSize(QSize(images_->Width(), images_->Height()));
}

TsDBNavigator::TsDBNavigator(QWidget* parent, bool withButtons) : QWidget(parent)
{
    // Without buttons the navigator is an empty widget of default size.
    if (!withButtons)
        return;
    for (int i = 0; i < ButtonCount; ++i) {
        auto* button = new TsNavButton(this);
        button->setObjectName(QStringLiteral("NavButton%1").arg(i));
        // Each button's Tag and object name carry its index, and the click lambda captures i, so
        // button i runs action i.
        button->Tag = i;
        connect(button, &QToolButton::clicked, this, [this, i] { BtnClick(static_cast<TNavigateBtn>(i)); });
    }
    // Starts at 400 by 40 until a layout resizes it.
    resize(ButtonCount * 40, 40);
    // A host's layout gives the row the height of its pictures' buttons and any width it likes.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    LayoutButtons();
    UpdateButtons();
}

QSize TsDBNavigator::sizeHint() const
{
    QSize hint(0, 0);
    for (const TsSpeedButton* b : Buttons()) {
        const QSize h = b->sizeHint();
        hint = QSize(hint.width() + h.width(), qMax(hint.height(), h.height()));
    }
    // With no buttons the sum is 0 by 0, and the plain widget hint is used instead.
    return hint.isEmpty() ? QWidget::sizeHint() : hint;
}

QSize TsDBNavigator::minimumSizeHint() const
{
    QSize hint(0, 0);
    for (const TsSpeedButton* b : Buttons()) {
        // The picture stays whole; only a caption may go.
        const QSize h = b->iconSize() + QSize(4, 4);
        hint = QSize(hint.width() + h.width(), qMax(hint.height(), h.height()));
    }
    return hint.isEmpty() ? QWidget::minimumSizeHint() : hint;
}

bool TsDBNavigator::event(QEvent* event)
{
    // A button's size changed (a picture or a caption): the host's layout asks for the row's again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        LayoutButtons();
    }
    return QWidget::event(event);
}

QList<TsSpeedButton*> TsDBNavigator::Buttons() const
{
    QList<TsSpeedButton*> buttons;
    // children() keeps insertion order, so with withButtons the first ten found are the
    // navigator's own buttons.
    for (QObject* child : children())
        if (auto* b = qobject_cast<TsSpeedButton*>(child))
            buttons << b;
    return buttons;
}

TsSpeedButton* TsDBNavigator::Button(int index) const
{
    int i = 0;
    for (QObject* child : children())
        if (auto* b = qobject_cast<TsSpeedButton*>(child); b && i++ == index)
            return b;
    return nullptr;
}

void TsDBNavigator::SetImages(TImageList* images)
{
    images_ = images;
    UpdatePictures();
}

void TsDBNavigator::SetFirstImageIndex(int index)
{
    firstImageIndex_ = index;
    UpdatePictures();
}

void TsDBNavigator::SetHints(const QStringList& hints)
{
    hints_ = hints;
    for (int i = 0; i < ButtonCount; ++i)
        if (TsSpeedButton* b = Button(i))
            b->setToolTip(hints_.value(i));
}

void TsDBNavigator::UpdatePictures()
{
    // The buttons show the pictures at their own size (32 pixels from the large template).
    for (int i = 0; i < ButtonCount; ++i)
        if (TsSpeedButton* b = Button(i)) {
            // With FirstImageIndex 10, nbPost (7) shows picture 17.
            b->setIcon(images_ ? images_->Icon(firstImageIndex_ + i) : QIcon());
            if (images_)
                b->setIconSize(QSize(images_->Width(), images_->Height()));
        }
    updateGeometry();
}

void TsDBNavigator::SetDataSet(TDataSet* dataSet)
{
    // Disconnecting the old dataset keeps its signals from updating a navigator that no longer
    // shows it.
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    if (dataSet) {
        for (auto signal :
             {&TDataSet::ActiveChanged, &TDataSet::DataSetChanged, &TDataSet::DataSetScrolled, &TDataSet::StateChanged})
            connect(dataSet, signal, this, &TsDBNavigator::UpdateButtons);
        for (auto signal : {&TDataSet::RowsInserted, &TDataSet::RowsRemoved})
            connect(dataSet, signal, this, &TsDBNavigator::UpdateButtons);
        // Queued, so UpdateButtons runs once the dataset is gone and dataSet_ reads null.
        connect(dataSet, &QObject::destroyed, this, &TsDBNavigator::UpdateButtons, Qt::QueuedConnection);
    }
    UpdateButtons();
}

void TsDBNavigator::BtnClick(TNavigateBtn button)
{
    TDataSet* ds = dataSet_;
    // Without an active dataset a click does nothing, not even an enabled-state refresh.
    if (!ds || !ds->Active())
        return;
    // An out-of-range value runs no action, but the enabled states are still refreshed.
    if (button >= 0 && button < ButtonCount)
        (ds->*kNavButtons[button].run)();
    UpdateButtons();
}

void TsDBNavigator::UpdateButtons()
{
    TDataSet* ds = dataSet_;
    const bool active = ds && ds->Active();
    // While active, any state other than edit or insert counts as browsing.
    const bool editing = active && (ds->State() == dsEdit || ds->State() == dsInsert);
    const bool browse = active && !editing;
    const bool hasRows = active && !ds->IsEmpty();
    // Indexed by NavWhen.
    const bool allowed[] = {active && !ds->Bof(), active && !ds->Eof(), browse, browse && hasRows, editing};
    for (int i = 0; i < ButtonCount; ++i)
        if (TsSpeedButton* b = Button(i))
            b->setEnabled(allowed[static_cast<int>(kNavButtons[i].when)]);
}

void TsDBNavigator::LayoutButtons()
{
    const QList<TsSpeedButton*> buttons = Buttons();
    if (buttons.isEmpty())
        return;
    // Integer division, with the remainder going to the last button: a width of 403 gives nine
    // 40-pixel buttons and one of 43.
    const int w = width() / int(buttons.size());
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setGeometry(i * w, 0, i + 1 == buttons.size() ? width() - i * w : w, height());
}

void TsDBNavigator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutButtons();
    // OnResize fires after the buttons are laid out, so a handler sees their new geometry.
    if (OnResize)
        OnResize(this);
}
