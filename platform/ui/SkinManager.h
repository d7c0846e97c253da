#pragma once
// TsSkinManager: the skin pack's manager. It holds the settings that forms read and write and gives
// the look of the skin in force: the colours of its sections, which skinned controls paint with,
// and, for the default manager, the application's style and palette.
//
// The skins: "Topaz (internal)", the program's own look (the application's style and palette as
// they were, with the Topaz section colours); "Graphite (internal)", a dark palette; one skin per
// Qt style ("Fusion (internal)", ...) with that style's palette; and one skin per style sheet file
// ("<name>.qss") in SkinDirectory. HueOffset (0 to 360 degrees) turns every colour of the skin
// round the colour wheel and Saturation (-100 to 100 percent) takes colour out or puts more in.
#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QStringList>

class TsSkinManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString SkinName READ SkinName WRITE SetSkinName NOTIFY SkinChanged)
    Q_PROPERTY(bool Active READ Active WRITE SetActive NOTIFY SkinChanged)
    Q_PROPERTY(QString SkinDirectory READ SkinDirectory WRITE SetSkinDirectory NOTIFY SkinChanged)
    Q_PROPERTY(int HueOffset READ HueOffset WRITE SetHueOffset NOTIFY SkinChanged)
    Q_PROPERTY(int Saturation READ Saturation WRITE SetSaturation NOTIFY SkinChanged)
    Q_PROPERTY(bool ExtendedBorders READ ExtendedBorders WRITE SetExtendedBorders)
    Q_PROPERTY(QStringList ButtonsExtraClasses MEMBER ButtonsExtraClasses)
    Q_PROPERTY(QString IconLineSkin MEMBER IconLineSkin)

public:
    static inline const QString InternalSkin = QStringLiteral("Topaz (internal)");
    // The pack's value for "no colour" in skin data.
    static constexpr QRgb NoColor = 0xFF00FF;
    // Style sheets larger than this are no skins.
    static constexpr qint64 MaxSkinFileSize = 1024 * 1024;

    // Animation switches of the manager (all on in a fresh manager, as the pack ships).
    struct TAnimEffects {
        bool ButtonsEvents = true;  // hover and press animation of buttons
        bool DialogShow = true;
        bool FormShow = true;
        bool FormHide = true;
        bool Minimizing = true;
        bool PageChange = true;
        bool SkinChanging = true;
        bool DialogHide = true;
    };

    explicit TsSkinManager(QObject* owner = nullptr);
    ~TsSkinManager() override;

    // The manager that skinned controls follow: the first one created that still exists.
    static TsSkinManager* DefaultManager();
    // True when a manager exists and its skin is in force.
    static bool SkinActive();
    // True while a manager applies a change of its skin.
    static bool SkinChangeInProgress();

    QString SkinName() const { return skinName_; }
    // A name that is no skin of GetSkinNames leaves the manager without a skin.
    void SetSkinName(const QString& name);
    bool Active() const { return active_ && !skinName_.isEmpty(); }
    void SetActive(bool value);
    QString SkinDirectory() const { return skinDirectory_; }
    void SetSkinDirectory(const QString& folder);
    int HueOffset() const { return hueOffset_; }
    void SetHueOffset(int value);
    int Saturation() const { return saturation_; }
    void SetSaturation(int value);
    // Shadowed window borders: kept for the settings; the window manager draws the borders here.
    bool ExtendedBorders() const { return extendedBorders_; }
    void SetExtendedBorders(bool value) { extendedBorders_ = value; }

    static QStringList InternalSkins();
    // The internal skins, then the style-sheet skins of SkinDirectory in name order.
    QStringList GetSkinNames() const;

    TAnimEffects AnimEffects;
    QStringList ButtonsExtraClasses;
    QString IconLineSkin;

    // Colours of a skin section ("BUTTON", "PANEL", "TOOLBAR", "STATUSBAR", "FORM"): top and bottom of
    // its face, its border and its font colour (NoColor when the section gives none).
    struct Section {
        QColor top, bottom, border;
        QRgb fontColor = NoColor;
        QColor hotTop, hotBottom;  // face while the pointer is over it
    };
    Section SkinSection(const QString& name) const;
    QColor GlobalFontColor() const;
    // The palette of the skin, hue and saturation applied.
    QPalette SkinPalette() const;
    // A colour of the skin with HueOffset and Saturation applied.
    QColor ShiftColor(const QColor& color) const;

signals:
    void SkinChanged();

private:
    struct Skin;
    Skin FindSkin(const QString& name) const;
    // The skin's palette before the hue and saturation shift.
    QPalette BasePalette() const;
    QPalette BasePalette(const Skin& skin) const;
    QPalette SkinPalette(const Skin& skin) const;
    // Gives the application the look of the skin in force (the default manager only) and repaints.
    void Apply();
    void RestoreApplication();
    // Gives the application the style of that name unless it has it already.
    void SetApplicationStyle(const QString& style);

    QString skinName_;
    bool active_ = true;
    QString skinDirectory_;
    int hueOffset_ = 0;
    int saturation_ = 0;
    bool extendedBorders_ = false;

    // The application's look before this manager changed it.
    bool applied_ = false;
    QPalette originalPalette_;
    QString originalStyle_;
    QString originalStyleSheet_;
    // The style last given to the application: under a style sheet the application's style is the
    // sheet's, which carries no name.
    QString styleInForce_;
};
