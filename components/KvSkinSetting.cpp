/*
 * Loads, edits and saves the skin manager's per-machine settings. LoadSkinSettings reads the SKIN
 * section into the manager, or falls back to defaults when the file is missing.
 * ExecuteSkinSettings runs the dialog modally. The dialog snapshots the manager in FormShow, and
 * each control's handler then writes straight to the manager, so changes show at once. The OK
 * button saves the controls to the file; the close button reloads the file or restores the
 * snapshot.
 */
#include "components/KvSkinSetting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMainWindow>
#include <QSignalBlocker>

#include "components/sSkinManagerKV.h"
#include "platform/core/IniFile.h"
#include "platform/core/OsInfo.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/FormPlacement.h"
#include "platform/ui/TColor.h"
#include "ui_KvSkinSetting.h"

namespace {

const QString kSection = QStringLiteral("SKIN");
// A label colour value converted through platform::ColorFromTColor; used only while no skin is
// active.
constexpr int kLabelColor = 3484708;

// The caption of the program's main window; empty when there is none.
QString MainWindowCaption()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w))
            return w->windowTitle();
    return {};
}

// The form and dialog show/hide animations always move together, because one checkbox and one ini
// key drive all four.
void SetWindowAnimations(TsSkinManager* manager, bool on)
{
    manager->AnimEffects.FormShow = on;
    manager->AnimEffects.FormHide = on;
    manager->AnimEffects.DialogShow = on;
    manager->AnimEffects.DialogHide = on;
}

}  // namespace

// Every value of the manager that the dialog can change.
struct TKvSkinSettingF::Values {
    // Captures everything Restore puts back; built in FormShow as the dialog opens.
    explicit Values(const TsSkinManager& m)
        : active(m.Active()),
          directory(m.SkinDirectory()),
          name(m.SkinName()),
          hue(m.HueOffset()),
          saturation(m.Saturation()),
          borders(m.ExtendedBorders()),
          animations(m.AnimEffects)
    {}
    void Restore(TsSkinManager& m) const
    {
        // Directory and name are set before Active, the same order LoadSkinSettings uses.
        m.SetSkinDirectory(directory);
        m.SetSkinName(name);
        m.SetActive(active);
        m.SetHueOffset(hue);
        m.SetSaturation(saturation);
        m.SetExtendedBorders(borders);
        // Only these four animation flags are copied back; SkinChanging is not part of the
        // snapshot.
        m.AnimEffects.FormShow = animations.FormShow;
        m.AnimEffects.FormHide = animations.FormHide;
        m.AnimEffects.DialogShow = animations.DialogShow;
        m.AnimEffects.DialogHide = animations.DialogHide;
    }

    bool active;
    QString directory, name;
    int hue, saturation;
    bool borders;
    TsSkinManager::TAnimEffects animations;
};

QString DefaultSkinDirectory()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Skins"));
}

QString SkinSettingsFileName(const TsSkinManagerKV* manager)
{
    QString folder = manager->IniFolder;
    // For example, IniFolder "C:/cfg" on machine PC1 gives "C:/cfg/Skin_PC1.ini", while a folder
    // already ending in '/' is used as it is.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return QStringLiteral("%1Skin_%2.ini").arg(folder, platform::MachineName());
}

void ExecuteSkinSettings(TsSkinManagerKV* manager)
{
    if (!manager)
        return;
    // On the heap: the window it sits on may be freed while it shows, and frees it then.
    const QPointer<TKvSkinSettingF> dialog = new TKvSkinSettingF(QApplication::activeWindow());
    dialog->SkinManager = manager;
    dialog->exec();
    // The QPointer is null if the dialog was freed with its parent during exec, and deleting null
    // does nothing.
    delete dialog;
}

