// bench_table: prints one table of the medians in Google Benchmark JSON
// files (--benchmark_format=json), with each benchmark's budget read from
// its label (bench/support/bench_budget.hpp). Exit status 1 when a budget
// or a speed-up goal is missed, 2 when a file cannot be read.
//
//   bench_table results/*.json
//
// Sections: reading the medians; the budget words of a label; the table.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "json_value.hpp"

namespace bench_table {
namespace {

// ---- Reading the medians ------------------------------------------------------

struct Median {
  std::string name;  // without BM_ and the run's settings (repeats:5, ...)
  double realTime = 0.0;
  std::string unit;
  std::string label;
  std::vector<std::pair<std::string, double>> counters;
  std::string error;
};

// "BM_Start/iterations:3/repeats:5/manual_time" -> "Start".
std::string baseName(const std::string& runName) {
  std::string base;
  std::istringstream parts(runName);
  for (std::string part; std::getline(parts, part, '/');) {
    if (part.find(':') != std::string::npos || part == "manual_time" || part == "real_time") continue;
    base += (base.empty() ? "" : "/") + part;
  }
  return base.rfind("BM_", 0) == 0 ? base.substr(3) : base;
}

bool isRunSetting(const std::string& key) {
  static const char* const kSettings[] = {"name", "family_index", "per_family_instance_index", "run_name", "run_type",
                                         "repetitions", "repetition_index", "threads", "iterations", "real_time",
                                         "cpu_time", "time_unit", "label", "aggregate_name", "aggregate_unit",
                                         "error_occurred", "error_message"};
  for (const char* setting : kSettings) {
    if (key == setting) return true;
  }
  return false;
}

Median medianOf(const JsonValue& run) {
  Median median{baseName(run.textAt("run_name")), run.numberAt("real_time"), run.textAt("time_unit"),
                run.textAt("label"), {}, run.textAt("error_message")};
  for (const auto& [key, value] : run.members) {
    if (!isRunSetting(key) && value.kind == JsonValue::Kind::Number) median.counters.emplace_back(key, value.number);
  }
  return median;
}

// The median aggregate of every benchmark, or its only run when it ran once.
void readMedians(const JsonValue& document, std::vector<Median>& out) {
  const JsonValue* runs = document.find("benchmarks");
  if (runs == nullptr) return;
  for (const JsonValue& run : runs->items) {
    const bool median = run.textAt("aggregate_name") == "median";
    const bool single = run.textAt("run_type") == "iteration" && run.numberAt("repetitions") <= 1;
    if (median || single || run.find("error_message") != nullptr) out.push_back(medianOf(run));
  }
}

// ---- The budget words of a label ----------------------------------------------

struct Budget {
  std::optional<double> limit;
  bool atLeast = false;  // the limit is a floor (a rate), not a ceiling
  std::string measure = "time";
  std::string fasterThan;
  double factor = 0.0;
  std::string unreadable;  // a word whose number is not one
};

std::optional<double> numberIn(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0') return std::nullopt;
  return value;
}

// A label may state several budgets: each "budget=" or "at_least=" word
// after the first starts the next one, and the words after it belong to it.
std::vector<Budget> budgetsOf(const std::string& label) {
  std::vector<Budget> budgets(1);
  std::istringstream words(label);
  for (std::string word; words >> word;) {
    const auto equals = word.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
    const bool limit = key == "budget" || key == "at_least";
    if (limit && (budgets.back().limit || !budgets.back().unreadable.empty())) budgets.emplace_back();
    Budget& budget = budgets.back();
    std::optional<double> parsed = 0.0;
    if (limit) {
      parsed = budget.limit = numberIn(value);
      budget.atLeast = key == "at_least";
    }
    if (key == "measure") budget.measure = value;
    const auto colon = value.rfind(':');
    if (key == "faster_than" && colon != std::string::npos) {
      budget.fasterThan = value.substr(0, colon);
      parsed = numberIn(value.substr(colon + 1));
      budget.factor = parsed.value_or(0.0);
    }
    if (!parsed) budget.unreadable = word;
  }
  return budgets;
}

double nanoseconds(const Median& median) {
  if (median.unit == "us") return median.realTime * 1e3;
  if (median.unit == "ms") return median.realTime * 1e6;
  if (median.unit == "s") return median.realTime * 1e9;
  return median.realTime;
}

// ---- The table --------------------------------------------------------------------

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 1 ? "%.2f" : "%.3g", value);
  return text;
}

