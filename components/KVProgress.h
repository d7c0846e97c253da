#pragma once
// TKVProgress: an owner-drawn progress bar. The filled part is a colour or a stretched picture; the
// optional text (statement, position, percentage) is drawn white on black and combined with the
// bar by exclusive or, so it stays readable over the filled and the empty part alike. Writing
// Position paints at once, so a long loop on the GUI thread shows its progress without giving
// the event loop a turn.
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class TKVProgress : public QWidget {
    Q_OBJECT
public:
    // kvVertical grows from the left edge to the right, kvHorizontal from the bottom upward.
    enum TOreiention { kvHorizontal, kvVertical };
    Q_ENUM(TOreiention)
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)

    using TProgressChangeText = std::function<void(QObject* sender, QString& txt)>;

private:
    Q_PROPERTY(QColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(double Position READ Position WRITE SetPosition)
    Q_PROPERTY(double Max READ Max WRITE SetMax)
    Q_PROPERTY(double Min READ Min WRITE SetMin)
    Q_PROPERTY(bool ShowText READ ShowText WRITE SetShowText)
    Q_PROPERTY(QImage BackImage READ BackImage WRITE SetBackImage)
    Q_PROPERTY(QImage ForeImage READ ForeImage WRITE SetForeImage)
    Q_PROPERTY(TOreiention Oriention READ Oriention WRITE SetOriention)
    Q_PROPERTY(QString Statement READ Statement WRITE SetStatement)
    Q_PROPERTY(bool ShowPosition READ ShowPosition WRITE SetShowPosition)
    Q_PROPERTY(QString About READ About WRITE SetAbout)

public:
    explicit TKVProgress(QWidget* parent = nullptr);
    ~TKVProgress() override;

    QColor BackColor() const { return FBackColor; }
    void SetBackColor(const QColor& value);
    QColor ForeColor() const { return FForeColor; }
    void SetForeColor(const QColor& value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    double Position() const { return FPosition; }
    // Negative values and values above Max are not stored; a visible bar paints at once anyway.
    void SetPosition(double value);
    double Max() const { return FMax; }
    void SetMax(double value);
    double Min() const { return FMin; }
    void SetMin(double value);  // negative values are ignored
    bool ShowText() const { return FShowText; }
    void SetShowText(bool value);
    const QImage& BackImage() const { return FBackImage; }
    void SetBackImage(const QImage& value);
    const QImage& ForeImage() const { return FForeImage; }
    void SetForeImage(const QImage& value);
    TOreiention Oriention() const { return FOriention; }
    void SetOriention(TOreiention value);  // also puts Position back to 0
    QString Statement() const { return FStatement; }
    void SetStatement(const QString& value);
    bool ShowPosition() const { return FShowPosition; }
    void SetShowPosition(bool value) { FShowPosition = value; }
    TProgressChangeText OnProgressChangeText;

    QString About() const { return QStringLiteral("s1.03"); }
    void SetAbout(const QString&) {}

    // A host's layout gives the bar its designed 100 x 35, and never less than a line of text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The percentage of the last paint, rounded.
    int GetPosition() const;
    QString GetTanim() const;

    // The text the bar would draw now (before OnProgressChangeText), for the percentage of the last paint.
    QString ProgressText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TRect {
        int Left, Top, Right, Bottom;
    };
    void Paint();
    void Frame3D(TRect& r, const QColor& topColor, const QColor& bottomColor);
    void FillRect(const TRect& r, const QColor& color);
    void DrawText();
    void DrawColours(const TRect& r, double p);
    void DrawImages(const TRect& r, double p);

    QColor FBackColor{255, 255, 255};
    QColor FForeColor{0, 0, 255};
    TBorderStyle FBorderStyle = bsSingle;
    bool FCtl3D = true;
    double FPosition = 0;
    double FMax = 100;
    double FMin = 0;
    double FCurValue = 0;
    bool FShowText = true;
    TOreiention FOriention = kvVertical;
    QImage FBackImage;
    QImage FForeImage;
    QImage TmpBmp;  // the whole bar, off screen
    QImage TxtBmp;  // the text, white on black
    QString FStatement;
    bool FShowPosition = false;
};
