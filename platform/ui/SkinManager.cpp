/*
 * Implements the skin manager. The skins are the Topaz skin, Graphite, every Qt style named with "
 * (internal)", and the .qss files of the skin folder. Only the first living manager changes the
 * application. On its first apply it remembers the application's palette, style and style sheet,
 * then puts the skin's style, hue-shifted palette and sheet in force, and puts the originals back
 * when it is switched off or destroyed. Each setter stores its value and calls Apply, which counts
 * itself in ChangesInProgress, emits SkinChanged and repaints every widget. SkinSection and
 * GlobalFontColor give painted colours through the same ShiftColor.
 */
#include "platform/ui/SkinManager.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "platform/core/StringList.h"

namespace {

// Managers in creation order. QPointer makes a destroyed manager read as null, so DefaultManager
// skips it.
QList<QPointer<TsSkinManager>>& Managers()
{
    static QList<QPointer<TsSkinManager>> managers;
    return managers;
}

// Counts Apply calls still running, nested ones included (a SkinChanged handler may change the
// skin again).
int& ChangesInProgress()
{
    static int changes = 0;
    return changes;
}

// Without an application there are no widgets to repaint.
void RepaintAll()
{
    if (!qApp)
        return;
    for (QWidget* w : QApplication::allWidgets())
        w->update();
}

const QString kGraphite = QStringLiteral("Graphite (internal)");
// The suffix marks built-in names, so a style-sheet file with the same base name cannot stand in
// for them.
const QString kInternalSuffix = QStringLiteral(" (internal)");

// The dark palette of the Graphite skin, which FindSkin pairs with the Fusion style. Each plain
// setColor sets every colour group; the last three lines then grey out the disabled texts.
QPalette GraphitePalette()
{
    QPalette p;
    const QColor window(53, 57, 63), base(38, 41, 46), text(226, 229, 233);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(140, 145, 152));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(66, 71, 79));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(255, 92, 92));
    p.setColor(QPalette::Light, QColor(88, 94, 103));
    p.setColor(QPalette::Midlight, QColor(74, 79, 87));
    p.setColor(QPalette::Mid, QColor(45, 48, 54));
    p.setColor(QPalette::Dark, QColor(30, 32, 36));
    p.setColor(QPalette::Shadow, QColor(18, 19, 22));
    p.setColor(QPalette::Highlight, QColor(61, 142, 201));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(96, 170, 230));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 132, 138));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 132, 138));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 132, 138));
    return p;
}

// The styles Qt offers: read from its plugins once.
const QStringList& StyleKeys()
{
    // A function-local static, filled by the first call.
    static const QStringList keys = QStyleFactory::keys();
    return keys;
}

// Maps "fusion (internal)" to Qt's own key "Fusion". The suffix must match in case, and an unknown
// style gives an empty key.
QString StyleKeyOf(const QString& skinName)
{
    if (!skinName.endsWith(kInternalSuffix))
        return {};
    const QString key = skinName.chopped(kInternalSuffix.size());
    for (const QString& k : StyleKeys())
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return k;
    return {};
}

// The style-sheet skins of the folder in name order: "*.qss" in any letter case, within the size limit.
// The extension is compared here: a name filter would build a pattern for every look at the folder.
QFileInfoList SheetFiles(const QString& folder)
{
    // An empty folder setting lists no sheets.
    QFileInfoList sheets;
    if (folder.isEmpty())
        return sheets;
    for (QDirIterator it(folder, QDir::Files); it.hasNext();) {
        it.next();
        const QFileInfo sheet = it.fileInfo();
        if (sheet.fileName().endsWith(QLatin1String(".qss"), Qt::CaseInsensitive) &&
            sheet.size() <= TsSkinManager::MaxSkinFileSize)
            sheets.append(sheet);
    }
    // Sorted by file name with a case-sensitive compare, which fixes both the order of
    // GetSkinNames and which file FindSkin picks last.
    std::sort(sheets.begin(), sheets.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
    return sheets;
}

// A failed or oversized read gives an empty text, which means no style sheet.
QString ReadStyleSheet(const QString& path)
{
    QByteArray bytes;
    if (platform::ReadFileBytes(path, TsSkinManager::MaxSkinFileSize, bytes) != platform::ReadFileResult::Ok)
        return {};
    return QString::fromUtf8(bytes);
}

}  // namespace

