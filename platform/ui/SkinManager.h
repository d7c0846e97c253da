#pragma once
// TsSkinManager: the skin pack's manager, reduced to the settings that forms read and write and the
// colours of the one built-in skin. Skinned controls ask DefaultManager() how to paint.
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

class TsSkinManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString SkinName READ SkinName WRITE SetSkinName NOTIFY SkinChanged)
    Q_PROPERTY(bool Active READ Active WRITE SetActive NOTIFY SkinChanged)
    Q_PROPERTY(QStringList ButtonsExtraClasses MEMBER ButtonsExtraClasses)
    Q_PROPERTY(QString IconLineSkin MEMBER IconLineSkin)

public:
    static inline const QString InternalSkin = QStringLiteral("Topaz (internal)");
    // The pack's value for "no colour" in skin data.
    static constexpr QRgb NoColor = 0xFF00FF;

    // Animation switches of the manager (all on in a fresh manager, as the pack ships).
    struct TAnimEffects {
        bool ButtonsEvents = true;  // hover and press animation of buttons
        bool DialogShow = true;
        bool FormShow = true;
        bool FormHide = true;
        bool Minimizing = true;
        bool PageChange = true;
        bool SkinChanging = true;
    };

    explicit TsSkinManager(QObject* owner = nullptr);
    ~TsSkinManager() override;

    // The manager that skinned controls follow: the first one created that still exists.
    static TsSkinManager* DefaultManager();
    // True when a manager exists and its skin is in force.
    static bool SkinActive();

    QString SkinName() const { return skinName_; }
    void SetSkinName(const QString& name);
    bool Active() const { return active_ && !skinName_.isEmpty(); }
    void SetActive(bool value);
    static QStringList InternalSkins() { return {InternalSkin}; }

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
    QColor GlobalFontColor() const { return QColor(36, 44, 53); }

signals:
    void SkinChanged();

private:
    QString skinName_;
    bool active_ = true;
};
