#pragma once
// The process's peak resident memory, header-only so that a benchmark's child program can use it
// without linking the benchmark library.
#include <QByteArray>
#include <QFile>

namespace bench {

// The process's peak resident memory (VmHWM) in MB, since the start or the last ResetPeakMemory.
inline double PeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Starts the peak over from the memory the process holds now.
inline void ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

}  // namespace bench