void LoadSkinSettings(TsSkinManagerKV* manager)
{
    const QString fileName = SkinSettingsFileName(manager);
    // Without a file, hue, saturation, extended borders and animations keep whatever the manager
    // already holds.
    if (!QFile::exists(fileName)) {
        manager->SetActive(manager->DefaultActive);
        manager->SetSkinDirectory(DefaultSkinDirectory());
        manager->SetSkinName(TsSkinManager::InternalSkin);
        return;
    }
    const platform::TMemIniFile ini(fileName);
    manager->SetSkinDirectory(ini.ReadString(kSection, QStringLiteral("SKINDIR"), DefaultSkinDirectory()));
    manager->SetSkinName(ini.ReadString(kSection, QStringLiteral("NAME"), TsSkinManager::InternalSkin));
    // Keys missing from an existing file give off or zero; ACTIVE here falls back to false, not to
    // DefaultActive.
    manager->SetActive(ini.ReadBool(kSection, QStringLiteral("ACTIVE"), false));
    manager->SetHueOffset(ini.ReadInteger(kSection, QStringLiteral("HUE"), 0));
    manager->SetSaturation(ini.ReadInteger(kSection, QStringLiteral("SATURATION"), 0));
    manager->SetExtendedBorders(ini.ReadBool(kSection, QStringLiteral("EXTENDEDBORDERS"), false));
    SetWindowAnimations(manager, ini.ReadBool(kSection, QStringLiteral("WINDOWANIMATION"), false));
}

TKvSkinSettingF::TKvSkinSettingF(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TKvSkinSettingF>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(420, 286);
    platform::LoadWindowsFonts();
    setFont(platform::WindowsFont(QStringLiteral("Tahoma"), 11, true));
    // These six labels share the Arial font and, through UpdateLabelColors, the text colour.
    for (QLabel* label : {ui_->Label2, ui_->Label3, ui_->Label4, ui_->sLabel1, ui_->sLabel2, ui_->sLabel3})
        label->setFont(platform::WindowsFont(QStringLiteral("Arial"), 13, true));
    ui_->sLabelFX1->setFont(platform::WindowsFont(QStringLiteral("Tahoma"), 21, true));
    UpdateLabelColors();
    auto* shadow = new QGraphicsDropShadowEffect(ui_->sLabelFX1);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(4);
    ui_->sLabelFX1->setGraphicsEffect(shadow);

    ui_->sBitBtn1->setDefault(true);
    ui_->sBitBtn2->ModalResult = 1;
    ui_->DirEditTEMA->SetDirectInput(false);
    // After the folder dialog, the handler applies the chosen folder to the manager and rebuilds
    // the skin list.
    ui_->DirEditTEMA->OnAfterDialog = [this](QObject* sender, QString& folder, bool& action) {
        DirEditTEMAAfterDialog(sender, folder, action);
    };

    connect(ui_->sBitBtn1, &QAbstractButton::clicked, this, &TKvSkinSettingF::sBitBtn1Click);
    connect(ui_->sBitBtn2, &QAbstractButton::clicked, this, &TKvSkinSettingF::sBitBtn2Click);
    connect(ui_->ComboTEMA, &QComboBox::currentIndexChanged, this, &TKvSkinSettingF::ComboTEMAChange);
    connect(ui_->CheckTema, &QAbstractButton::toggled, this, &TKvSkinSettingF::CheckTemaClick);
    connect(ui_->CheckAnimation, &QAbstractButton::toggled, this, &TKvSkinSettingF::CheckAnimationClick);
    connect(ui_->CheckBoxExtendedBorder, &QAbstractButton::toggled, this,
            &TKvSkinSettingF::CheckBoxExtendedBorderClick);
    // A track bar applies when the mouse lets it go, and at once when the keyboard (or a click on
    // its groove) moves it.
    connect(ui_->sTrackBar1, &QSlider::sliderReleased, this, &TKvSkinSettingF::sTrackBar1MouseUp);
    connect(ui_->sTrackBar2, &QSlider::sliderReleased, this, &TKvSkinSettingF::sTrackBar2MouseUp);
    // While the mouse holds the thumb, value changes wait for sliderReleased; moves by keys, wheel
    // or groove clicks apply at once.
    connect(ui_->sTrackBar1, &QSlider::valueChanged, this, [this] {
        if (!ui_->sTrackBar1->isSliderDown())
            sTrackBar1MouseUp();
    });
    connect(ui_->sTrackBar2, &QSlider::valueChanged, this, [this] {
        if (!ui_->sTrackBar2->isSliderDown())
            sTrackBar2MouseUp();
    });
}

