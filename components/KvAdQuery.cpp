#include "components/KvAdQuery.h"

namespace {
bool unicodeCeviri = false;
}

bool UnicodeCeviri() { return unicodeCeviri; }
void SetUnicodeCeviri(bool value) { unicodeCeviri = value; }