// The resolved form of a skin name. An empty style keeps the application's original style.
struct TsSkinManager::Skin {
    enum class Kind { None, Topaz, Graphite, Style, Sheet };
    Kind kind = Kind::None;
    QString style;      // Qt style key of a style skin
    QString sheetFile;  // style sheet of a folder skin
};

// The first manager created that is still alive is the one that changes the application.
TsSkinManager::TsSkinManager(QObject* owner) : QObject(owner) { Managers().append(this); }

// Gives the application back its originals if this manager had applied a skin, drops dead entries,
// and repaints so that widgets lose the skin's painted colours.
TsSkinManager::~TsSkinManager()
{
    RestoreApplication();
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

bool TsSkinManager::SkinChangeInProgress() { return ChangesInProgress() > 0; }

// Topaz first, then Graphite, then one name for each Qt style.
QStringList TsSkinManager::InternalSkins()
{
    QStringList names{InternalSkin, kGraphite};
    for (const QString& key : StyleKeys())
        names.append(key + kInternalSuffix);
    return names;
}

// Sheet names follow the internal ones. A sheet named like an internal skin is listed, but
// FindSkin never selects it.
QStringList TsSkinManager::GetSkinNames() const
{
    QStringList names = InternalSkins();
    for (const QFileInfo& sheet : SheetFiles(skinDirectory_))
        names.append(sheet.completeBaseName());
    return names;
}

// Checks in order: empty, Topaz, Graphite, Qt style, then sheet file. When several sheet files
// differ only in case, the last in sorted order wins.
TsSkinManager::Skin TsSkinManager::FindSkin(const QString& name) const
{
    Skin skin;
    if (name.isEmpty())
        return skin;
    if (name.compare(InternalSkin, Qt::CaseInsensitive) == 0) {
        skin.kind = Skin::Kind::Topaz;
    } else if (name.compare(kGraphite, Qt::CaseInsensitive) == 0) {
        skin.kind = Skin::Kind::Graphite;
        skin.style = QStringLiteral("Fusion");
    } else if (const QString key = StyleKeyOf(name); !key.isEmpty()) {
        skin.kind = Skin::Kind::Style;
        skin.style = key;
    } else {
        // The file itself: its extension may be written in capitals.
        const QStringList internal = InternalSkins();
        for (const QFileInfo& sheet : SheetFiles(skinDirectory_)) {
            if (sheet.completeBaseName().compare(name, Qt::CaseInsensitive) == 0 &&
                !internal.contains(sheet.completeBaseName())) {
                skin.kind = Skin::Kind::Sheet;
                skin.sheetFile = sheet.filePath();
            }
        }
    }
    return skin;
}

// The stored name takes the spelling of the list: "graphite (internal)" is stored as "Graphite
// (internal)". A name not in the list stores an empty name, which is no skin.
void TsSkinManager::SetSkinName(const QString& name)
{
    QString value;
    for (const QString& n : GetSkinNames())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            value = n;
    if (value == skinName_)
        return;
    skinName_ = value;
    Apply();
}

void TsSkinManager::SetActive(bool value)
{
    if (value == active_)
        return;
    active_ = value;
    Apply();
}

void TsSkinManager::SetSkinDirectory(const QString& folder)
{
    if (folder == skinDirectory_)
        return;
    skinDirectory_ = folder;
    Apply();  // a style-sheet skin now reads its file from the new folder
}

void TsSkinManager::SetHueOffset(int value)
{
    if (value == hueOffset_)
        return;
    hueOffset_ = value;
    Apply();
}

void TsSkinManager::SetSaturation(int value)
{
    // Clamped to -100..100, so 150 is stored as 100 and means doubled saturation.
    value = qBound(-100, value, 100);
    if (value == saturation_)
        return;
    saturation_ = value;
    Apply();
}

// With a hue of 350 and an offset of 20, the result is (370 % 360 + 360) % 360 = 10; an offset of
// -400 gives 310. Qt reports a hue of -1 for greys, which keep it. Saturation is scaled: 200 at
// -50 becomes 100, and at +100 becomes 400, clamped to 255.
QColor TsSkinManager::ShiftColor(const QColor& color) const
{
    if ((hueOffset_ % 360 == 0 && saturation_ == 0) || !color.isValid())
        return color;
    int h = 0, s = 0, v = 0, a = 0;
    color.getHsv(&h, &s, &v, &a);
    if (h >= 0)
        h = ((h + hueOffset_) % 360 + 360) % 360;
    s = qBound(0, s * (100 + saturation_) / 100, 255);
    return QColor::fromHsv(h, s, v, a);
}

QPalette TsSkinManager::BasePalette() const { return BasePalette(FindSkin(skinName_)); }

// A style skin takes its palette from a temporary style object that is deleted on return; an
// unknown style falls through to the original. While applied, QApplication::palette() already
// holds the skin's palette, so the remembered original is used instead.
QPalette TsSkinManager::BasePalette(const Skin& skin) const
{
    if (skin.kind == Skin::Kind::Graphite)
        return GraphitePalette();
    if (skin.kind == Skin::Kind::Style)
        if (const std::unique_ptr<QStyle> style(QStyleFactory::create(skin.style)); style)
            return style->standardPalette();
    // Topaz and the style-sheet skins keep the application's own palette.
    return applied_ ? originalPalette_ : (qApp ? QApplication::palette() : QPalette());
}

QPalette TsSkinManager::SkinPalette() const { return SkinPalette(FindSkin(skinName_)); }

// Every role of every colour group is shifted.
QPalette TsSkinManager::SkinPalette(const Skin& skin) const
{
    const QPalette base = BasePalette(skin);
    if (hueOffset_ % 360 == 0 && saturation_ == 0)
        return base;  // no shift: every colour stays
    QPalette shifted = base;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            shifted.setColor(group, role, ShiftColor(base.color(group, role)));
        }
    return shifted;
}

