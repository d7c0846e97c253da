// The skin settings dialog on a real skin manager: what it applies, what it saves per machine, what
// it reloads and what it undoes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "components/KvSkinSetting.h"
#include "components/sSkinManagerKV.h"
#include "platform/core/IniFile.h"
#include "platform/core/OsInfo.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/TsBitBtn.h"
#include "platform/ui/TsDirectoryEdit.h"
#include "tests/support/UiDoubles.h"

using testsupport::Control;

// Lets gtest print QString values quoted and readable in failure messages instead of as raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// An OsInfo double whose host name the test chooses. Constructing one makes the code ask it for
// the host name, as the second MachineNamed in FileIsNamedAfterTheMachineInTheIniFolder shows by
// changing the file name while it lives.
class MachineNamed : public platform::OsInfo {
public:
    explicit MachineNamed(QString name) : name_(std::move(name)) {}
    platform::OsVersion Version() override { return {}; }
    bool RemoteSession() override { return false; }
    QString HostName() override { return name_; }

private:
    QString name_;
    // Declared after name_ so that, by member initialisation order, the name is already set when
    // the double is installed.
    platform::ScopedInstall<platform::OsInfo> installed_{this};
};

// A file dialog double: SelectDirectory ignores its arguments and returns whatever the test last
// put in folder.
class ChosenFolder : public platform::FileDialogs {
public:
    QString folder;
    QString SelectDirectory(QWidget*, const QString&, const QString&) override { return folder; }

private:
    platform::ScopedInstall<platform::FileDialogs> installed_{this};
};

// What a manager holds, to compare before and after.
struct State {
    bool active;
    QString directory, name;
    int hue, saturation;
    // The four animation flags copy AnimEffects' FormShow, FormHide, DialogShow and DialogHide;
    // the defaulted == compares every field, so one EXPECT_EQ checks the whole manager.
    bool borders, formShow, formHide, dialogShow, dialogHide;
    bool operator==(const State&) const = default;
};

// Prints each field on a mismatch; the animations come out as four digits in FormShow, FormHide,
// DialogShow, DialogHide order.
void PrintTo(const State& s, std::ostream* os)
{
    *os << "active=" << s.active << " dir=" << s.directory.toStdString() << " name=" << s.name.toStdString()
        << " hue=" << s.hue << " saturation=" << s.saturation << " borders=" << s.borders
        << " animations=" << s.formShow << s.formHide << s.dialogShow << s.dialogHide;
}

State StateOf(const TsSkinManager& m)
{
    return {m.Active(),
            m.SkinDirectory(),
            m.SkinName(),
            m.HueOffset(),
            m.Saturation(),
            m.ExtendedBorders(),
            m.AnimEffects.FormShow,
            m.AnimEffects.FormHide,
            m.AnimEffects.DialogShow,
            m.AnimEffects.DialogHide};
}

// Each test gets a fresh temporary folder, a machine named PC01 and its own manager, so no
// settings file is left over from another test.
class SkinSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the manager's settings file into the temporary folder, where SettingsFile looks
        // for it.
        manager.IniFolder = dir.path();
        manager.SetSkinName(TsSkinManager::InternalSkin);
        // A mixed animation state, FormShow on and the rest off, which a single on/off switch
        // cannot hold; OpeningChangesNothing uses it to check that opening the dialog does not
        // fold the four into one.
        manager.AnimEffects = {false, false, true, false, false, false, false, false};  // only FormShow
    }

    // The dialog shown without its modal loop, so that the test can drive it.
    std::unique_ptr<TKvSkinSettingF> Open()
    {
        auto dialog = std::make_unique<TKvSkinSettingF>();
        dialog->SkinManager = &manager;
        dialog->show();
        // EXPECT, not ASSERT, because gtest's ASSERT macros only work in functions returning void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // Activating the dialog lets the key clicks in ChangeEverything and the Esc key in the
        // tests reach it.
        QApplication::setActiveWindow(dialog.get());
        return dialog;
    }

    // Changes every value through the dialog's controls, the track bars by keyboard.
    void ChangeEverything(TKvSkinSettingF& dialog)
    {
        // A skin other than the InternalSkin chosen in SetUp, so the choice is a real change.
        Control<QComboBox>(dialog, "ComboTEMA")->setCurrentText(QStringLiteral("Graphite (internal)"));
        auto* hue = Control<QSlider>(dialog, "sTrackBar1");
        hue->setFocus();
        // The hue starts at 0, so after one page ChangesApplyAtOnceTrackBarsByKeyboardToo expects
        // 36.
        QTest::keyClick(hue, Qt::Key_PageUp);  // one page: 36 degrees
        auto* saturation = Control<QSlider>(dialog, "sTrackBar2");
        saturation->setFocus();
        // End moves the slider to its maximum, which the test expects to be a saturation of 100.
        QTest::keyClick(saturation, Qt::Key_End);
        // The box opens checked because FormShow is on; this click clears it and turns all four
        // animations off.
        Control<QCheckBox>(dialog, "CheckAnimation")->click();
        // Extended borders start off, so the click turns them on.
        Control<QCheckBox>(dialog, "CheckBoxExtendedBorder")->click();
    }

    // The file named after the PC01 machine inside the fixture's folder.
    QString SettingsFile() const { return dir.filePath(QStringLiteral("Skin_PC01.ini")); }

    QTemporaryDir dir;
    MachineNamed machine{QStringLiteral("PC01")};
    TsSkinManagerKV manager;
};

}  // namespace

