#pragma once
// Call stacks recorded when an exception is thrown, so that the handler that catches it later can
// write where it came from.
#include <QStringList>

namespace platform {

// The frames recorded when the exception now being handled was thrown, innermost first, one line
// each: "[address] function (file:line) + $offset + $offset", the offsets from the function's start
// and from the line's, each where known; empty when nothing was recorded.
QStringList CurrentExceptionStack();

// Switches recording on or off for the whole process (on from start).
void SetExceptionStackTracking(bool on);

}  // namespace platform
