#pragma once
// TPanel: a plain coloured panel with a bevel and a centred caption; TsPanel: the skinned variant,
// which paints its skin section's face while a skin is in force. Both can follow the top edge of
// their parent (Align alTop) and report mouse moves, leaves and double clicks in the form's style.
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE SetFontColor)

public:
    enum class TBevelCut { bvNone, bvLowered, bvRaised };
    enum class TAlign { alNone, alTop };

    explicit TPanel(QWidget* parent = nullptr);

    int Tag = 0;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& color);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);

    std::function<void(QObject*, Qt::KeyboardModifiers, int, int)> OnMouseMove;
    std::function<void(QObject*)> OnMouseLeave;
    std::function<void(QObject*)> OnDblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Face behind the bevel; TsPanel paints its skin section here.
    virtual void PaintFace(QPainter& painter);
    void PaintBevel(QPainter& painter);

private:
    void FollowParent();

    QString caption_;
    QColor color_ = QColor(240, 240, 240);
    QColor fontColor_ = Qt::black;
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    int bevelWidth_ = 1;
    TAlign align_ = TAlign::alNone;
};

class TsPanel : public TPanel {
    Q_OBJECT
    Q_PROPERTY(QString SkinSection MEMBER SkinSection)
    Q_PROPERTY(bool CustomColor MEMBER CustomColor)
public:
    explicit TsPanel(QWidget* parent = nullptr);
    QString SkinSection = QStringLiteral("PANEL");
    // The panel keeps its own Color under a skin (the skin pack's SkinData.CustomColor).
    bool CustomColor = false;

protected:
    void PaintFace(QPainter& painter) override;
};
