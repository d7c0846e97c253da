#pragma once
// Benchmarks with windows run on Qt's offscreen platform unless a display is there to show them.
#include <QByteArray>
#include <QtGlobal>

namespace bench {

// Call before the application object is made.
inline void OffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace bench
