/*
 * Wires a control to a field link: data and active changes call show, an update-data request calls
 * write, and refused edits are reported through the application's exception handler with the
 * control as sender.
 */
#include "platform/ui/DBControlLink.h"

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"

DBControlLink::DBControlLink(QWidget* control, std::function<void(TField*)> show, std::function<void(TField*)> write)
    : control_(control), show_(std::move(show))
{
    link_.Control = control;
    link_.OnDataChange = [this](QObject*) { show_(link_.Field()); };
    link_.OnUpdateData = [this, write = std::move(write)](QObject*) {
        if (link_.Field())
            write(link_.Field());
    };
    link_.OnActiveChange = [this](QObject*) { show_(link_.Field()); };
}

void DBControlLink::SetReadOnly(bool readOnly)
{
    link_.ReadOnly = readOnly;
    link_.Reset();
}

bool DBControlLink::BeginChange()
{
    try {
        return link_.Edit();
    } catch (const platform::Exception&) {
        platform::Application::HandleCurrentException(control_);
        return false;
    }
}

void DBControlLink::TextChanged()
{
    // When the dataset can't enter edit mode, Reset brings back the field's value and drops the
    // typed text.
    if (!link_.Editing() && !BeginChange()) {
        link_.Reset();
        return;
    }
    link_.SetModified();
}

bool DBControlLink::Leave(const std::function<void()>& select)
{
    if (!link_.Modified())
        return true;
    try {
        link_.UpdateRecord();
        return true;
    } catch (const platform::Exception&) {
        // Only platform::Exception is caught; selection and focus come before the handler, so the
        // control already holds them when a report such as a message box appears.
        if (select)
            select();
        if (control_->isVisible())
            control_->setFocus();
        platform::Application::HandleCurrentException(control_);
        return false;
    }
}
