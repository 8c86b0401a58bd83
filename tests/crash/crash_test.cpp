// crash_test: plays scripted games in the real program, kills it with
// SIGKILL at random moments, and checks after every kill that the next
// start finds everything the program had saved:
// - the settings store opens as it was (not moved aside as damaged), and
//   holds every write whose flush had returned (store_replay.hpp); it is
//   opened from a copy, so that the next start meets what the kill left;
// - the next start plays at the volumes the stored sound and music
//   switches call for (sound_check.hpp);
// - in every level played, the kind counts and the level count agree with
//   the saved slots once the level has been opened again;
// - every necklace photo is absent or a complete, decodable picture, and a
//   finished level has one once it has been opened again;
// - a temporary file a kill left is gone after the next start;
// - the first-run defaults are all there once their gate is.
//
//   crash_test --program P --resources R [--kills N] [--seed S] [--work DIR]
//
// Prints one summary line; exits 0 when every check held.
//
// Sections: options; one game and its checks; the run.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "shell/stored_keys.hpp"
#include "tests/crash/data_folder_check.hpp"
#include "tests/crash/first_run_check.hpp"
#include "tests/crash/level_layout.hpp"
#include "tests/crash/program_run.hpp"
#include "tests/crash/scenario_script.hpp"
#include "tests/crash/sound_check.hpp"
#include "tests/crash/store_replay.hpp"
#include "tests/support/temporary_folder.hpp"

