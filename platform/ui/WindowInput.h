#pragma once
// A window that takes no input (EnableWindow(FALSE)): mouse, keyboard, wheel, context-menu and close
// requests of the user to the widget and everything inside it are dropped, while every control keeps
// its enabled look, so the window stays readable. Unlike QWidget::setEnabled(false) nothing turns grey.
// Windows of its own (message boxes, dialogs parented to it) still take input.
class QWidget;

namespace platform {

void SetInputBlocked(QWidget* widget, bool blocked);
// True when the widget or one of its ancestors takes no input.
bool InputBlocked(const QWidget* widget);

}  // namespace platform
