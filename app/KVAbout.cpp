/*
 * Builds TAboutF on the owner's top-level window, fills it from this component and shows it
 * modally.
 */
#include "app/KVAbout.h"

#include <QWidget>

#include "app/AboutU.h"

TKVAbout::TKVAbout(QObject* owner) : QObject(owner) {}

TKVAbout::~TKVAbout() = default;

void TKVAbout::Execute()
{
    QWidget* ownerWindow = qobject_cast<QWidget*>(parent());
    TAboutF form(ownerWindow ? ownerWindow->window() : nullptr);
    form.Hazirla(this);
    form.exec();
}
