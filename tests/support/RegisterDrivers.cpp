// Test programs that link the database backends register them before any test runs, as the
// program does at start-up.
#include "platform/db/BuiltInDrivers.h"

namespace {

const bool registered = [] {
    platform::db::RegisterBuiltInDrivers();
    return true;
}();

}  // namespace
