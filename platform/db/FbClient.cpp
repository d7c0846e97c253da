/*
 * Defines Fb(), which opens libfbclient.so.2 and binds the listed functions on first use.
 */
#include "platform/db/FbClient.h"

namespace platform::db {

TABULIX_LAZY_LIBRARY("libfbclient.so.2", FbClientLibrary, FbClientFunctions, TABULIX_FBCLIENT_FUNCTIONS, Fb)

}  // namespace platform::db
