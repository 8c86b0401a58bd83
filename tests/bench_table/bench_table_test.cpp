// The bench table printer over one-benchmark result files: a budget met and
// missed, on time and on a counter; a floor on a rate met and missed; two
// budgets in one label, each of which counts; a counter the label names but
// the run does not report; a label whose number is not one; another
// benchmark shown beside, in the run or not; a file that cannot be opened. Each gives its exit status and says why in the table or on
// standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/temporary_folder.hpp"

namespace {

using gem::testing::readText;
using gem::testing::TemporaryFolder;
using gem::testing::writeText;

// A result file holding the median of one benchmark (and `others`, more
// runs after it).
std::string resultFile(const std::string& label, const std::string& counters = "", const std::string& others = "") {
  return R"({"benchmarks":[{"name":"BM_Frame_median","run_name":"BM_Frame/repeats:5","run_type":"aggregate",)"
         R"("aggregate_name":"median","real_time":5.0,"cpu_time":5.0,"time_unit":"ms",)" +
         counters + R"("label":")" + label + R"("})" + others + "]}";
}

// The median of a benchmark named Other, to be shown beside Frame.
const std::string otherRun = R"(,{"name":"BM_Other_median","run_name":"BM_Other/repeats:5","run_type":"aggregate",)"
                             R"("aggregate_name":"median","real_time":7.0,"cpu_time":7.0,"time_unit":"ms"})";

struct Printed {
  int status = -1;
  std::string output;  // standard output and error
};

Printed printTable(const TemporaryFolder& folder, const std::string& file) {
  const std::string command =
      std::string("'") + GEM_BENCH_TABLE + "' '" + file + "' > '" + (folder / "table.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(folder / "table.txt")};
}

struct TableCase {
  const char* what;
  std::string results;  // empty: the file is not there
  int status;
  const char* shown;
};

TEST(BenchTable, EachBudgetGivesItsVerdictAndExitStatus) {
  const TableCase cases[] = {
      {"time within its budget", resultFile("budget=8 measure=time"), 0, "pass"},
      {"time over its budget", resultFile("budget=4 measure=time"), 1, "FAIL"},
      {"counter within its budget", resultFile("budget=200 measure=peak_rss_MB", R"("peak_rss_MB":150,)"), 0, "pass"},
      {"counter over its budget", resultFile("budget=200 measure=peak_rss_MB", R"("peak_rss_MB":250,)"), 1, "FAIL"},
      {"counter the run does not report", resultFile("budget=200 measure=peak_rss_MB"), 1, "no counter peak_rss_MB"},
      {"budget that is not a number", resultFile("budget=eight measure=time"), 1, "'budget=eight' is not a number"},
      {"first of two budgets missed, the second met",
       resultFile("budget=4 measure=time budget=3 measure=screens", R"("screens":2.5,)"), 1, "FAIL"},
      {"second of two budgets missed", resultFile("budget=8 measure=time budget=2 measure=screens", R"("screens":2.5,)"),
       1, "Frame screens"},
      {"second of two budgets not a number", resultFile("budget=8 measure=time budget=two measure=screens"), 1,
       "'budget=two' is not a number"},
      {"speed-up goal that is not a number", resultFile("faster_than=Other:many"), 1, "is not a number"},
      {"rate at or above its floor", resultFile("at_least=30 measure=fps", R"("fps":45,)"), 0, "pass"},
      {"rate under its floor", resultFile("at_least=30 measure=fps", R"("fps":20,)"), 1, "FAIL"},
      {"floor after a time budget, missed", resultFile("budget=8 measure=time at_least=30 measure=fps", R"("fps":20,)"),
       1, "Frame fps"},
      {"beside another benchmark of the run", resultFile("beside=Other", "", otherRun), 0, "beside: Other"},
      {"beside a benchmark not in the run", resultFile("beside=Other"), 0, "not in this run"},
      {"file that cannot be opened", "", 2, "cannot be opened"},
  };
  for (const TableCase& table : cases) {
    SCOPED_TRACE(table.what);
    TemporaryFolder folder;
    const std::string file = (folder / "frame.json").string();
    if (!table.results.empty()) writeText(file, table.results);
    const Printed printed = printTable(folder, file);
    EXPECT_EQ(printed.status, table.status) << printed.output;
    EXPECT_NE(printed.output.find(table.shown), std::string::npos) << printed.output;
  }
}

}  // namespace