TKvSkinSettingF::~TKvSkinSettingF() = default;

void TKvSkinSettingF::showEvent(QShowEvent* event)
{
    // Centred on the screen, not over the window that opened it.
    if (!event->spontaneous())
        platform::CentreOnScreen(this);
    QDialog::showEvent(event);
    // FormShow runs after the base show. Shows that come from the window system skip it, so the
    // current snapshot and control values are kept.
    if (!event->spontaneous())
        FormShow();
}

void TKvSkinSettingF::keyPressEvent(QKeyEvent* event)
{
    // Esc undoes like "Kapat"; the close box alone keeps the changes unsaved.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // sBitBtn2Click reloads or restores the values; returning here consumes the key, so
        // QDialog's own Esc handling never rejects the dialog.
        ui_->sBitBtn2->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TKvSkinSettingF::FormShow()
{
    if (!SkinManager)
        return;
    // The snapshot is retaken on each show requested by the program; sBitBtn2Click uses it only
    // while no settings file exists.
    opened_ = std::make_unique<Values>(*SkinManager);
    // UniqueConnection keeps repeated shows from connecting the colour update more than once.
    connect(SkinManager, &TsSkinManager::SkinChanged, this, &TKvSkinSettingF::UpdateLabelColors, Qt::UniqueConnection);
    UpdateLabelColors();
    // Showing the settings runs none of the handlers: opening the dialog changes nothing.
    const QSignalBlocker b1(ui_->CheckTema), b2(ui_->sTrackBar1), b3(ui_->sTrackBar2), b4(ui_->CheckAnimation),
        b5(ui_->CheckBoxExtendedBorder);
    // The dialog takes the main window's caption when there is one; otherwise it keeps the title
    // set by setupUi.
    if (const QString caption = MainWindowCaption(); !caption.isEmpty())
        setWindowTitle(caption);
    ui_->DirEditTEMA->SetText(SkinManager->SkinDirectory());
    ui_->CheckTema->setChecked(SkinManager->Active());
    // The list is filled from the manager's current folder and skin name, which FormShow reads
    // just before.
    RefillSkinList();
    ui_->sTrackBar1->setValue(SkinManager->HueOffset());
    ui_->sTrackBar2->setValue(SkinManager->Saturation());
    // The labels read back the bar positions, so a manager value outside a bar's range shows as
    // the clamped position.
    ui_->sLabel1->setText(QString::number(ui_->sTrackBar1->value()));
    ui_->sLabel2->setText(QString::number(ui_->sTrackBar2->value()));
    ui_->CheckAnimation->setChecked(SkinManager->AnimEffects.FormShow);
    ui_->CheckBoxExtendedBorder->setChecked(SkinManager->ExtendedBorders());
}

void TKvSkinSettingF::UpdateLabelColors()
{
    // The labels' own colour, or the skin's text colour while a skin is in force (a dark skin would
    // hide the dark labels).
    const QColor color =
        SkinManager && SkinManager->Active() ? SkinManager->GlobalFontColor() : platform::ColorFromTColor(kLabelColor);
    for (QLabel* label : {ui_->Label2, ui_->Label3, ui_->Label4, ui_->sLabel1, ui_->sLabel2, ui_->sLabel3}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, color);
        label->setPalette(p);
    }
    ui_->sLabelFX1->SetFontColor(color);
}

void TKvSkinSettingF::RefillSkinList()
{
    // The blocker keeps clear and addItems from firing ComboTEMAChange, which would write a skin
    // name to the manager.
    const QSignalBlocker blocker(ui_->ComboTEMA);
    ui_->ComboTEMA->clear();
    ui_->ComboTEMA->addItems(SkinManager->GetSkinNames());
    // findText gives -1 when the manager's skin is not in the folder. No item is then chosen, and
    // SaveSettings writes an empty NAME.
    ui_->ComboTEMA->setCurrentIndex(ui_->ComboTEMA->findText(SkinManager->SkinName(), Qt::MatchExactly));
}

void TKvSkinSettingF::CheckTemaClick()
{
    if (SkinManager)
        SkinManager->SetActive(ui_->CheckTema->isChecked());
}

