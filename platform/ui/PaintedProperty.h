#pragma once
// The setter every painted property of the library's widgets shares: a new value is stored and
// the widget repainted; setting the value it already has costs no repaint.
#include <QWidget>

#include <type_traits>

// True when the value changed (the caller's own follow-up, such as an event, runs only then).
template <typename T>
bool SetAndUpdate(QWidget* widget, T& field, const std::type_identity_t<T>& value)
{
    if (field == value)
        return false;
    field = value;
    widget->update();
    return true;
}