TEST_F(SkinSettings, FileIsNamedAfterTheMachineInTheIniFolder)
{
    EXPECT_EQ(SkinSettingsFileName(&manager), SettingsFile());
    manager.IniFolder = dir.path() + QStringLiteral("/");
    // A trailing separator on the folder gives the same path, not a doubled separator.
    EXPECT_EQ(SkinSettingsFileName(&manager), SettingsFile());
    MachineNamed odd(QStringLiteral("../x/y"));
    // While odd lives, its host name is the one used: each slash becomes an underscore, so the
    // file stays inside the ini folder.
    EXPECT_EQ(SkinSettingsFileName(&manager), dir.filePath(QStringLiteral("Skin_.._x_y.ini")));
}

TEST_F(SkinSettings, FirstStartWithoutFileUsesTheDefaults)
{
    // Runs once for each default, with no settings file in the folder, so the load must fall back
    // to the defaults.
    for (bool defaultActive : {false, true}) {
        manager.SetSkinName(QString());
        manager.DefaultActive = defaultActive;
        LoadSkinSettings(&manager);
        EXPECT_EQ(manager.Active(), defaultActive);
        EXPECT_EQ(manager.SkinDirectory(), DefaultSkinDirectory());
        EXPECT_EQ(manager.SkinName(), TsSkinManager::InternalSkin);
    }
}

TEST_F(SkinSettings, OpeningChangesNothing)
{
    const State before = StateOf(manager);
    const QPalette palette = QApplication::palette();
    auto dialog = Open();
    EXPECT_EQ(StateOf(manager), before);  // the form-show animation alone stays alone
    EXPECT_EQ(QApplication::palette(), palette);
    EXPECT_FALSE(QFile::exists(SettingsFile()));
    EXPECT_TRUE(Control<QCheckBox>(*dialog, "CheckAnimation")->isChecked());
    EXPECT_EQ(Control<QComboBox>(*dialog, "ComboTEMA")->currentText(), TsSkinManager::InternalSkin);
}

TEST_F(SkinSettings, ChangesApplyAtOnceTrackBarsByKeyboardToo)
{
    // The BUTTON colour before any change, to show that recolouring reaches the skinned faces.
    const QColor buttonBefore = manager.SkinSection(QStringLiteral("BUTTON")).bottom;
    auto dialog = Open();
    ChangeEverything(*dialog);
    EXPECT_EQ(manager.SkinName(), QStringLiteral("Graphite (internal)"));
    EXPECT_EQ(manager.HueOffset(), 36);
    EXPECT_EQ(manager.Saturation(), 100);
    EXPECT_EQ(Control<QLabel>(*dialog, "sLabel1")->text(), QStringLiteral("36"));
    EXPECT_EQ(Control<QLabel>(*dialog, "sLabel2")->text(), QStringLiteral("100"));
    EXPECT_TRUE(manager.ExtendedBorders());
    EXPECT_FALSE(manager.AnimEffects.FormShow || manager.AnimEffects.FormHide || manager.AnimEffects.DialogShow ||
                 manager.AnimEffects.DialogHide);
    // The whole program shows the skin: the application's palette and the skinned faces.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), manager.SkinPalette().color(QPalette::Window));
    EXPECT_NE(manager.SkinSection(QStringLiteral("BUTTON")).bottom, buttonBefore);

    // Unchecking the skin box switches skinning off for this manager and, through the static
    // SkinActive, for the whole program.
    Control<QCheckBox>(*dialog, "CheckTema")->click();
    EXPECT_FALSE(manager.Active());
    EXPECT_FALSE(TsSkinManager::SkinActive());
}