namespace gem::crash {
namespace {
namespace fs = std::filesystem;

// ---- Options --------------------------------------------------------------------

struct Options {
  fs::path program;
  fs::path resources;
  fs::path work;  // empty: a new temporary folder, removed when every check held
  int kills = 50;
  unsigned seed = 1;
};

// About the time from a design's last stone to its photo in place: the
// photo is taken in the next frame, then encoded and written (some 13 ms
// for the largest design on a desktop machine).
constexpr double kPhotoSeconds = 0.02;

// A whole decimal number, or nullopt.
std::optional<long> numberIn(const std::string& text) {
  long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  for (int at = 1; at + 1 < argc; at += 2) {
    const std::string name = argv[at];
    const std::string value = argv[at + 1];
    if (name == "--program") {
      options.program = value;
    } else if (name == "--resources") {
      options.resources = value;
    } else if (name == "--work" && value.find_first_of(" \t\n") == std::string::npos) {
      options.work = fs::absolute(value);  // the QA scripts name files in it
    } else if (const auto number = numberIn(value); name == "--kills" && number && *number <= 1'000'000) {
      options.kills = static_cast<int>(*number);
    } else if (name == "--seed" && number && *number >= 0 && *number <= 0xffffffffL) {
      options.seed = static_cast<unsigned>(*number);
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0 || options.program.empty() || options.resources.empty() || options.kills < 1) return std::nullopt;
  return options;
}

// ---- One game and its checks ----------------------------------------------------------

// What the run has done so far.
struct Tally {
  int kills = 0;
  int finishedRuns = 0;  // games that ended before their kill
  int openingsChecked = 0;
  int failures = 0;
  int installations = 1;
  int leftovers = 0;  // temporary files left by kills, to be removed by the next start
  int photosChecked = 0;
  int photoKills = 0;  // kills at the photo of a design just finished
};

class CrashRun {
 public:
  CrashRun(const Options& options, fs::path work)
      : options_(options), work_(std::move(work)), random_(options.seed),
        resources_({options.resources}, work_) {
    for (int level = 1; level <= 48; ++level) {
      auto layout = loadLevelLayout(resources_, level);
      if (layout) layouts_.emplace(level, std::move(*layout));
    }
    startInstallation();
  }

  bool hasLevels() const { return layouts_.contains(1); }
  const Tally& tally() const { return tally_; }
  std::size_t flushedPlacements() const { return flushedPlacements_ + replay_.flushedPlacements(); }

  void playOneGame() {
    // Now and then a new installation, so that kills also fall among the
    // first start's writes.
    const std::optional<int> level = nextLevel();
    if (!level || std::bernoulli_distribution(0.1)(random_)) {
      startInstallation();
      return;
    }
    Scenario scenario = static_cast<Scenario>(std::uniform_int_distribution<int>(0, kScenarioCount - 1)(random_));
    if (scenario == Scenario::FromTheLoadingScreen && *level != 1) scenario = Scenario::HandPlacement;
    const LevelLayout& layout = layouts_.at(*level);
    gem::testing::writeText(work_ / "game.qa", scenarioScript(scenario, layout, store_, random_, startLog()));
    const int opened = scenario == Scenario::FromTheLoadingScreen ? 0 : *level;
    const std::vector<std::string> arguments = programArguments(work_ / "game.qa", opened);
    RunSize& size = lastFullRun_[scenario];
    const KillMoment kill = killMoment(size, scenario, layout);
    const ProgramEnd end = run(arguments, kill, *level);
    describe_ = std::string(scenarioName(scenario)) + " in level " + std::to_string(*level) + ", " +
                (end.killed ? "killed after " + std::to_string(end.seconds) + " s" : "not killed");
    if (end.killed) {
      ++tally_.kills;
      if (kill.recordText || kill.temporaryFileIn) ++tally_.photoKills;
      pendingLevels_.insert(*level);
    } else {
      ++tally_.finishedRuns;
      size = {end.seconds, end.recordBytes};
      if (end.exitCode != 0) problems_.push_back("the program exited with " + std::to_string(end.exitCode));
    }
    if (replay_.watchedState()) checkOpening(layout, *replay_.watchedState());
    report();
  }

  void finish() { openPendingLevels(); }

  // Every level whose opening has not been seen since its last kill, and
  // every finished level without its photo, is opened once more.
  void openPendingLevels() {
    std::set<int> levels = pendingLevels_;
    levels.insert(photoOwed_.begin(), photoOwed_.end());
    for (const int level : levels) openLevelAgain(level);
    report();
  }

 private:
  // The last run of a scenario that was not killed: the next one is much
  // like it.
  struct RunSize {
    double seconds = 2.0;
    std::uintmax_t recordBytes = 0;
  };

  // Half the kills at a random time of the run, half at a random point of
  // its store record, so that many fall among the store's writes. Half the
  // games that finish a design are killed instead at its photo, where
  // neither of those falls: within a few milliseconds of the last stone's
  // flush, while the photo is taken, or as its file is written.
  KillMoment killMoment(const RunSize& size, Scenario scenario, const LevelLayout& layout) {
    KillMoment moment;
    const int photoKill = scenario == Scenario::FinishDesign ? std::uniform_int_distribution<int>(0, 3)(random_) : 0;
    if (photoKill == 1) {
      moment.recordText = "set " + std::to_string(layout.slots()) + " " + keys::View_Done_Counter(layout.level) +
                          "\nflushed\n";
      moment.secondsAfterText = std::uniform_real_distribution<double>(0.0, kPhotoSeconds)(random_);
    } else if (photoKill == 2) {
      moment.temporaryFileIn = data_;
    } else if (size.recordBytes > 0 && std::bernoulli_distribution(0.5)(random_)) {
      moment.recordBytes = std::uniform_int_distribution<std::uintmax_t>(1, size.recordBytes)(random_);
    } else {
      moment.seconds = std::uniform_real_distribution<double>(0.0, size.seconds)(random_);
    }
    return moment;
  }

  // Headless on our resources and data folder, playing `script`, with
  // `level` opened at start unless it is 0.
  std::vector<std::string> programArguments(const fs::path& script, int level) const {
    std::vector<std::string> arguments = {"--headless", "--resources", options_.resources.string(), "--data-dir",
                                          data_.string(), "--script", script.string()};
    if (level != 0) arguments.insert(arguments.end(), {"--open-level", std::to_string(level)});
    return arguments;
  }

  fs::path startLog() const { return work_ / "start-log.jsonl"; }

  ProgramEnd run(const std::vector<std::string>& arguments, const std::optional<KillMoment>& kill, int level) {
    const fs::path record = work_ / "store-record.txt";
    fs::remove(record);
    fs::remove(startLog());
    const std::set<std::string> leftBefore = temporaryFiles(data_);
    replay_.watchFlushOf(keys::FirstTime_Level_Open(level));
    const ProgramEnd end = runProgram({options_.program, arguments, record, work_ / "program-output.txt"}, kill);
    if (!replay_.apply(gem::testing::readText(record))) problems_.push_back("the store record has a line that is no record line");
    if (fs::exists(startLog())) add(switchProblems(gem::testing::readText(startLog()), store_));
    const StoreState found = readStore(data_, work_ / "store-copy", problems_);
    add(replay_.problems(found));
    PhotoCheck photos = checkPhotos(data_);
    tally_.photosChecked += photos.photos;
    add(std::move(photos.problems));
    add(firstRunProblems(found));
    checkLeftovers(leftBefore, end);
    checkFinishedPhoto(level, found, end);
    replay_.startFrom(found);
    store_ = found;
    return end;
  }

  void add(std::vector<std::string> problems) {
    for (std::string& problem : problems) problems_.push_back(std::move(problem));
  }

  void checkLeftovers(const std::set<std::string>& before, const ProgramEnd& end) {
    const std::set<std::string> after = temporaryFiles(data_);
    if (end.killed) {
      tally_.leftovers += static_cast<int>(std::ranges::count_if(after, [&](const std::string& name) {
        return !before.contains(name);
      }));
    }
    add(leftoverProblems(before, after, replay_.watchedState().has_value(), !end.killed));
  }

  // A finished level must have its photo once a run that opened it has
  // ended on its own; until then it is owed, and opened again.
  void checkFinishedPhoto(int level, const StoreState& found, const ProgramEnd& end) {
    const LevelLayout& layout = layouts_.at(level);
    if (filledByKind(layout, found)[0] < layout.slots() || hasPhoto(data_, level)) {
      photoOwed_.erase(level);
    } else if (end.killed) {
      photoOwed_.insert(level);
    } else {
      problems_.push_back("level " + std::to_string(level) + " is finished but has no photo");
    }
  }

  // What the store held once the opening had rebuilt the counts.
  void checkOpening(const LevelLayout& layout, const StoreState& opened) {
    ++tally_.openingsChecked;
    pendingLevels_.erase(layout.level);
    for (std::string& problem : countProblems(layout, opened)) problems_.push_back(std::move(problem));
  }

  void openLevelAgain(int level) {
    gem::testing::writeText(work_ / "open.qa", openAndQuitScript(startLog()));
    describe_ = "opening level " + std::to_string(level) + " again";
    const ProgramEnd end = run(programArguments(work_ / "open.qa", level), std::nullopt, level);
    if (end.exitCode != 0) problems_.push_back("the program exited with " + std::to_string(end.exitCode));
    if (!replay_.watchedState()) problems_.push_back("the level did not open");
    else checkOpening(layouts_.at(level), *replay_.watchedState());
  }

  // The level played last while it has empty slots, else another one that
  // has; nullopt when every level is full.
  std::optional<int> nextLevel() {
    if (lastLevel_ && hasEmptySlots(*lastLevel_)) return lastLevel_;
    openPendingLevels();
    std::vector<int> open;
    for (const auto& [level, layout] : layouts_) {
      if (hasEmptySlots(level)) open.push_back(level);
    }
    if (open.empty()) return std::nullopt;
    lastLevel_ = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random_)];
    return lastLevel_;
  }

