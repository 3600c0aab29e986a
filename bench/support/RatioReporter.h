#pragma once
// Google Benchmark's console output plus, at the end, one line per goal of the program: ratios
// between named benchmarks measured in the same run, times per item, limits on a benchmark's time or
// on a counter it reports, and goals on the figures benchmarks measure themselves (counters). Every program runs
// several repetitions (unless the command line asks for a number), interleaved, and each goal is judged on the
// median, printed with the min and max, so one slow repetition on a loaded machine cannot flip a verdict.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace bench_support {

constexpr int kDefaultRepetitions = 5;

// Median, min and max of a set of samples.
struct Spread {
  double median = 0, min = 0, max = 0;
  std::size_t count = 0;
  static Spread Of(std::vector<double> samples) {
    Spread s;
    s.count = samples.size();
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    s.median = n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    s.min = samples.front();
    s.max = samples.back();
    return s;
  }
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Ratio {
    std::string label, numerator, denominator;
    double goal;  // <= 0: report only
    bool atMost;  // the goal is an upper bound (else a lower bound)
    // When named, its time is taken from both sides first: the ratio of what each adds to it.
    std::string baseline = {};
    // When named, each repetition's numerator is the shorter of its time and this one's (a peer
    // measured two ways, judged at its best).
    std::string orFaster = {};
  };
  // A benchmark's time divided by a count (ns per item), with an upper-bound goal.
  struct PerItem {
    std::string label, name;
    double items;
    double goalNs;
  };
  // An upper bound in milliseconds on a benchmark's time per iteration (counter empty) or on a
  // counter the benchmark reports in milliseconds (a worst frame). A goal <= 0 reports only.
  struct Limit {
    std::string label, name, counter;
    double goalMs;
  };
  // A counter a benchmark reports, with a goal it must meet (goal <= 0: report only).
  struct CounterGoal {
    std::string label, name, counter;
    double goal;
    bool atMost;
  };
  explicit RatioReporter(std::vector<Ratio> ratios, std::vector<PerItem> perItem = {},
                         std::vector<Limit> limits = {}, std::vector<CounterGoal> counterGoals = {})
      : ratios_(std::move(ratios)),
        perItem_(std::move(perItem)),
        limits_(std::move(limits)),
        counterGoals_(std::move(counterGoals)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      // In nanoseconds, so ratios between benchmarks of different units hold.
      times_[name].push_back(run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit));
      for (const auto& [counter, value] : run.counters) counters_[name][counter].push_back(value.value);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n");
    for (const Ratio& r : ratios_) {
      auto n = times_.find(r.numerator);
      auto d = times_.find(r.denominator);
      if (n == times_.end() || d == times_.end()) continue;
      const std::vector<double>* b = nullptr;
      if (!r.baseline.empty()) {
        auto found = times_.find(r.baseline);
        if (found == times_.end()) continue;
        b = &found->second;
      }
      const std::vector<double>* other = nullptr;
      if (!r.orFaster.empty()) {
        auto found = times_.find(r.orFaster);
        if (found == times_.end()) continue;
        other = &found->second;
      }
      // Repetition i of one against repetition i of the other (less repetition i of the baseline).
      std::vector<double> values;
      std::size_t count = std::min(n->second.size(), d->second.size());
      if (b != nullptr) count = std::min(count, b->size());
      if (other != nullptr) count = std::min(count, other->size());
      for (std::size_t i = 0; i < count; ++i) {
        const double base = b != nullptr ? (*b)[i] : 0;
        const double numerator = other != nullptr ? std::min(n->second[i], (*other)[i]) : n->second[i];
        if (d->second[i] - base > 0) values.push_back((numerator - base) / (d->second[i] - base));
      }
      if (values.empty()) {
        if (b != nullptr)
          std::printf("%-60s      n/a   (%s took no longer than %s)\n", r.label.c_str(), r.denominator.c_str(),
                      r.baseline.c_str());
        continue;
      }
      const Spread s = Spread::Of(values);
      PrintValue(r.label, s, "");
      if (r.goal > 0) {
        const bool met = r.atMost ? s.median <= r.goal : s.median >= r.goal;
        std::printf("   goal %s %.2f: %s", r.atMost ? "<=" : ">=", r.goal, met ? "met" : "NOT met");
      }
      std::printf("\n");
    }
    for (const PerItem& p : perItem_) {
      auto t = times_.find(p.name);
      if (t == times_.end()) continue;
      std::vector<double> values;
      for (double ns : t->second) values.push_back(ns / p.items);
      const Spread s = Spread::Of(values);
      PrintValue(p.label, s, " ns");
      std::printf("   goal <= %.1f ns: %s\n", p.goalNs, s.median <= p.goalNs ? "met" : "NOT met");
    }
    for (const Limit& l : limits_) {
      std::vector<double> values;
      if (l.counter.empty()) {
        auto t = times_.find(l.name);
        if (t == times_.end()) continue;
        for (double ns : t->second) values.push_back(ns / 1e6);
      } else {
        const std::vector<double>* counter = Counter(l.name, l.counter);
        if (counter == nullptr) continue;
        values = *counter;
      }
      const Spread s = Spread::Of(values);
      PrintValue(l.label, s, " ms");
      if (l.goalMs > 0) std::printf("   goal <= %.1f ms: %s", l.goalMs, s.median <= l.goalMs ? "met" : "NOT met");
      std::printf("\n");
    }
    for (const CounterGoal& g : counterGoals_) {
      const std::vector<double>* values = Counter(g.name, g.counter);
      if (values == nullptr) {
        std::printf("%-60s %8s   %s\n", g.label.c_str(), "-", g.goal > 0 ? "NOT met (not measured)" : "");
        continue;
      }
      const Spread s = Spread::Of(*values);
      PrintValue(g.label, s, "");
      if (g.goal > 0) {
        const bool met = g.atMost ? s.median <= g.goal : s.median >= g.goal;
        std::printf("   goal %s %.2f: %s", g.atMost ? "<=" : ">=", g.goal, met ? "met" : "NOT met");
      }
      std::printf("\n");
    }
  }

 private:
  const std::vector<double>* Counter(const std::string& name, const std::string& counter) const {
    auto b = counters_.find(name);
    if (b == counters_.end()) return nullptr;
    auto c = b->second.find(counter);
    return c == b->second.end() ? nullptr : &c->second;
  }

  static void PrintValue(const std::string& label, const Spread& s, const char* unit) {
    std::printf("%-60s %8.3f%s (median of %zu; min %.3f, max %.3f)", label.c_str(), s.median, unit, s.count, s.min,
                s.max);
  }

  std::vector<Ratio> ratios_;
  std::vector<PerItem> perItem_;
  std::vector<Limit> limits_;
  std::vector<CounterGoal> counterGoals_;
  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, std::map<std::string, std::vector<double>>> counters_;
};

inline int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Ratio> ratios,
                         std::vector<RatioReporter::PerItem> perItem = {},
                         std::vector<RatioReporter::Limit> limits = {},
                         std::vector<RatioReporter::CounterGoal> counterGoals = {}) {
  std::vector<char*> args(argv, argv + argc);
  const bool repetitionsGiven = std::any_of(args.begin(), args.end(), [](const char* a) {
    return std::strncmp(a, "--benchmark_repetitions", 23) == 0;
  });
  static std::string repetitions = "--benchmark_repetitions=" + std::to_string(kDefaultRepetitions);
  if (!repetitionsGiven) args.insert(args.begin() + (args.empty() ? 0 : 1), repetitions.data());
  // Repetitions of the benchmarks a ratio compares take turns, so a slow spell of a shared machine
  // falls on both sides of it.
  const bool interleavingGiven = std::any_of(args.begin(), args.end(), [](const char* a) {
    return std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0;
  });
  static std::string interleaving = "--benchmark_enable_random_interleaving=true";
  if (!interleavingGiven) args.insert(args.begin() + (args.empty() ? 0 : 1), interleaving.data());
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter(std::move(ratios), std::move(perItem), std::move(limits), std::move(counterGoals));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