// The section name is read without case, and the Topaz colours also serve when no skin is chosen.
// Other skins take their colours from the unshifted base palette, and all are shifted once at the
// end.
TsSkinManager::Section TsSkinManager::SkinSection(const QString& name) const
{
    const QString n = name.toUpper();
    Section s;
    if (FindSkin(skinName_).kind == Skin::Kind::Topaz || skinName_.isEmpty()) {
        // Topaz: cool blue-grey faces with a darker slate border.
        if (n == QLatin1String("BUTTON"))
            s = {QColor(250, 251, 253), QColor(214, 222, 232), QColor(126, 142, 163), NoColor,
                 QColor(255, 255, 255), QColor(228, 236, 246)};
        else if (n == QLatin1String("TOOLBAR"))
            s = {QColor(235, 240, 246), QColor(196, 208, 222), QColor(140, 156, 176),
                 qRgb(36, 44, 53),      QColor(235, 240, 246), QColor(196, 208, 222)};
        else if (n == QLatin1String("STATUSBAR"))
            s = {QColor(226, 232, 240), QColor(204, 214, 226), QColor(150, 164, 182),
                 qRgb(36, 44, 53),      QColor(226, 232, 240), QColor(204, 214, 226)};
        else if (n == QLatin1String("PANEL"))
            s = {QColor(244, 246, 250), QColor(222, 229, 238), QColor(150, 164, 182), NoColor,
                 QColor(255, 255, 255), QColor(232, 238, 246)};
        else
            s = {QColor(232, 237, 243), QColor(232, 237, 243), QColor(150, 164, 182), NoColor,
                 QColor(232, 237, 243), QColor(232, 237, 243)};
    } else {
        // Other skins take their faces from their palette.
        const QPalette p = BasePalette();
        const QColor button = p.color(QPalette::Button), window = p.color(QPalette::Window);
        const QColor border = p.color(QPalette::Mid);
        if (n == QLatin1String("BUTTON"))
            s = {button.lighter(112), button, border, p.color(QPalette::ButtonText).rgb(), button.lighter(125),
                 button.lighter(108)};
        else if (n == QLatin1String("TOOLBAR") || n == QLatin1String("STATUSBAR"))
            s = {window, window.darker(112), border, p.color(QPalette::WindowText).rgb(), window, window.darker(112)};
        else if (n == QLatin1String("PANEL"))
            s = {window.lighter(104), window, border, NoColor, window.lighter(110), window.lighter(104)};
        else
            s = {window, window, border, NoColor, window, window};
    }
    s.top = ShiftColor(s.top);
    s.bottom = ShiftColor(s.bottom);
    s.border = ShiftColor(s.border);
    s.hotTop = ShiftColor(s.hotTop);
    s.hotBottom = ShiftColor(s.hotBottom);
    // A NoColor font colour is left unshifted, so it stays NoColor.
    if (s.fontColor != NoColor)
        s.fontColor = ShiftColor(QColor(s.fontColor)).rgb();
    return s;
}

