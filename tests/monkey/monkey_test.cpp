// The monkey: seeded random taps, drags, pinches, Back presses and moments
// in the background over every scene, start after start of the program in
// one folder, checking after every step that a known scene runs and that
// the store's counts agree with its slots (game_invariants.hpp).
//
// The test command plays a short run. A long one, by hand:
//   GEM_MONKEY_SECONDS=1800 GEM_MONKEY_SEED=7 build/asan/tests/monkey/monkey_tests
// (game seconds, and the seed; a failure names the seed, the start and the
// last steps, and the same seed plays the same run again). GEM_MONKEY_TRACE=1
// prints every step and the game's log lines.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "engine/services/file_system.hpp"
#include "shell/stored_keys.hpp"
#include "tests/support/temporary_folder.hpp"
#include "tests/monkey/monkey_lifetime.hpp"
#include "tests/support/test_environment.hpp"

namespace gem::testing {
namespace {

// Three minutes of play: into six levels and out of the program once, so
// the next start runs on what the first one left.
constexpr double kShortRunSeconds = 180.0;
constexpr std::uint32_t kDefaultSeed = 8;

double environmentNumber(const char* name, double fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtod(text, nullptr) : fallback;
}

// Decoration scenes are named "level N".
bool isDecorationScene(const std::string& scene) {
  return scene.size() > 6 && scene.starts_with("level ") && std::isdigit(static_cast<unsigned char>(scene[6]));
}

TEST(Monkey, EveryStepLeavesAKnownSceneAndAStoreWhoseCountsAgreeWithItsSlots) {
  const double budget = environmentNumber("GEM_MONKEY_SECONDS", kShortRunSeconds);
  const auto seed = static_cast<std::uint32_t>(environmentNumber("GEM_MONKEY_SEED", kDefaultSeed));
  const bool trace = environmentNumber("GEM_MONKEY_TRACE", 0) != 0;
  TemporaryFolder folder;
  const std::vector<Level_Layout> levels = readLevelLayouts(engine::FileSystem({resourceDir()}, folder.path()));
  ASSERT_EQ(levels.size(), 48u);

  double played = 0;
  int steps = 0;
  int quits = 0;
  std::map<std::string, int> sceneSteps;
  std::set<std::string> levelsOpened;
  int start = 0;
  for (; played < budget; ++start) {
    const Lifetime_Result result = playLifetimeInChild({seed, start, budget - played, folder.path(), &levels, trace});
    ASSERT_TRUE(result.failure.empty()) << "seed " << seed << ": " << result.failure;
    played += result.gameSeconds;
    steps += result.steps;
    quits += result.quit ? 1 : 0;
    for (const auto& [scene, count] : result.sceneSteps) {
      sceneSteps[isDecorationScene(scene) ? "decoration scene" : scene] += count;
      if (isDecorationScene(scene)) levelsOpened.insert(scene);
    }
    ASSERT_GT(result.gameSeconds, 0.0) << "start " << start << " played no time";
  }

  std::cout << "monkey: seed " << seed << ", " << played << " s of game time, " << steps << " steps, " << start
            << " starts (" << quits << " quit through the menu), " << levelsOpened.size() << " levels opened;";
  for (const auto& [scene, count] : sceneSteps) std::cout << " " << scene << " " << count;
  std::cout << "\n";

  // The run got everywhere: past the loading screen and the menu into the
  // levels, where stones were placed.
  for (const char* scene : {"loading screen", "main menu", "level screen", "decoration scene"}) {
    EXPECT_GT(sceneSteps[scene], 0) << scene;
  }
  engine::SettingsStore store(folder / engine::SettingsStore::kDefaultFileName);
  int filled = 0;
  int finished = 0;
  for (int level = 1; level <= static_cast<int>(levels.size()); ++level) {
    const int stones = store.getInt(keys::View_Done_Counter(level));
    filled += stones;
    finished += stones == static_cast<int>(levels[static_cast<std::size_t>(level - 1)].slotKinds.size()) ? 1 : 0;
  }
  std::cout << "monkey: " << filled << " stones stored at the end, " << finished << " levels finished\n";
  EXPECT_GT(filled, 0);
}

}  // namespace
}  // namespace gem::testing
