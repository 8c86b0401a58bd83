#pragma once
// The whole game without a window, for the decoration screen's benchmarks:
// the behaviour tests' headless game (generated resources, a fresh store),
// the 640 x 1136 screen fit, the scene links, and the levels' saved
// progress prepared before a design is opened.

#include <filesystem>
#include <functional>
#include <string>

#include "necklace/diamond_move.hpp"
#include "tests/support/headless_game.hpp"

namespace gem::bench {

class DesignStage {
 public:
  // `renderDriver`: as HeadlessGame's (empty: the software renderer).
  // `writableDirectory`: as HeadlessGame's (empty: a fresh folder, removed
  // at the end; a folder given here is kept for a program run after).
  explicit DesignStage(const std::string& renderDriver = {}, const std::filesystem::path& writableDirectory = {});
  ~DesignStage();
  DesignStage(const DesignStage&) = delete;
  DesignStage& operator=(const DesignStage&) = delete;

  testing::HeadlessGame& game() { return game_; }
  const engine::Context& context() const { return game_.context(); }

  // The level whose file holds the most slots (the first of equals).
  int levelWithMostSlots() const;

  // Loads `level` into the level arrays and saves it as opened before,
  // every slot filled for which `filled(slot)` holds, with counts that
  // agree with the slots.
  void saveProgress(int level, const std::function<bool(int slot)>& filled);

  // Opens `level` through the game's scene link (no tutorial) and runs its
  // first frame; nullptr when the scene did not open.
  Diamond_Move* open(int level);
  Diamond_Move* running();

 private:
  testing::HeadlessGame game_;
};

}  // namespace gem::bench
