#pragma once
// A bench program's main: runs the registered benchmarks as usual and then prints, for each pair
// of names, the ratio of their times from this same run (medians when --benchmark_repetitions is
// given, else the single figures).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace golvin::bench {

struct Ratio {
  std::string Ours;
  std::string Peer;
  std::string Label;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[name] = run.GetAdjustedRealTime();
      } else {
        singles_[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  bool Time(const std::string& name, double& out) const {
    if (auto m = medians_.find(name); m != medians_.end()) {
      out = m->second;
      return true;
    }
    if (auto s = singles_.find(name); s != singles_.end()) {
      out = s->second;
      return true;
    }
    return false;
  }

 private:
  std::map<std::string, double> medians_, singles_;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const Ratio& r : ratios) {
    double ours = 0, peer = 0;
    if (reporter.Time(r.Ours, ours) && reporter.Time(r.Peer, peer) && peer > 0) {
      std::printf("ratio %-40s %6.2fx  (%s / %s)\n", r.Label.c_str(), ours / peer, r.Ours.c_str(), r.Peer.c_str());
    }
  }
  return 0;
}

}  // namespace golvin::bench