TEST_F(SkinSettings, HueTurnsTheSkinColoursRoundTheWheel)
{
    const QColor before = manager.SkinSection(QStringLiteral("TOOLBAR")).bottom;
    manager.SetHueOffset(180);
    const QColor after = manager.SkinSection(QStringLiteral("TOOLBAR")).bottom;
    // The wheel wraps at 360; for example a hue of 200 becomes (200 + 180) % 360 = 20.
    EXPECT_EQ((before.hsvHue() + 180) % 360, after.hsvHue());
    manager.SetSaturation(-100);
    // Saturation -100 takes all colour out of the section.
    EXPECT_EQ(manager.SkinSection(QStringLiteral("TOOLBAR")).bottom.hsvSaturation(), 0);
}

TEST_F(SkinSettings, TamamSavesPerMachineAndTheFileReloads)
{
    auto dialog = Open();
    ChangeEverything(*dialog);
    // sBitBtn1 ("Tamam") accepts the dialog: it hides and its result is 1.
    Control<TsBitBtn>(*dialog, "sBitBtn1")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 1);

    const platform::TMemIniFile ini(SettingsFile());
    // SKINDIR is empty because the chosen skin is an internal one; the four animations, all off,
    // are saved as the single WINDOWANIMATION=0.
    const QStringList expected{"ACTIVE=1", "NAME=Graphite (internal)", "HUE=36",           "SATURATION=100",
                               "SKINDIR=", "WINDOWANIMATION=0",        "EXTENDEDBORDERS=1"};
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("SKIN")), expected);

    const State saved = StateOf(manager);
    // A second manager loading from the same folder finds the same machine's file, and equal
    // states prove the round trip.
    TsSkinManagerKV other;
    other.IniFolder = dir.path();
    LoadSkinSettings(&other);
    EXPECT_EQ(StateOf(other), saved);
}

TEST_F(SkinSettings, KapatAndEscRestoreEveryValue)
{
    // Both passes run in one fixture with no settings file, so undoing must go back to the values
    // the dialog opened with.
    for (const char* how : {"Kapat", "Esc"}) {
        // Without a file, every value as it was when the dialog opened.
        const State opened = StateOf(manager);
        const QPalette palette = QApplication::palette();
        auto dialog = Open();
        ChangeEverything(*dialog);
        if (QLatin1String(how) == QLatin1String("Esc"))
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            Control<TsBitBtn>(*dialog, "sBitBtn2")->click();
        EXPECT_FALSE(dialog->isVisible()) << how;
        EXPECT_EQ(StateOf(manager), opened) << how;
        EXPECT_EQ(QApplication::palette(), palette) << how;
        EXPECT_FALSE(QFile::exists(SettingsFile())) << how;
    }

    // With a file, the saved settings (one switch in the file for the four window animations).
    manager.SetHueOffset(72);
    // With FormShow off all four animations are off, which the single WINDOWANIMATION switch in
    // the file records exactly, so reloading gives back saved.
    manager.AnimEffects.FormShow = false;
    auto first = Open();
    // Saves the file the second dialog is then expected to undo back to.
    Control<TsBitBtn>(*first, "sBitBtn1")->click();
    const State saved = StateOf(manager);
    auto dialog = Open();
    ChangeEverything(*dialog);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(StateOf(manager), saved);
}

TEST_F(SkinSettings, CloseBoxKeepsTheChangesUnsaved)
{
    auto dialog = Open();
    ChangeEverything(*dialog);
    const State changed = StateOf(manager);
    // Closing through the close box neither restores nor saves.
    dialog->close();
    EXPECT_EQ(StateOf(manager), changed);
    EXPECT_FALSE(QFile::exists(SettingsFile()));
}

