// Sections: the start's set-up; checks after a step; playing; the child
// process and its report.
#include "tests/monkey/monkey_lifetime.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <numeric>
#include <random>
#include <sstream>

#include "engine/core/director.hpp"
#include "engine/services/log.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/particles/particle_seed.hpp"
#include "tests/monkey/monkey_game.hpp"
#include "tests/monkey/monkey_moves.hpp"

namespace gem::testing {
namespace {

// ---- The start's set-up -------------------------------------------------------------

struct Window {
  int width;
  int height;
};
// The first is the design size itself; the others also cover taller and wider shapes.
constexpr Window kWindows[] = {{640, 1136}, {1080, 2340}, {1536, 2048}, {720, 1280}};

// The host's level order: none, a shuffled one, or a text the game must refuse.
std::string levelOrder(std::mt19937& random) {
  // Ten equal chances: 0 to 4 give no order, 5 to 7 a shuffle of levels 1 to 48, 8 a list that is
  // too short and 9 one with an entry that is no number.
  const int kind = std::uniform_int_distribution<int>(0, 9)(random);
  if (kind < 5) return {};
  if (kind < 8) {
    std::vector<int> order(48);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), random);
    std::string text;
    for (int level : order) text += (text.empty() ? "" : ",") + std::to_string(level);
    return text;
  }
  return kind == 8 ? "3,1,2" : "1,2,x";
}

MonkeyGameSetup setupFor(const Lifetime_Plan& plan, std::mt19937& random) {
  // The draws are made in a fixed order from the start's generator, and the seed of the moves is
  // drawn after them. Adding or swapping a draw here changes everything a given seed plays.
  const Window window = kWindows[std::uniform_int_distribution<std::size_t>(0, std::size(kWindows) - 1)(random)];
  MonkeyGameSetup setup;
  setup.windowWidth = window.width;
  setup.windowHeight = window.height;
  setup.writableDirectory = plan.folder;
  setup.host.online = std::uniform_int_distribution<int>(0, 1)(random) == 1;
  setup.host.levelOrder = levelOrder(random);
  return setup;
}

std::string describe(const MonkeyGameSetup& setup) {
  return std::to_string(setup.windowWidth) + "x" + std::to_string(setup.windowHeight) +
         (setup.host.online ? ", online" : ", offline") + ", level order \"" + setup.host.levelOrder + "\"";
}

// ---- Checks after a step --------------------------------------------------------------

// Log lines that only a broken save can cause: the scene found stored
// counts or slots that disagreed and mended them.
class Log_Watch {
 public:
  explicit Log_Watch(bool echo) {
    // The sink holds `this`, hence no copies and the reset in the destructor. Lines of the host
    // arrive here too, because MonkeyGame forwards them to the engine's log.
    engine::setLogSink([this, echo](std::string_view line) {
      if (echo) std::cerr << "log: " << line << "\n";
      // Matched by wording: if the game's messages are reworded, these texts must follow, or the
      // alarm stays silent.
      if (line.find("rebuilt from its slots") != std::string_view::npos ||
          line.find("stored as empty") != std::string_view::npos) {
        alarms_ += std::string(line) + "; ";
      }
      recent_.emplace_back(line);
      if (recent_.size() > 12) recent_.pop_front();
    });
  }
  ~Log_Watch() { engine::setLogSink({}); }
  Log_Watch(const Log_Watch&) = delete;
  Log_Watch& operator=(const Log_Watch&) = delete;

  // Empties the alarms as it returns them, so a line is charged to the one step after which it was
  // found.
  std::string takeAlarms() { return std::exchange(alarms_, {}); }
  std::string recent() const {
    std::string text;
    for (const std::string& line : recent_) text += "\n    " + line;
    return text;
  }

 private:
  std::string alarms_;
  std::deque<std::string> recent_;
};

std::string checkAfterStep(MonkeyGame& game, const Lifetime_Plan& plan, Log_Watch& log) {
  // Alarms, scene and store problems are joined into one text, and empty text means all held.
  // After the program has ended only the alarms and the store are looked at.
  std::string problem = log.takeAlarms();
  const engine::Scene* running = game.context().director.runningScene();
  if (!game.hasEnded()) problem += checkKnownScene(running);
  problem += checkStore(game.context().store.entries(), *plan.levels);
  if (!game.hasEnded()) problem += checkDecorationScene(running, game.context().store, *plan.levels);
  return problem;
}

// What the program left in its folder is what it last had in its store.
std::string checkSavedStore(const std::vector<engine::StoreEntry>& last, const std::filesystem::path& folder) {
  // A second store opened on the same file shows what was really written, so this may run only
  // after the game is destroyed.
  const engine::SettingsStore reopened(folder / engine::SettingsStore::kDefaultFileName);
  return reopened.entries() == last ? std::string{} : "the store read back after the end differs from the game's";
}

// ---- Playing ------------------------------------------------------------------------------

