/*
 * Keeps a process-wide table of numbered cursors and the current screen-cursor index, and shows
 * that index through Qt's application override cursor. While the index is nonzero one override is
 * pushed: it is set when leaving 0, changed between nonzero indices and restored on returning to
 * 0. LoadCursorFile reads icon and cursor files and takes the hot spot from their first directory
 * entry.
 */
#include "platform/ui/ScreenCursors.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>

#include <utility>

namespace platform {

namespace {

// A function-local static, so the table exists at its first use whatever the order of static
// initialisation.
QHash<int, QCursor>& Cursors()
{
    static QHash<int, QCursor> cursors;
    return cursors;
}

// 0 means no override cursor is pushed.
int currentIndex = 0;

// An index with no registered cursor shows the wait cursor here, not the arrow that ScreenCursor
// would give.
QCursor ShownCursor(int index) { return HasScreenCursor(index) ? ScreenCursor(index) : QCursor(Qt::WaitCursor); }

}  // namespace

QCursor ScreenCursor(int index) { return Cursors().value(index, QCursor(Qt::ArrowCursor)); }

bool HasScreenCursor(int index) { return Cursors().contains(index); }

void SetScreenCursor(int index, const QCursor& cursor) { Cursors().insert(index, cursor); }

void RemoveScreenCursor(int index) { Cursors().remove(index); }

int CurrentScreenCursor() { return currentIndex; }

void SetCurrentScreenCursor(int index)
{
    if (index == currentIndex)
        return;
    // The index is recorded even in a process without a QGuiApplication, so CurrentScreenCursor
    // and ScopedScreenCursor stay consistent there.
    const int previous = std::exchange(currentIndex, index);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Exactly one push per nonzero stretch keeps Qt's override stack balanced. For example, 0→1
    // sets the override, 1→3 changes it, and 3→0 restores it.
    if (index == 0)
        QGuiApplication::restoreOverrideCursor();
    else if (previous == 0)
        QGuiApplication::setOverrideCursor(ShownCursor(index));
    else
        QGuiApplication::changeOverrideCursor(ShownCursor(index));
}

std::optional<QCursor> LoadCursorFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Peeking leaves the file position at 0, so the image reader sees the whole file. The 22 bytes
    // are the 6-byte header plus the first 16-byte entry.
    const QByteArray header = file.peek(22);
    // ICONDIR: reserved 0, type 1 (icon) or 2 (cursor), count >= 1, then the first entry.
    if (header.size() < 22 || qFromLittleEndian<quint16>(header.constData()) != 0)
        return std::nullopt;
    const quint16 type = qFromLittleEndian<quint16>(header.constData() + 2);
    const quint16 count = qFromLittleEndian<quint16>(header.constData() + 4);
    if ((type != 1 && type != 2) || count == 0)
        return std::nullopt;
    int hotX = -1, hotY = -1;
    if (type == 2) {
        // In a cursor entry, the two words at entry offsets 4 and 6 (file offsets 10 and 12) hold
        // the hot spot's x and y.
        hotX = qFromLittleEndian<quint16>(header.constData() + 10);
        hotY = qFromLittleEndian<quint16>(header.constData() + 12);
    }
    QImageReader reader(&file, "ico");
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // A hot spot outside the image becomes -1, -1, which QCursor turns into the pixmap's centre.
    if (hotX >= image.width() || hotY >= image.height())
        hotX = hotY = -1;
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

}  // namespace platform