TEST_F(SkinSettings, SkinFolderListsItsStyleSheets)
{
    QTemporaryDir skins;
    // The extension in any case.
    for (const auto& [name, text] : {std::pair{"Mavi.qss", "QPushButton { color: rgb(0, 0, 200); }"},
                                     std::pair{"Buz.QSS", "QLabel { color: rgb(0, 120, 200); }"}}) {
        QFile sheet(skins.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
        sheet.write(text);
    }
    QTemporaryDir empty;

    ChosenFolder chooser;
    auto dialog = Open();
    auto* folderEdit = Control<TsDirectoryEdit>(*dialog, "DirEditTEMA");
    auto* combo = Control<QComboBox>(*dialog, "ComboTEMA");

    chooser.folder = skins.path();
    // The edit's button asks the installed ChosenFolder, which returns chooser.folder.
    QTest::mouseClick(folderEdit->Button(), Qt::LeftButton);
    EXPECT_EQ(folderEdit->Text(), skins.path());
    EXPECT_EQ(manager.SkinDirectory(), skins.path());
    // Folder skins follow the internal ones and are listed without their extension.
    EXPECT_EQ(combo->itemText(combo->count() - 1), QStringLiteral("Mavi"));
    combo->setCurrentText(QStringLiteral("Mavi"));
    EXPECT_EQ(manager.SkinName(), QStringLiteral("Mavi"));
    // Choosing a folder skin sets the application's style sheet to that file's text.
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QPushButton { color: rgb(0, 0, 200); }"));
    combo->setCurrentText(QStringLiteral("Buz"));
    EXPECT_EQ(manager.SkinName(), QStringLiteral("Buz"));
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QLabel { color: rgb(0, 120, 200); }"));

    // A folder without skins offers the internal ones only; the chosen skin is no longer there.
    chooser.folder = empty.path();
    QTest::mouseClick(folderEdit->Button(), Qt::LeftButton);
    // An empty folder leaves only the internal skins; Buz is gone, so nothing is selected.
    EXPECT_EQ(combo->count(), TsSkinManager::InternalSkins().size());
    EXPECT_EQ(combo->currentIndex(), -1);
    Control<TsBitBtn>(*dialog, "sBitBtn2")->click();
    // Kapat restores the empty style sheet the program had before the dialog opened.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST_F(SkinSettings, ExecuteShowsTheDialogModally)
{
    bool shown = false;
    // A zero-delay timer fires once the modal loop inside ExecuteSkinSettings is running, so the
    // dialog is by then the active modal widget; clicking Tamam ends that loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TKvSkinSettingF*>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog)
            Control<TsBitBtn>(*dialog, "sBitBtn1")->click();
    });
    ExecuteSkinSettings(&manager);
    EXPECT_TRUE(shown);
    // Ending through Tamam saves, on this path too.
    EXPECT_TRUE(QFile::exists(SettingsFile()));
}

TEST_F(SkinSettings, OpensCentredOnTheScreenWithOnlyTheSystemMenuAndCloseBox)
{
    // An active form in the corner of the screen, to show that the dialog centres on the screen
    // rather than on its window.
    QWidget form;
    form.setGeometry(10, 10, 200, 150);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    QRect frame, screenArea;
    Qt::WindowFlags flags;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TKvSkinSettingF*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        frame = dialog->frameGeometry();
        screenArea = dialog->screen()->availableGeometry();
        flags = dialog->windowFlags();
        Control<TsBitBtn>(*dialog, "sBitBtn2")->click();
    });
    ExecuteSkinSettings(&manager);
    // Two pixels of tolerance leave room for rounding when centring.
    EXPECT_LE((frame.center() - screenArea.center()).manhattanLength(), 2) << frame.x() << "," << frame.y();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(SkinSettings, WindowOrManagerFreedWhileTheDialogShowsEndsItSafely)
{
    // The window the dialog sits on.
    QPointer<QWidget> form = new QWidget;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QApplication::setActiveWindow(form);
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TKvSkinSettingF*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The active window becomes the dialog's parent; deleting it deletes the dialog with it
        // and the modal loop has to end.
        EXPECT_EQ(dialog->parentWidget(), form);
        delete form;
    });
    ExecuteSkinSettings(&manager);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The manager it edits: "Kapat" and "Tamam" then change and save nothing.
    for (const char* button : {"sBitBtn2", "sBitBtn1"}) {
        SCOPED_TRACE(button);
        // A heap manager the callback deletes while the dialog still shows it.
        auto* own = new TsSkinManagerKV;
        own->IniFolder = dir.path();
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TKvSkinSettingF*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            delete own;
            Control<TsBitBtn>(*dialog, button)->click();
            // The modal loop should have ended; if it has not, reject ends it so the test cannot
            // hang.
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            if (QApplication::activeModalWidget())
                dialog->reject();
        });
        ExecuteSkinSettings(own);
    }
    // Neither button saved anything for the freed manager.
    EXPECT_FALSE(QFile::exists(SettingsFile()));
}
