#pragma once
// The wait message of a long piece of work, for one scope: FFormFiltreBasla when it starts,
// FFormFiltreBitir on every way out, exceptions included.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "general/KvGenelU.h"

class TFiltreBeklemesi {
public:
    TFiltreBeklemesi(TKvGenelCmp& kvGenel, QWidget* form, QObject* actionList = nullptr, const QString& text = {})
        : kvGenel_(&kvGenel), form_(form), actionList_(actionList)
    {
        kvGenel.FFormFiltreBasla(form, actionList, text);
    }
    ~TFiltreBeklemesi()
    {
        if (kvGenel_)
            kvGenel_->FFormFiltreBitir(form_, actionList_);
    }
    TFiltreBeklemesi(const TFiltreBeklemesi&) = delete;
    TFiltreBeklemesi& operator=(const TFiltreBeklemesi&) = delete;

private:
    QPointer<TKvGenelCmp> kvGenel_;
    QPointer<QWidget> form_;
    QPointer<QObject> actionList_;
};
