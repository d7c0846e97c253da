#pragma once
// A translation of the library's Turkish texts, as TKvGenelCmp::_ gives it. The helpers that write
// Turkish words take one; an empty one leaves every text as it is.
#include <QString>

#include <functional>

namespace kv {

using Ceviri = std::function<QString(const QString&)>;

inline QString Cevir(const Ceviri& ceviri, const QString& text) { return ceviri ? ceviri(text) : text; }

}  // namespace kv
