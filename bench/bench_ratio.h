#pragma once
// A console reporter that also prints, after the runs, the ratio of named pairs of benchmarks:
// "A / B = 1.23" from their real times per iteration in this run (the medians when run with
// --benchmark_repetitions). Each bench program lists the
// pairs its goals compare, then runs with RunBenchmarksWithRatios instead of BENCHMARK_MAIN.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace golvin::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : pairs_(std::move(pairs)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[name] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Iteration) {
        times_[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, time] : medians_) times_[name] = time;
    for (const auto& [a, b] : pairs_) {
      const auto x = times_.find(a), y = times_.find(b);
      if (x == times_.end() || y == times_.end() || y->second <= 0) continue;
      char line[256];
      std::snprintf(line, sizeof line, "ratio %s / %s = %.2f\n", a.c_str(), b.c_str(), x->second / y->second);
      GetOutputStream() << line;
    }
  }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::map<std::string, double> times_, medians_;
};

inline int RunBenchmarksWithRatios(int argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace golvin::bench