void TKvSkinSettingF::ComboTEMAChange()
{
    if (!SkinManager)
        return;
    // Choosing a skin also reapplies Active from the checkbox.
    SkinManager->SetSkinName(ui_->ComboTEMA->currentText());
    SkinManager->SetActive(ui_->CheckTema->isChecked());
}

void TKvSkinSettingF::DirEditTEMAAfterDialog(QObject*, QString& folder, bool& action)
{
    // The manager switches folders only when the callback's action flag is set; the skin list is
    // then rebuilt from the new folder.
    if (!SkinManager || !action)
        return;
    SkinManager->SetSkinDirectory(folder);
    RefillSkinList();
}

void TKvSkinSettingF::ApplyTrackBar(QSlider* bar, QLabel* label, bool hue)
{
    // Nothing happens while a skin change is in progress, or when the bar already equals the
    // manager's value, for example after a drag that ends where it started.
    if (!SkinManager || TsSkinManager::SkinChangeInProgress())
        return;
    const int position = bar->value();
    if (position == (hue ? SkinManager->HueOffset() : SkinManager->Saturation()))
        return;
    label->setText(QString::number(position));
    // The new colours come at once, without the skin-change animation.
    const bool animation = SkinManager->AnimEffects.SkinChanging;
    SkinManager->AnimEffects.SkinChanging = false;
    if (hue)
        SkinManager->SetHueOffset(position);
    else
        SkinManager->SetSaturation(position);
    // The saved SkinChanging flag is put back, so later skin changes animate as before.
    SkinManager->AnimEffects.SkinChanging = animation;
}

void TKvSkinSettingF::sTrackBar1MouseUp() { ApplyTrackBar(ui_->sTrackBar1, ui_->sLabel1, true); }

void TKvSkinSettingF::sTrackBar2MouseUp() { ApplyTrackBar(ui_->sTrackBar2, ui_->sLabel2, false); }

void TKvSkinSettingF::CheckAnimationClick()
{
    if (SkinManager)
        SetWindowAnimations(SkinManager, ui_->CheckAnimation->isChecked());
}

void TKvSkinSettingF::CheckBoxExtendedBorderClick()
{
    if (SkinManager)
        SkinManager->SetExtendedBorders(ui_->CheckBoxExtendedBorder->isChecked());
}

void TKvSkinSettingF::SaveSettings()
{
    // The values come from the controls rather than the manager; TMemIniFile keeps them in memory
    // until UpdateFile writes the file.
    platform::TMemIniFile ini(SkinSettingsFileName(SkinManager));
    ini.WriteBool(kSection, QStringLiteral("ACTIVE"), ui_->CheckTema->isChecked());
    ini.WriteString(kSection, QStringLiteral("NAME"),
                    ui_->ComboTEMA->currentIndex() >= 0 ? ui_->ComboTEMA->currentText() : QString());
    ini.WriteInteger(kSection, QStringLiteral("HUE"), ui_->sTrackBar1->value());
    ini.WriteInteger(kSection, QStringLiteral("SATURATION"), ui_->sTrackBar2->value());
    ini.WriteString(kSection, QStringLiteral("SKINDIR"), ui_->DirEditTEMA->Text());
    ini.WriteBool(kSection, QStringLiteral("WINDOWANIMATION"), ui_->CheckAnimation->isChecked());
    ini.WriteBool(kSection, QStringLiteral("EXTENDEDBORDERS"), ui_->CheckBoxExtendedBorder->isChecked());
    ini.UpdateFile();
}

void TKvSkinSettingF::sBitBtn1Click()
{
    // Without a manager nothing is saved, but the dialog still closes with result 1.
    if (SkinManager)
        SaveSettings();
    done(1);
}

void TKvSkinSettingF::sBitBtn2Click()
{
    if (!SkinManager)
        return;
    // When a file exists it wins over the snapshot, so the manager returns to the saved values,
    // not to those it had when the dialog opened.
    if (QFile::exists(SkinSettingsFileName(SkinManager)))
        LoadSkinSettings(SkinManager);
    else if (opened_)
        opened_->Restore(*SkinManager);
}
