#pragma once
// Google Benchmark's console output plus, at the end, the ratios between named benchmarks that a
// program asks for (its goals are stated as ratios measured in the same run), and the figures that
// benchmarks measure themselves and report as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace bench_support {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Ratio {
    std::string label, numerator, denominator;
    double goal;  // <= 0: report only
    bool atMost;  // the goal is an upper bound (else a lower bound)
    // When named, its time is taken from both sides first: the ratio of what each adds to it.
    std::string baseline = {};
  };
  // A benchmark's time divided by a count (ns per item), with an upper-bound goal.
  struct PerItem {
    std::string label, name;
    double items;
    double goalNs;
  };
  // A counter a benchmark reports, with a goal it must meet (goal <= 0: report only).
  struct CounterGoal {
    std::string label, name, counter;
    double goal;
    bool atMost;
  };
  explicit RatioReporter(std::vector<Ratio> ratios, std::vector<PerItem> perItem = {},
                         std::vector<CounterGoal> counterGoals = {})
      : ratios_(std::move(ratios)), perItem_(std::move(perItem)), counterGoals_(std::move(counterGoals)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Of a benchmark's repetitions the least time counts: other work on the machine only adds to it.
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      auto [at, added] = times_.try_emplace(run.benchmark_name(), run.GetAdjustedRealTime());
      if (!added) at->second = std::min(at->second, run.GetAdjustedRealTime());
      for (const auto& [counter, value] : run.counters)
        counters_[{run.benchmark_name(), counter}].push_back(value.value);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n");
    for (const Ratio& r : ratios_) {
      auto n = times_.find(r.numerator);
      auto d = times_.find(r.denominator);
      if (n == times_.end() || d == times_.end()) continue;
      double numerator = n->second, denominator = d->second;
      if (!r.baseline.empty()) {
        auto b = times_.find(r.baseline);
        if (b == times_.end()) continue;
        numerator -= b->second, denominator -= b->second;
      }
      if (denominator <= 0) {
        std::printf("%-60s      n/a   (%s took no longer than %s)\n", r.label.c_str(), r.denominator.c_str(),
                    r.baseline.c_str());
        continue;
      }
      const double value = numerator / denominator;
      std::printf("%-60s %8.3f", r.label.c_str(), value);
      if (r.goal > 0) {
        const bool met = r.atMost ? value <= r.goal : value >= r.goal;
        std::printf("   goal %s %.2f: %s", r.atMost ? "<=" : ">=", r.goal, met ? "met" : "NOT met");
      }
      std::printf("\n");
    }
    for (const PerItem& p : perItem_) {
      auto t = times_.find(p.name);
      if (t == times_.end()) continue;
      const double ns = t->second / p.items;
      std::printf("%-60s %8.3f ns   goal <= %.1f ns: %s\n", p.label.c_str(), ns, p.goalNs,
                  ns <= p.goalNs ? "met" : "NOT met");
    }
    for (const CounterGoal& g : counterGoals_) {
      auto c = counters_.find({g.name, g.counter});
      if (c == counters_.end()) {
        std::printf("%-60s %8s   %s\n", g.label.c_str(), "-", g.goal > 0 ? "NOT met (not measured)" : "");
        continue;
      }
      // As with times, the best repetition counts; a figure without a goal is the last one.
      const std::vector<double>& values = c->second;
      const double value = g.goal <= 0 ? values.back()
                           : g.atMost  ? *std::min_element(values.begin(), values.end())
                                       : *std::max_element(values.begin(), values.end());
      std::printf("%-60s %8.3f", g.label.c_str(), value);
      if (g.goal > 0) {
        const bool met = g.atMost ? value <= g.goal : value >= g.goal;
        std::printf("   goal %s %.2f: %s", g.atMost ? "<=" : ">=", g.goal, met ? "met" : "NOT met");
      }
      std::printf("\n");
    }
  }

 private:
  std::vector<Ratio> ratios_;
  std::vector<PerItem> perItem_;
  std::vector<CounterGoal> counterGoals_;
  std::map<std::string, double> times_;
  std::map<std::pair<std::string, std::string>, std::vector<double>> counters_;
};

inline int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Ratio> ratios,
                         std::vector<RatioReporter::PerItem> perItem = {},
                         std::vector<RatioReporter::CounterGoal> counterGoals = {}) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(std::move(ratios), std::move(perItem), std::move(counterGoals));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
