#pragma once
// Budgets live with the benchmark that measures them: a benchmark states
// its budget in its label, and tools/bench.sh reads the label from the JSON
// output to print the table. Label words (separated by spaces):
//
//   budget=50                  the median must stay at or below 50
//   measure=time               ... of the real time, in the benchmark's unit
//   measure=peak_rss_MB        ... or of that counter
//   faster_than=OTHER:100      the median of benchmark OTHER (same unit)
//                              must be at least 100 times this one's
//   at_least=30                a budget the other way: the median must
//                              stay at or above 30 (a rate)
//   beside=OTHER               no budget: the table shows the median of
//                              benchmark OTHER of the same run under this
//                              one's (the same measure taken another way)
//
// A label may hold several budgets: each further "budget=" or "at_least="
// starts the next one, and the table prints a row for each.
//
// Every benchmark here runs five times and reports the aggregates, so that
// the table shows medians on a machine shared with other work.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace gem::bench {

inline void medianOfFive(benchmark::internal::Benchmark* benchmark) {
  benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}

inline std::string budgetWords(double budget, std::string_view measure) {
  return "budget=" + std::to_string(budget) + " measure=" + std::string(measure);
}

// The median of `measure` must stay at or above `least`.
inline std::string atLeastWords(double least, std::string_view measure) {
  return "at_least=" + std::to_string(least) + " measure=" + std::string(measure);
}

// The table shows the median of benchmark `other` under this one's.
inline std::string besideWords(std::string_view other) { return "beside=" + std::string(other); }

// The median real time must stay at or below `budget` (benchmark's unit).
inline void setTimeBudget(benchmark::State& state, double budget) { state.SetLabel(budgetWords(budget, "time")); }

// As setTimeBudget, and the benchmark `other` must take at least `factor`
// times as long.
inline void setTimeBudgetFasterThan(benchmark::State& state, double budget, std::string_view other, double factor) {
  state.SetLabel(budgetWords(budget, "time") + " faster_than=" + std::string(other) + ":" + std::to_string(factor));
}

// The median of the counter `counter` must stay at or below `budget`.
inline void setCounterBudget(benchmark::State& state, std::string_view counter, double budget) {
  state.SetLabel(budgetWords(budget, counter));
}

// Two budgets: the median real time, and the median of `counter`.
inline void setTimeAndCounterBudgets(benchmark::State& state, double timeBudget, std::string_view counter,
                                     double counterBudget) {
  state.SetLabel(budgetWords(timeBudget, "time") + " " + budgetWords(counterBudget, counter));
}

}  // namespace gem::bench
