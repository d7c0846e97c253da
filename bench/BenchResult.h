#pragma once
// Prints the closing comparison line every benchmark program ends with:
//   RESULT <name> ours=<n><unit> reference=<n><unit> ratio=<ours/reference>
#include <benchmark/benchmark.h>

#include <QString>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

void PrintResult(const QString& name, double ours, double reference, const QString& unit);

// Console reporter that also keeps the real time per iteration of every run, by benchmark name, in the
// benchmark's own time unit, for the closing comparison lines.
class Recorder : public benchmark::ConsoleReporter {
public:
    // Plain text: colour codes would stick to the RESULT lines that follow.
    Recorder();

    void ReportRuns(const std::vector<Run>& runs) override;

    // Empty when the run was filtered out or failed.
    std::optional<double> Time(const std::string& name) const;

private:
    std::map<std::string, double> times_;
};

// One RESULT line: the two recorded runs it compares.
struct ResultPair {
    const char* name;
    const char* ours;
    const char* reference;
    const char* unit;
};

// Prints the RESULT line of every pair whose two runs were both recorded.
void PrintPairs(const Recorder& recorder, std::initializer_list<ResultPair> pairs);

}  // namespace bench
