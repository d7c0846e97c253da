#pragma once
// The drop-down event of any combo box: a handler that runs just before the combo's list opens by
// mouse (a press on the combo) or keyboard (F4, Alt+Down, Alt+Up, Space on a list-only combo), with
// the combo as sender. Forms hand one shared handler (the list-width fitter) to every combo that has
// none of its own.
#include <functional>

class QComboBox;
class QObject;

namespace platform {

using TDropDownEvent = std::function<void(QObject* sender)>;

// Sets the combo's drop-down handler; an empty one removes it.
void SetOnDropDown(QComboBox* combo, TDropDownEvent handler);
bool HasOnDropDown(const QComboBox* combo);

}  // namespace platform
