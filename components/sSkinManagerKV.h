#pragma once
// TsSkinManagerKV: the library's skin manager: the pack's manager, plus the folder of its
// per-machine settings file and whether a skin is used before that file exists.
#include <QString>

#include "platform/ui/SkinManager.h"

class TsSkinManagerKV : public TsSkinManager {
    Q_OBJECT
    Q_PROPERTY(QString IniFolder MEMBER IniFolder)
    Q_PROPERTY(bool DefaultActive MEMBER DefaultActive)

public:
    using TsSkinManager::TsSkinManager;

    QString IniFolder;
    bool DefaultActive = false;
};