void printRow(const std::string& measure, const std::string& median, const std::string& budget,
              const std::string& result, const std::string& notes) {
  std::printf("%-50s %14s %14s %-6s %s\n", measure.c_str(), median.c_str(), budget.c_str(), result.c_str(),
              notes.c_str());
}

const Median* findMedian(const std::vector<Median>& medians, const std::string& name) {
  for (const Median& median : medians) {
    if (median.name == name) return &median;
  }
  return nullptr;
}

// Prints the row of one budget of a benchmark (and of its speed-up goal);
// false when the budget or goal is missed. `notes`: the counters.
bool printBudget(const Median& median, const Budget& budget, const std::string& notes,
                 const std::vector<Median>& medians) {
  std::string unit = median.unit;
  std::optional<double> measured;
  if (budget.measure == "time") measured = median.realTime;
  for (const auto& [counter, counted] : median.counters) {
    if (counter == budget.measure) {
      measured = counted;
      unit = "";
    }
  }
  const std::string measure = median.name + (budget.measure == "time" ? "" : " " + budget.measure);
  if (!measured) {
    printRow(measure, "missing", "-", "FAIL", "the benchmark reports no counter " + budget.measure);
    return false;
  }
  const double value = *measured;
  const bool met = !budget.limit || (budget.atLeast ? value >= *budget.limit : value <= *budget.limit);
  const std::string bound = budget.atLeast ? ">= " : "<= ";
  printRow(measure, number(value) + " " + unit, budget.limit ? bound + number(*budget.limit) + " " + unit : "-",
           budget.limit ? (met ? "pass" : "FAIL") : "", notes);
  if (budget.fasterThan.empty()) return met;
  const Median* other = findMedian(medians, budget.fasterThan);
  const double speedUp = other != nullptr && median.realTime > 0 ? nanoseconds(*other) / nanoseconds(median) : 0.0;
  const bool fastEnough = speedUp >= budget.factor;
  printRow("  " + budget.fasterThan + " / this", other != nullptr ? number(speedUp) + " x" : "missing",
           ">= " + number(budget.factor) + " x", fastEnough ? "pass" : "FAIL", "");
  return met && fastEnough;
}

// The rows of the benchmarks a label names with "beside=": their medians,
// under this one's; a name not in this run says so.
void printBeside(const std::string& label, const std::vector<Median>& medians) {
  std::istringstream words(label);
  for (std::string word; words >> word;) {
    if (word.rfind("beside=", 0) != 0) continue;
    const std::string name = word.substr(7);
    const Median* other = findMedian(medians, name);
    printRow("  beside: " + name, other != nullptr ? number(other->realTime) + " " + other->unit : "-", "", "",
             other != nullptr ? "" : "not in this run");
  }
}

// Prints the rows of one benchmark, one a budget, and those it is shown
// beside; false when a budget or goal is missed.
bool printMedian(const Median& median, const std::vector<Median>& medians) {
  if (!median.error.empty()) {
    printRow(median.name, "-", "-", "ERROR", median.error);
    return false;
  }
  const std::vector<Budget> budgets = budgetsOf(median.label);
  for (const Budget& budget : budgets) {
    if (!budget.unreadable.empty()) {
      printRow(median.name, "-", "-", "ERROR", "the label's '" + budget.unreadable + "' is not a number");
      return false;
    }
  }
  std::string notes;
  for (const auto& [counter, counted] : median.counters) notes += counter + "=" + number(counted) + " ";
  bool allMet = true;
  for (const Budget& budget : budgets) allMet = printBudget(median, budget, notes, medians) && allMet;
  printBeside(median.label, medians);
  return allMet;
}

}  // namespace
}  // namespace bench_table

int main(int argc, char** argv) {
  using namespace bench_table;
  std::vector<Median> medians;
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i]);
    if (!file) {
      std::cerr << "bench_table: " << argv[i] << ": cannot be opened\n";
      return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    try {
      readMedians(parseJson(text.str()), medians);
    } catch (const std::exception& error) {
      std::cerr << "bench_table: " << argv[i] << ": " << error.what() << "\n";
      return 2;
    }
  }
  printRow("measure", "median", "budget", "result", "counters (medians)");
  bool allMet = true;
  for (const Median& median : medians) allMet = printMedian(median, medians) && allMet;
  return allMet ? 0 : 1;
}
