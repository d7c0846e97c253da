#pragma once
// The client libraries of the backends, each opened when the first connection of its kind is made.
#include "platform/core/LazyLibrary.h"

namespace platform::db {

LazyLibrary& FbClientLibrary();
LazyLibrary& OdbcLibrary();
LazyLibrary& SQLiteLibrary();

}  // namespace platform::db
