#pragma once
// A window's placement (position, size, maximized or not) kept in an ini file from one run to the
// next. TJvAppIniFileStorage is the file; TJvFormPlacement, owned by the window, restores the
// placement from it and writes it back when the window closes. The placement is that of the window's
// frame: its MDI subwindow inside the MDI area, or the window itself on the desktop. A stored
// placement that would leave the window out of sight (off every screen, or outside the MDI area) or
// that is damaged is ignored: the window opens where it would without one.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QWidget;
namespace platform {
class TCustomIniFile;
class TMemIniFile;
}  // namespace platform

class TJvAppIniFileStorage : public QObject {
    Q_OBJECT
public:
    // flCustom: FileName is the file's full path.
    enum TFileLocation { flCustom };

    explicit TJvAppIniFileStorage(QObject* owner = nullptr);
    ~TJvAppIniFileStorage() override;

    TFileLocation Location = flCustom;
    QString FileName;

    // Reads the file anew (nothing when it is missing).
    void Reload();
    // The file as last read (Reload on first use); written back by Flush.
    platform::TMemIniFile& Ini();
    // Writes the file whole (or not at all).
    void Flush();

private:
    std::unique_ptr<platform::TMemIniFile> ini_;
};

class TJvFormPlacement : public QObject {
    Q_OBJECT
public:
    // Keys of the placement in its section.
    static constexpr const char* kLeft = "Left";
    static constexpr const char* kTop = "Top";
    static constexpr const char* kWidth = "Width";
    static constexpr const char* kHeight = "Height";
    static constexpr const char* kWindowState = "WindowState";  // 0 normal, 2 maximized

    explicit TJvFormPlacement(QWidget* form);

    QWidget* Form() const;
    TJvAppIniFileStorage* AppStorage() const { return storage_; }
    void SetAppStorage(TJvAppIniFileStorage* storage) { storage_ = storage; }
    // The section of the placement; the window's name when empty ("Form" when it has none).
    QString IniSection;
    // False: the window's close writes nothing.
    bool Active = true;

    // Writes the frame's placement (its last normal position and size, and whether it is maximized).
    void SaveFormPlacement();
    // Reads the placement and puts the frame there; a window not shown yet gets it when it is first
    // shown (it may become an MDI subwindow meanwhile).
    void RestoreFormPlacement();

    // The placement kept in the section: its rect and whether it was maximized; nothing when the
    // section holds none or numbers that make no placement (a size of 0 or beyond any screen).
    struct Stored {
        QRect rect;
        bool maximized = false;
    };
    static std::optional<Stored> ReadPlacement(const platform::TCustomIniFile& ini, const QString& section);

    // Whether a window at rect can be seen and grabbed in the frame's surroundings (the MDI area, or
    // any screen).
    static bool Reachable(const QWidget* frame, const QRect& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString Section() const;
    QWidget* Frame() const;
    void Apply(const Stored& placement);
    void Track(QWidget* frame);

    QPointer<TJvAppIniFileStorage> storage_;
    QPointer<QWidget> tracked_;
    QRect normal_;
    bool pending_ = false;
    Stored stored_;
};

namespace platform {

// Where the program puts a window on a screen's work area. The window's top-left corner (its title
// bar and menu) always stays within the area; the whole frame does where it is not larger than the area.

// The frame's top-left corner when a frame of this size is centred on the work area.
QPoint CentredOnScreen(const QRect& workArea, const QSize& frameSize);
// The frame's top-left corner moved as little as needed to keep the frame on the work area.
QPoint KeptOnScreen(const QRect& workArea, const QRect& frame);
// The work area of the screen a window is on (the primary screen's when it has none yet).
QRect WorkAreaOf(const QWidget* window);
// Centres a top-level window on its screen's work area, frame included (before the window manager
// has framed it, the frame of another window of the program stands in).
void CentreOnScreen(QWidget* window);
// A window larger than its screen's work area (frame included) is made smaller to fit, as far as
// its minimum size allows; then it is centred.
void FitAndCentreOnScreen(QWidget* window);

}  // namespace platform
