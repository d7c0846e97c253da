#pragma once
// The screen's numbered cursor list (Screen.Cursors): index 1 is the animated wait cursor that the
// service component registers; long database operations show it.
#include <QCursor>
#include <QString>

#include <optional>

namespace platform {

// The registered cursor of an index; the arrow when none is registered.
QCursor ScreenCursor(int index);
bool HasScreenCursor(int index);
void SetScreenCursor(int index, const QCursor& cursor);
void RemoveScreenCursor(int index);

// Loads a cursor from an icon or cursor file (ICO/CUR layout, whatever the file's extension);
// the hot spot is read from a cursor file's directory entry. Nothing when the file is unreadable.
std::optional<QCursor> LoadCursorFile(const QString& path);

// The screen's cursor (Screen.Cursor): 0 is every control's own cursor; any other index shows that
// index's registered cursor over every window (the wait cursor for one that none is registered for).
int CurrentScreenCursor();
void SetCurrentScreenCursor(int index);

// Shows the cursor of an index for the guard's lifetime, then the one shown before.
class ScopedScreenCursor {
public:
    explicit ScopedScreenCursor(int index) : previous_(CurrentScreenCursor()) { SetCurrentScreenCursor(index); }
    ~ScopedScreenCursor() { SetCurrentScreenCursor(previous_); }
    ScopedScreenCursor(const ScopedScreenCursor&) = delete;
    ScopedScreenCursor& operator=(const ScopedScreenCursor&) = delete;

private:
    int previous_;
};

}  // namespace platform
