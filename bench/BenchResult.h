#pragma once
// Prints the closing comparison line every benchmark program ends with:
//   RESULT <name> ours=<n><unit> reference=<n><unit> ratio=<ours/reference>
#include <QString>

namespace bench {

void PrintResult(const QString& name, double ours, double reference, const QString& unit);

}  // namespace bench
