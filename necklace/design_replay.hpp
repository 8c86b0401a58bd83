#pragma once
// The playback of a finished design, opened from its box on the level
// screen: the design's page without the panel, its stones flying in again
// in the order they were placed (necklace/replay_order.hpp) with the
// placement chimes, in about six seconds whatever the slot count. Once the
// last stone is in, the player may keep the picture: the necklace on its
// page as a PNG in the user's pictures folder (the writable directory when
// there is none), offered to the player through the host: the path shown on
// screen, or "Saved as a download" where the host downloads it. The back
// button and the Back key lead to the level screen. Built again for a new
// window, it goes on from the moment it had reached.
//
// Sources: design_replay.cpp (building the scene, the playback),
// design_replay_save.cpp (keeping the picture).

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/layer.hpp"
#include "necklace/level_data.hpp"
#include "shell/level_array.hpp"

namespace engine {
class Button;
class Label;
class Sprite;
struct Context;
}  // namespace engine

namespace gem {

class PanZoomLayer;

// Opens the playback of `level` through a fade once the platform has its
// files (screen_files.hpp); a level whose file is refused stays where it
// is, with a log line.
void Open_Design_Replay(const engine::Context& ctx, int level);
// Opens it again at once, `playedSeconds` into the playback: the stones
// that had left by then are in their slots, the rest fly at their times.
void Reopen_Design_Replay(const engine::Context& ctx, int level, double playedSeconds);

class Design_Replay : public engine::Layer {
 public:
  explicit Design_Replay(const engine::Context& ctx);

  // A scene holding the playback of _Diamond_Level from `playedSeconds`
  // on, or nullptr when its level file is refused.
  static std::unique_ptr<engine::Scene> createScene(const engine::Context& ctx, double playedSeconds = 0.0);

  // Draws the necklace on its page, unzoomed at the design size, into
  // Replay_Picture_Path, offers it through the host and shows where it
  // went; false (with the reason on screen) when it could not be written.
  bool Save_Picture();

  // "Gem_Atelier_Necklace_<level>.png" in the pictures folder, else in the
  // writable directory.
  std::filesystem::path Replay_Picture_Path() const;

  // The nodes and state, for tests.
  int shownLevel() const { return level_; }
  const std::vector<int>& order() const { return order_; }
  const Level_Array<engine::Sprite*, kSlotCapacity>& slotSprites() const { return slotSprites_; }
  PanZoomLayer* pageLayer() const { return pageLayer_; }
  engine::Button* backButton() const { return backButton_; }
  engine::Button* saveButton() const { return saveButton_; }
  engine::Label* savedLabel() const { return savedLabel_; }
  int landedCount() const { return landedCount_; }
  // Game time since the playback began (a playback opened again counts on
  // from where it was).
  double playedSeconds() const { return playedSeconds_; }

 protected:
  void update(double seconds) override;

 private:
  bool init();
  void buildPage();
  void buildSlots();
  void buildButtons();
  void leave();
  void scheduleFlights();
  // Seconds from now until the playback's moment `at`; 0 once it is past.
  double untilPlayed(double at) const;
  void launchStone(int slot);
  void landStone(int slot);
  void offerPicture(const std::filesystem::path& path);
  void showSaved(const std::string& text);

  const engine::Context& ctx_;
  int level_ = 0;
  int slotCount_ = 0;
  std::vector<int> order_;
  PanZoomLayer* pageLayer_ = nullptr;
  Level_Array<engine::Sprite*, kSlotCapacity> slotSprites_{};
  engine::Button* backButton_ = nullptr;
  engine::Button* saveButton_ = nullptr;
  engine::Label* savedLabel_ = nullptr;
  int landedCount_ = 0;
  double playedSeconds_ = 0.0;
  int chimeIndex_ = 1;
  // Game time since the last chime; the first landing always chimes.
  double sinceChime_ = 1.0;
};

}  // namespace gem