  bool hasEmptySlots(int level) const {
    const LevelLayout& layout = layouts_.at(level);
    return filledByKind(layout, store_)[0] < layout.slots();
  }

  // A fresh writable folder, as on a new installation.
  void startInstallation() {
    openPendingLevels();
    if (!data_.empty()) {
      ++tally_.installations;
      fs::remove_all(data_);
    }
    data_ = work_ / ("data-" + std::to_string(tally_.installations));
    fs::create_directories(data_);
    flushedPlacements_ += replay_.flushedPlacements();
    replay_ = StoreReplay();
    store_.clear();
    lastLevel_.reset();
  }

  // Prints what went wrong in the last game; a failed folder is kept and
  // the games go on in a new one, so one fault is reported once.
  void report() {
    if (problems_.empty()) return;
    ++tally_.failures;
    const fs::path kept = work_ / ("failed-" + std::to_string(tally_.failures));
    std::cout << "FAILED (" << describe_ << ", data in " << kept.string() << "):\n";
    constexpr std::size_t shown = 6;
    for (std::size_t at = 0; at < problems_.size() && at < shown; ++at) std::cout << "  " << problems_[at] << '\n';
    if (problems_.size() > shown) std::cout << "  and " << problems_.size() - shown << " more\n";
    problems_.clear();
    fs::rename(data_, kept);
    fs::create_directories(data_);
    pendingLevels_.clear();
    photoOwed_.clear();
    flushedPlacements_ += replay_.flushedPlacements();
    replay_ = StoreReplay();
    store_.clear();
  }

