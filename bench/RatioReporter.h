// The console reporter of the benchmarks that compare two of their runs: it
// prints the usual table and keeps each benchmark's time per iteration, the
// quickest of its repetitions when it has several (a pause of the machine in
// one repetition then does not decide the ratio), so that the program can
// print the ratio of two of them after the run.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace orvi::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(1) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                const double t = r.GetAdjustedRealTime();
                auto [at, added] = times.emplace(r.run_name.str(), t);
                if (!added) at->second = std::min(at->second, t);
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time per iteration of the benchmark whose name begins with the
    // prefix (its name as registered, before "/iterations:…"); 0 when it
    // did not run or failed.
    double time(const std::string& prefix) const {
        for (const auto& [name, t] : times)
            if (name.rfind(prefix, 0) == 0) return t;
        return 0;
    }
    std::map<std::string, double> times;
};

}  // namespace orvi::bench
