#pragma once
// TsComboEdit: the skin pack's edit with a button at its right edge (the base of the button, date
// and filter edits). The button takes no focus; a click runs ButtonClick, which fires OnButtonClick.
#include "platform/ui/TsMaskEdit.h"

class QToolButton;

class TsComboEdit : public TsMaskEdit {
    Q_OBJECT
    Q_PROPERTY(bool ButtonVisible READ ButtonVisible WRITE SetButtonVisible)

public:
    explicit TsComboEdit(QWidget* parent = nullptr);

    QToolButton* Button() const { return button_; }
    bool ButtonVisible() const { return buttonVisible_; }
    void SetButtonVisible(bool value);

    TNotifyEvent OnButtonClick;

protected:
    virtual void ButtonClick();
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButton();

    QToolButton* button_;
    bool buttonVisible_ = true;
};
