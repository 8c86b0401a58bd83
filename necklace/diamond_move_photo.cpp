// The completion of a necklace and its photo. Sections: the finished level
// (celebration, panel leaving, hand-over to the level-complete popup); the
// photo watcher; taking the photo.
//
// The photo is the design alone — border, filled stones, their sparkles and
// bursts — on a transparent background, drawn unzoomed at the design size
// and saved as "Nacklace_Photo_%d.png" in the writable directory, with its
// thumbnail for the level screen (necklace/level_photo_thumbnail.hpp). The
// watcher runs from the moment the panel has moved in, so a level left
// unfinished through the settings overlay is photographed as far as it
// got. A finished level opened again (no panel) keeps its photo; one that
// has none, as when the game was killed while writing it, is photographed
// as it opens, or the level screen would show it finished over its bare
// outline for good.
#include <filesystem>
#include <string>

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/sprite.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "menus/setting_panel.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/level_photo.hpp"
#include "necklace/level_photo_thumbnail.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"
#include "shell/host_bridge.hpp"
#include "shell/resource_names.hpp"

namespace gem {

namespace {

constexpr const char* kCompletedScreenName = "Diamond_Jwellery_Completed";
constexpr double kBorderFadeSeconds = 0.1;
constexpr engine::Vec2 kCelebrationPosition{320.0f, 568.0f};
constexpr float kCelebrationDelay = 0.2f;
constexpr int kCelebrationZOrder = 1;
constexpr engine::Vec2 kPanelDrop{0.0f, -500.0f};
constexpr double kPanelDropSeconds = 0.5;

}  // namespace

// ---- The finished level -----------------------------------------------------------

// Filling stays stopped (_isHolding is still set from the finished kind).
void Diamond_Move::Level_Finished() {
  engine::logf("Diamond_Move: level %d finished", level_);
  BridgeClass::Screen_Name(kCompletedScreenName);
  if (level_ != kLevelWithLastingBorder) borderSprite_->runAction(engine::fadeOut(kBorderFadeSeconds));
  showWholeDesign();
  DM_STN->Hide_All_Btn();
  Particle(ctx_, this, kCelebrationPosition, kCelebrationDelay, kCelebrationZOrder);
  ctx_.audio.playEffect(std::string(resources::Tool_Exit));
  panelSprite_->runAction(engine::sequence(engine::backIn(engine::moveBy(kPanelDropSeconds, kPanelDrop)),
                                           engine::call([this] { panelScroll_->setVisible(false); }), engine::hide()));
  DM_STN->Level_Complete_Call();
}

// Back to the unzoomed view, through the layer's clamping operations.
void Diamond_Move::showWholeDesign() {
  panZoomLayer_->stopAllActions();
  panZoomLayer_->setScale(1.0f);
  panZoomLayer_->moveClamped({0.0f, 0.0f});
}

// ---- The photo watcher --------------------------------------------------------------

// Every frame until it has acted once: timers run before actions in a
// frame, so a request made by the last stone's actions is served at the
// start of the next frame, before the border's fade has moved.
void Diamond_Move::Photo_Save_Schedule() {
  scheduleEveryFrame(kPhotoTimer, [this](double) {
    if (!Apply_Photo) return;
    Photo_Click();
    Apply_Photo = false;
    unschedule(kPhotoTimer);
  });
}

// In the scene's first frame, once it runs.
void Diamond_Move::photographIfMissing() {
  if (filledCount_ != slotCount() || engine::FileSystem::exists(Level_Photo_Path(ctx_, level_))) return;
  engine::logf("Diamond_Move: level %d is finished but has no photo; taking it now", level_);
  scheduleOnce(kPhotoTimer, 0.0, [this](double) { Photo_Click(); });
}

// ---- Taking the photo ------------------------------------------------------------------

// The file is replaced in one step (the old photo stays whole until the
// new one is in place), so nothing is deleted beforehand: a failed save
// keeps the earlier photo for the level screen.
void Diamond_Move::Photo_Click() {
  ctx_.textures.removeUnused();
  setScale(1.0f);
  showWholeDesign();
  const engine::Size design = ctx_.director.visibleSize();
  std::unique_ptr<engine::RenderTexture> photo = engine::RenderTexture::create(
      ctx_.platform.renderer(), static_cast<int>(design.width), static_cast<int>(design.height));
  if (photo != nullptr) {
    setPageShown(false);
    photo->capture(*panZoomLayer_, photo->areaToTarget(design));
    setPageShown(true);
  }
  setScaleX(Max_ScaleX);
  setScaleY(Max_ScaleY);
  if (photo == nullptr) {
    engine::logf("Diamond_Move: no photo of level %d (no render target)", level_);
    return;
  }
  Save_Level_Photo(ctx_, level_, photo->readPixels());
}

// The blank back and the page are left out of the photo and the kind
// overlays made clear; overlays that were hidden stay hidden.
void Diamond_Move::setPageShown(bool shown) {
  blankBackSprite_->setVisible(shown);
  pageSprite_->setVisible(shown);
  for (int kind = 1; kind <= kindCount(); ++kind) {
    kindOverlays_[kind]->setOpacity(shown ? 255 : 0);
  }
}

}  // namespace gem
