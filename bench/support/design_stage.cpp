/*
 * Sets up a headless game and brings one design's decoration screen up in it for measuring.
 * Progress goes into the store first through saveProgress, then open selects the level, runs a
 * frame and hands back the scene. The level and its slot tables pass through globals, so two
 * stages alive at once would share them.
 */
#include "bench/support/design_stage.hpp"

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/services/settings_store.hpp"
#include "shell/scene_links.hpp"
#include "necklace/level_data.hpp"
#include "necklace/stone_pictures.hpp"
#include "game/game_scenes.hpp"
#include "shell/game_state.hpp"
#include "shell/level_array.hpp"
#include "shell/screen_fit.hpp"
#include "shell/stored_keys.hpp"

namespace gem::bench {

DesignStage::DesignStage(const std::string& renderDriver, const std::filesystem::path& writableDirectory)
    : game_({.writableDirectory = writableDirectory}, renderDriver) {
  // These flags are globals, so values left by an earlier stage would otherwise carry over.
  First_Hint = true;
  PopupOpen = false;
  Start_Move = false;
  _isHolding = false;
  Apply_Screen_Fit(kDesignSize);
  Link_Game_Scenes();
}

DesignStage::~DesignStage() {
  // Runs before game_ is destroyed, so both pointers are already null during its teardown.
  DM_STN = nullptr;
  DM_Hand = nullptr;
}

int DesignStage::levelWithMostSlots() const {
  int best = 1;
  int mostSlots = 0;
  for (int level = 1; level <= stone_pictures::kLevelCount; ++level) {
    const int slots = Total_Diamond_return(context().files, level);
    // Strictly greater: on a tie the lowest level wins.
    if (slots > mostSlots) {
      mostSlots = slots;
      best = level;
    }
  }
  return best;
}

void DesignStage::saveProgress(int level, const std::function<bool(int slot)>& filled) {
  engine::SettingsStore& store = game_.store();
  Plist_Data_Fetch(context().files, level);
  Level_Array<int, kKindCapacity> perKind;
  int total = 0;
  for (int slot = 1; slot <= _Total_Diamond; ++slot) {
    const bool on = filled(slot);
    store.setInt(keys::Diamond_Enable(level, slot), on ? 1 : -1);
    // Slots of kinds 2, 2, 5 with the first and last filled give counters 1 and 1, total 2.
    perKind[_Diamond_Shape_Change[slot]] += on ? 1 : 0;
    total += on ? 1 : 0;
  }
  for (int kind = 1; kind <= _Total_Diamond_Shape; ++kind) {
    store.setInt(keys::Shape_Counter(level, kind), perKind[kind]);
  }
  store.setInt(keys::View_Done_Counter(level), total);
  store.setBool(keys::FirstTime_Level_Open(level), true);
  store.flush();
}

Diamond_Move* DesignStage::open(int level) {
  Selected_Level = level;
  _Diamond_Level = level;
  Open_Necklace_Scene(context(), 0.0);
  game_.frames(1);
  return running();
}

Diamond_Move* DesignStage::running() {
  engine::Scene* scene = game_.director().runningScene();
  if (scene == nullptr || scene->children().empty()) return nullptr;
  // Null too when the first child is another type.
  return dynamic_cast<Diamond_Move*>(scene->children().front().get());
}

}  // namespace gem::bench
