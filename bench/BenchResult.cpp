#include "bench/BenchResult.h"

#include <cstdio>

namespace bench {

void PrintResult(const QString& name, double ours, double reference, const QString& unit)
{
    const double ratio = reference > 0 ? ours / reference : 0.0;
    std::printf("RESULT %s ours=%.3f%s reference=%.3f%s ratio=%.3f\n", qPrintable(name), ours,
                qPrintable(unit), reference, qPrintable(unit), ratio);
    std::fflush(stdout);
}

}  // namespace bench