Lifetime_Result playLifetime(const Lifetime_Plan& plan) {
  // Seed and index together fix the generator, so start 3 of a run draws the same numbers whether
  // or not starts 0 to 2 were played before it.
  std::seed_seq seeds{plan.seed, static_cast<std::uint32_t>(plan.index)};
  std::mt19937 random(seeds);
  engine::setParticleSeed(static_cast<std::uint32_t>(random()));
  const MonkeyGameSetup setup = setupFor(plan, random);
  Lifetime_Result result;
  result.setup = describe(setup);

  // Made before the game so that lines logged during start-up are caught, and still alive when the
  // game is destroyed below.
  Log_Watch log(plan.trace);
  auto game = std::make_unique<MonkeyGame>(setup);
  MonkeyMoves moves(static_cast<std::uint32_t>(random()));
  std::deque<std::string> lastSteps;
  // Checked once before any move, so a bad state left by the previous start is reported as step 0.
  std::string problem = checkAfterStep(*game, plan, log);
  while (problem.empty() && !game->hasEnded() && game->gameSeconds() < plan.gameSeconds) {
    // Taken before the move, since the move may lead to another scene; the step counts for the
    // scene it was played on.
    const std::string scene = sceneName(game->context().director.runningScene());
    lastSteps.push_back(scene + ": " + moves.step(*game));
    if (plan.trace) std::cerr << "monkey " << plan.index << " " << game->gameSeconds() << " s " << lastSteps.back() << "\n";
    if (lastSteps.size() > 8) lastSteps.pop_front();
    ++result.steps;
    ++result.sceneSteps[scene];
    problem = checkAfterStep(*game, plan, log);
  }
  result.gameSeconds = game->gameSeconds();
  result.quit = game->hasEnded();
  // A copy, because the store goes away with the game on the next line.
  const std::vector<engine::StoreEntry> last = game->context().store.entries();
  game.reset();
  // A problem found while playing is kept; the saved file is compared only when there was none.
  if (problem.empty()) problem = checkSavedStore(last, plan.folder);
  if (!problem.empty()) {
    std::ostringstream text;
    text << "after step " << result.steps << " of start " << plan.index << " (" << result.setup << ", "
         << result.gameSeconds << " s of game time): " << problem << "\n  last steps:";
    for (const std::string& step : lastSteps) text << "\n    " << step;
    text << "\n  last log lines:" << log.recent();
    result.failure = text.str();
  }
  return result;
}

// ---- The child process and its report ------------------------------------------------------

// One field a line: "steps N", "seconds S", "quit 0|1", "setup TEXT",
// "scene COUNT NAME", and last "failure TEXT" (the rest of the report).
std::string reportOf(const Lifetime_Result& result) {
  std::ostringstream out;
  out << "steps " << result.steps << "\nseconds " << result.gameSeconds << "\nquit " << result.quit << "\nsetup "
      << result.setup << "\n";
  // The count stands before the name because names can contain a space, as in "scene 12 level 7".
  for (const auto& [scene, steps] : result.sceneSteps) out << "scene " << steps << " " << scene << "\n";
  // Must stay last: the failure text spans several lines, and the reader takes everything after
  // the word as its value.
  if (!result.failure.empty()) out << "failure " << result.failure;
  return out.str();
}

Lifetime_Result resultOf(const std::string& report) {
  Lifetime_Result result;
  std::istringstream in(report);
  std::string field;
  // An empty or cut-off report simply leaves the remaining fields at their defaults; the caller
  // then judges by the exit status.
  while (in >> field) {
    // Drops the one space after the field's name, so that text values do not begin with it.
    in.get();
    if (field == "failure") {
      result.failure.assign(std::istreambuf_iterator<char>(in), {});
      break;
    }
    std::string line;
    std::getline(in, line);
    std::istringstream value(line);
    if (field == "steps") value >> result.steps;
    if (field == "seconds") value >> result.gameSeconds;
    if (field == "quit") value >> result.quit;
    if (field == "setup") result.setup = line;
    if (field == "scene") {
      int steps = 0;
      value >> steps;
      // Drops the space between count and name: "12 level 7" gives 12 steps for "level 7", the
      // same key the child used.
      value.get();
      std::string name;
      std::getline(value, name);
      result.sceneSteps[name] = steps;
    }
  }
  return result;
}

void writeAll(int descriptor, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the text, so the loop carries on from the first byte not yet
    // sent.
    const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

std::string readAll(int descriptor) {
  std::string text;
  char buffer[4096];
  // Ends when read returns 0, which happens once every copy of the write end is closed.
  for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

Lifetime_Result failed(std::string why) {
  Lifetime_Result result;
  result.failure = std::move(why);
  return result;
}

}  // namespace

Lifetime_Result playLifetimeInChild(const Lifetime_Plan& plan) {
  int channel[2];
  if (::pipe(channel) != 0) return failed("no pipe for the child");
  const pid_t child = ::fork();
  if (child < 0) return failed("no child process");
  if (child == 0) {
    ::close(channel[0]);
    // The child leaves through exit at the end of this branch and never returns to the caller, so
    // the parent's test code does not run twice.
    const Lifetime_Result result = playLifetime(plan);
    writeAll(channel[1], reportOf(result));
    ::close(channel[1]);
    // exit, not _exit: the leak check of the sanitizer tree runs at exit.
    std::exit(result.failure.empty() ? 0 : 1);
  }
  ::close(channel[1]);
  // The parent has closed its own write end by now, otherwise this read would never end. Reading
  // comes before waitpid because a report larger than the pipe's buffer would block the child
  // while the parent waits for it.
  Lifetime_Result result = resultOf(readAll(channel[0]));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit status 1 with a failure text is an ordinary failed check and keeps its report. A non-zero
  // status without a text, or death by a signal, gets a message made here, and a signal replaces
  // even a failure already reported.
  if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && result.failure.empty())) {
    const std::string how = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                              : "signal " + std::to_string(WTERMSIG(status));
    result.failure = "start " + std::to_string(plan.index) + " ended with " + how +
                     " (a sanitizer report or a crash: see its output above; GEM_MONKEY_TRACE=1 shows the steps)";
  }
  return result;
}

}  // namespace gem::testing
