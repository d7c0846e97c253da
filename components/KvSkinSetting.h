#pragma once
// Unit KvSkinSetting: the skin settings dialog and its per-machine settings file.
//
// The dialog applies every change to the skin manager at once, so the whole program shows it while
// the dialog is open. "Tamam" (and Enter) saves the settings to "Skin_<machine>.ini" in the
// manager's IniFolder, section SKIN; "Kapat" and Esc undo every change: they load the saved file,
// or, while there is none, put back every value the manager had when the dialog opened. Closing the
// window with its close box keeps the changes for this run without saving them. Opening the
// dialog changes nothing; moving a track bar by mouse or keyboard applies its value.
#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

#include "components/sSkinManagerKV.h"

class QSlider;
class QLabel;

namespace Ui {
class TKvSkinSettingF;
}

// The settings file of the manager: IniFolder (a path delimiter added when missing) + "Skin_" +
// the computer name + ".ini".
QString SkinSettingsFileName(const TsSkinManagerKV* manager);
// Shows the dialog for the manager, modally.
void ExecuteSkinSettings(TsSkinManagerKV* manager);
// Applies the settings file to the manager; without a file: DefaultActive, the default skin folder
// and "Topaz (internal)".
void LoadSkinSettings(TsSkinManagerKV* manager);
// The skin folder used when the file names none: "Skins" in the program folder.
QString DefaultSkinDirectory();

class TKvSkinSettingF : public QDialog {
    Q_OBJECT

public:
    explicit TKvSkinSettingF(QWidget* parent = nullptr);
    ~TKvSkinSettingF() override;

    // The manager being edited; set before the dialog is shown. Null once the manager is freed.
    QPointer<TsSkinManagerKV> SkinManager;

    void FormShow();
    void CheckTemaClick();
    void ComboTEMAChange();
    void DirEditTEMAAfterDialog(QObject* sender, QString& folder, bool& action);
    void sTrackBar1MouseUp();
    void sTrackBar2MouseUp();
    void CheckAnimationClick();
    void CheckBoxExtendedBorderClick();
    void sBitBtn1Click();
    void sBitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Values;
    void RefillSkinList();
    void UpdateLabelColors();
    void SaveSettings();
    void ApplyTrackBar(QSlider* bar, QLabel* label, bool hue);

    std::unique_ptr<Ui::TKvSkinSettingF> ui_;
    std::unique_ptr<Values> opened_;
};