// Topaz and no skin use a fixed dark text, shifted; other skins use their shifted palette's window
// text.
QColor TsSkinManager::GlobalFontColor() const
{
    const Skin skin = FindSkin(skinName_);
    if (skin.kind == Skin::Kind::Topaz || skin.kind == Skin::Kind::None)
        return ShiftColor(QColor(36, 44, 53));
    return SkinPalette().color(QPalette::WindowText);
}

// Only the default manager with a running application changes the application; any other still
// emits SkinChanged and repaints. The Done guard lowers the counter on every way out.
void TsSkinManager::Apply()
{
    ++ChangesInProgress();
    struct Done {
        ~Done() { --ChangesInProgress(); }
    } done;
    if (qApp && this == DefaultManager()) {
        if (!Active()) {
            RestoreApplication();
        } else {
            // The originals are taken before SkinPalette runs, so Topaz and sheet skins build on
            // the original palette, not on the one the previous skin set.
            if (!applied_) {
                originalPalette_ = QApplication::palette();
                originalStyle_ = QApplication::style()->name();
                originalStyleSheet_ = qApp->styleSheet();
                styleInForce_ = originalStyle_;
                applied_ = true;
            }
            const Skin skin = FindSkin(skinName_);
            SetApplicationStyle(skin.style.isEmpty() ? originalStyle_ : skin.style);
            const QPalette palette = SkinPalette(skin);
            // Palette and sheet are set only when they differ, since each set re-polishes widgets.
            if (palette != QApplication::palette())
                QApplication::setPalette(palette);
            // A sheet skin rereads its file on each Apply, so a changed folder or an edited file
            // takes effect. Other skins put back the original sheet.
            const QString sheet = skin.kind == Skin::Kind::Sheet ? ReadStyleSheet(skin.sheetFile) : originalStyleSheet_;
            if (qApp->styleSheet() != sheet)
                qApp->setStyleSheet(sheet);
        }
    }
    emit SkinChanged();
    RepaintAll();
}

void TsSkinManager::RestoreApplication()
{
    // Restores once; applied_ is cleared first, so a second call does nothing.
    if (!applied_ || !qApp)
        return;
    applied_ = false;
    SetApplicationStyle(originalStyle_);
    if (QApplication::palette() != originalPalette_)
        QApplication::setPalette(originalPalette_);
    if (qApp->styleSheet() != originalStyleSheet_)
        qApp->setStyleSheet(originalStyleSheet_);
}

void TsSkinManager::SetApplicationStyle(const QString& style)
{
    // A new style re-polishes every widget of the program: only for a real change.
    const QString current = qApp->styleSheet().isEmpty() ? QApplication::style()->name() : styleInForce_;
    if (current.compare(style, Qt::CaseInsensitive) == 0 || style.isEmpty())
        return;
    // A style Qt cannot create leaves styleInForce_ unchanged.
    if (QApplication::setStyle(style))
        styleInForce_ = style;
}
