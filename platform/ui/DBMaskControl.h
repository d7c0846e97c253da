#pragma once
// A data-aware masked edit (the time and date edits): the edit itself is writable only while its
// link edits the dataset, so every key or clipboard command that would change the text first puts
// the dataset into edit mode (as the source's AutoEdit and the link's ReadOnly allow); when that is
// refused the text stays as it is. Whatever the user changes from then on marks the link modified,
// so that leaving the edit or posting the record writes it; a value shown from the field does not.
#include "platform/db/DataSet.h"
#include "platform/ui/DBControlLink.h"

template <typename Edit>
class TDBMaskControl : public TDBControl<Edit> {
public:
    explicit TDBMaskControl(QWidget* parent = nullptr) : TDBControl<Edit>(parent)
    {
        this->link_.Link().OnEditingChange = [this](QObject*) { UpdateReadOnly(); };
    }

protected:
    // Puts the dataset into edit mode; false when the field cannot be edited now.
    bool StartEditing() { return !this->link_.ReadOnly() && this->link_.BeginChange(); }

    // Shows a value of the field through show (which sets the text).
    template <typename Show>
    void ShowValue(Show&& show)
    {
        showing_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{showing_};
        show();
        UpdateReadOnly();
    }

    void UpdateReadOnly()
    {
        TFieldDataLink& link = this->link_.Link();
        this->setReadOnly(!(link.Editing() && link.CanModify()));
    }

    void KeyDown(int& key, Qt::KeyboardModifiers shift) override
    {
        Edit::KeyDown(key, shift);
        if (key == Qt::Key_Delete || (key == Qt::Key_Insert && (shift & Qt::ShiftModifier)))
            StartEditing();
    }

    void Change() override
    {
        if (!showing_ && this->link_.Link().Editing())
            this->link_.Changed();
        Edit::Change();
    }

    void WMPaste() override
    {
        if (StartEditing())
            Edit::WMPaste();
    }

    void WMCut() override
    {
        if (StartEditing())
            Edit::WMCut();
    }

private:
    bool showing_ = false;
};
