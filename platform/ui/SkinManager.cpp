#include "platform/ui/SkinManager.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

QList<QPointer<TsSkinManager>>& Managers()
{
    static QList<QPointer<TsSkinManager>> managers;
    return managers;
}

void RepaintAll()
{
    if (!qApp)
        return;
    for (QWidget* w : QApplication::allWidgets())
        w->update();
}

}  // namespace

TsSkinManager::TsSkinManager(QObject* owner) : QObject(owner)
{
    Managers().append(this);
}

TsSkinManager::~TsSkinManager()
{
    Managers().removeAll(this);
    Managers().removeAll(nullptr);
    RepaintAll();
}

TsSkinManager* TsSkinManager::DefaultManager()
{
    for (const QPointer<TsSkinManager>& m : Managers())
        if (m)
            return m;
    return nullptr;
}

bool TsSkinManager::SkinActive()
{
    TsSkinManager* m = DefaultManager();
    return m && m->Active();
}

void TsSkinManager::SetSkinName(const QString& name)
{
    // Only the built-in skin exists; another name leaves the manager without a skin.
    const QString value = InternalSkins().contains(name) ? name : QString();
    if (value == skinName_)
        return;
    skinName_ = value;
    emit SkinChanged();
    RepaintAll();
}

void TsSkinManager::SetActive(bool value)
{
    if (value == active_)
        return;
    active_ = value;
    emit SkinChanged();
    RepaintAll();
}

TsSkinManager::Section TsSkinManager::SkinSection(const QString& name) const
{
    // Topaz: cool blue-grey faces with a darker slate border.
    const QString n = name.toUpper();
    if (n == QLatin1String("BUTTON"))
        return {QColor(250, 251, 253), QColor(214, 222, 232), QColor(126, 142, 163), NoColor,
                QColor(255, 255, 255), QColor(228, 236, 246)};
    if (n == QLatin1String("TOOLBAR"))
        return {QColor(235, 240, 246), QColor(196, 208, 222), QColor(140, 156, 176), qRgb(36, 44, 53),
                QColor(235, 240, 246), QColor(196, 208, 222)};
    if (n == QLatin1String("STATUSBAR"))
        return {QColor(226, 232, 240), QColor(204, 214, 226), QColor(150, 164, 182), qRgb(36, 44, 53),
                QColor(226, 232, 240), QColor(204, 214, 226)};
    if (n == QLatin1String("PANEL"))
        return {QColor(244, 246, 250), QColor(222, 229, 238), QColor(150, 164, 182), NoColor,
                QColor(255, 255, 255), QColor(232, 238, 246)};
    return {QColor(232, 237, 243), QColor(232, 237, 243), QColor(150, 164, 182), NoColor,
            QColor(232, 237, 243), QColor(232, 237, 243)};
}
