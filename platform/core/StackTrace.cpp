// (Minimal until throw-time recording lands.)
#include "platform/core/StackTrace.h"

namespace platform {

QStringList CurrentExceptionStack() { return {}; }
void SetExceptionStackTracking(bool) {}

}  // namespace platform
