#pragma once
// What the start-up benchmark and its two child programs share: the reference window (a plain Qt
// window with 116 push buttons laid out like the table's cells) and showing a window until it is
// exposed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#include "bench/PeakMemory.h"

namespace bench {

inline QWidget* PlainWindow()
{
    auto* w = new QWidget;
    w->resize(833, 511);
    for (int i = 0; i < 116; ++i) {
        auto* b = new QPushButton(QStringLiteral("%1\n%2").arg(i + 1).arg(QStringLiteral("Xx")), w);
        b->setGeometry(109 + 39 * (i % 18), 103 + 39 * (i / 18), 35, 35);
    }
    return w;
}

inline void WaitExposed(QWidget* w)
{
    w->show();
    QElapsedTimer guard;
    guard.start();
    while (!(w->windowHandle() && w->windowHandle()->isExposed()) && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The child programs' last step: the window is up, say the peak ("PEAK <MB>").
inline int ReportPeak(QWidget* window)
{
    WaitExposed(window);
    QCoreApplication::processEvents();
    std::printf("PEAK %.3f\n", PeakMegabytes());
    return 0;
}

}  // namespace bench
