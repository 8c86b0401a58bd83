#pragma once
// A headless game that opens the decoration scene of a design through the
// game's own scene link, with the level's saved progress prepared in the
// store beforehand.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "engine/services/settings_store.hpp"
#include "shell/scene_links.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "necklace/stone_table.hpp"
#include "game/game_scenes.hpp"
#include "shell/game_state.hpp"
#include "shell/level_array.hpp"
#include "shell/screen_fit.hpp"
#include "shell/stored_keys.hpp"
#include "tests/support/headless_game.hpp"

namespace gem::testing {

class DecorationTest : public ::testing::Test {
 protected:
  // Time from opening until the entry animation has brought the panel in
  // and made the sparkles (a later opening in the run: no tutorial).
  static constexpr double kEntrySeconds = 0.5 + 1.5 + 0.5 + 0.7;
  // Time after opening (no tutorial) until input is on and the entry is over.
  static constexpr double kPlayableSeconds = 5.1;

  void SetUp() override {
    Link_Game_Scenes();
    Level_Screen_Opener = nullptr;
    Main_Menu_Opener = nullptr;
    start({});
  }

  // The game goes first: its scenes still hold the globals' pointers.
  void TearDown() override { game_.reset(); }

  // A new game on a window of the given size, keeping the store's folder
  // when `options` names one.
  void start(HeadlessGame::Options options) {
    game_.reset();
    Apply_Screen_Fit({static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
    game_ = std::make_unique<HeadlessGame>(std::move(options));
  }

  HeadlessGame& game() { return *game_; }
  engine::SettingsStore& store() { return game_->store(); }

  // Loads `level` into the level arrays without opening it, to prepare its
  // saved progress.
  void loadLevel(int level) {
    _Diamond_Level = level;
    ASSERT_EQ(Diamond_Value_Show(game_->context().files), Level_Load::Loaded);
  }

  // Saves the level as opened before with the slots for which `filled` is
  // true, and counts that agree with them.
  void saveProgress(int level, const std::function<bool(int slot)>& filled) {
    loadLevel(level);
    Level_Array<int, kKindCapacity> perKind;
    int total = 0;
    for (int slot = 1; slot <= _Total_Diamond; ++slot) {
      const bool on = filled(slot);
      store().setInt(keys::Diamond_Enable(level, slot), on ? 1 : -1);
      if (on) {
        ++perKind[_Diamond_Shape_Change[slot]];
        ++total;
      }
    }
    for (int kind = 1; kind <= _Total_Diamond_Shape; ++kind) {
      store().setInt(keys::Shape_Counter(level, kind), perKind[kind]);
    }
    store().setInt(keys::View_Done_Counter(level), total);
    store().setBool(keys::FirstTime_Level_Open(level), true);
    store().flush();
  }

  int kindOf(int slot) const { return _Diamond_Shape_Change[slot]; }

  // Opens `level` as the level screen would and runs the first frame.
  Diamond_Move* open(int level) {
    Selected_Level = level;
    _Diamond_Level = level;
    Open_Necklace_Scene(game_->context(), 0.0);
    game_->frames(1);
    return scene();
  }

  // Opens `level` as a later opening in the run (no tutorial) and waits
  // until input is on and the entry is over.
  Diamond_Move* play(int level) {
    First_Hint = true;
    Diamond_Move* dm = open(level);
    if (dm != nullptr) game_->advance(kPlayableSeconds);
    return dm;
  }

  static engine::Sprite* slot(Diamond_Move* dm, int i) { return dm->slotSprites()[i]; }

  // Where a slot's centre is on the screen, in design points.
  static engine::Vec2 onScreen(Diamond_Move* dm, int i) {
    return dm->panZoomLayer()->convertToWorldSpace(slot(dm, i)->position());
  }

  Diamond_Move* scene() {
    engine::Scene* running = game_->director().runningScene();
    if (running == nullptr || running->children().empty()) return nullptr;
    return dynamic_cast<Diamond_Move*>(running->children().front().get());
  }

 private:
  std::unique_ptr<HeadlessGame> game_;
};

}  // namespace gem::testing
