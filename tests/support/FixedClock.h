#pragma once
// The test clock: stands at a fixed moment and is installed for its lifetime.
#include <QDateTime>

#include "platform/core/DateTime.h"

namespace testsupport {

class FixedClock : public platform::Clock {
public:
    explicit FixedClock(QDateTime at) : now(std::move(at)) {}
    QDateTime CurrentDateTime() override { return now; }
    // Each reading moves the tick count on by tickStep (0: it stands still too).
    quint32 TickCount() override { return tick += tickStep; }

    QDateTime now;
    quint32 tick = 0;
    quint32 tickStep = 0;

private:
    platform::ScopedInstall<platform::Clock> installed_{this};
};

}  // namespace testsupport