  const Options& options_;
  fs::path work_;
  std::mt19937 random_;
  engine::FileSystem resources_;
  std::map<int, LevelLayout> layouts_;
  fs::path data_;
  StoreReplay replay_;
  StoreState store_;  // as found after the last run
  std::map<Scenario, RunSize> lastFullRun_;
  std::optional<int> lastLevel_;
  std::set<int> pendingLevels_;
  std::set<int> photoOwed_;  // finished levels that a kill left without their photo
  std::vector<std::string> problems_;
  std::string describe_;
  std::size_t flushedPlacements_ = 0;  // of earlier installations
  Tally tally_;
};

// ---- The run ----------------------------------------------------------------------------

fs::path newWorkFolder() {
  std::string pattern = (fs::temp_directory_path() / "gem-crash-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

int run(const Options& options) {
  const auto started = std::chrono::steady_clock::now();
  const bool temporary = options.work.empty();
  const fs::path work = temporary ? newWorkFolder() : options.work;
  fs::create_directories(work);
  engine::setLogSink([](std::string_view) {});  // the store's own notes would drown the summary
  CrashRun crashRun(options, work);
  if (!crashRun.hasLevels()) {
    std::cout << "crash test: no level files in " << options.resources.string() << '\n';
    if (temporary) fs::remove_all(work);
    return EXIT_FAILURE;
  }
  while (crashRun.tally().kills < options.kills) crashRun.playOneGame();
  crashRun.finish();
  const Tally& tally = crashRun.tally();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "crash test: " << tally.kills << " kills (seed " << options.seed << "), " << tally.finishedRuns
            << " games not killed, " << crashRun.flushedPlacements() << " flushed placements, "
            << tally.openingsChecked << " level openings checked, " << tally.photosChecked << " photos checked, "
            << tally.photoKills << " kills at photos, " << tally.installations << " installations, "
            << tally.leftovers << " temporary files left by kills, " << tally.failures << " failures, " << seconds
            << " s\n";
  if (temporary && tally.failures == 0) fs::remove_all(work);
  return tally.failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace gem::crash

int main(int argc, char** argv) {
  const auto options = gem::crash::parseOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: crash_test --program P --resources R [--kills N] [--seed S] [--work DIR]\n"
                 "  (DIR without blanks)\n";
    return 2;
  }
  return gem::crash::run(*options);
}
