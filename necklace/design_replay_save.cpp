// Keeping the picture of a played-back design: the necklace on its page,
// unzoomed at the design size, written as a PNG where the user keeps
// pictures, then offered to the player through the host (the browser makes
// it a download), with where it went (or why it failed) on screen.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "engine/services/pictures_folder.hpp"
#include "necklace/design_replay.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "shell/game_state.hpp"
#include "shell/host_bridge.hpp"
#include "shell/resource_names.hpp"

namespace gem {

namespace {

constexpr const char* kPictureNamePattern = "Gem_Atelier_Necklace_%d.png";

}  // namespace

std::filesystem::path Design_Replay::Replay_Picture_Path() const {
  const std::string name = resources::formatName(kPictureNamePattern, level_);
  const std::optional<std::filesystem::path> pictures = engine::picturesFolder();
  return pictures ? *pictures / name : ctx_.files.writablePath(name);
}

// Drawn with the root at scale 1, as the level's photo is, so the picture
// is the design area whatever the window.
bool Design_Replay::Save_Picture() {
  const engine::Size design = ctx_.director.visibleSize();
  std::unique_ptr<engine::RenderTexture> picture = engine::RenderTexture::create(
      ctx_.platform.renderer(), static_cast<int>(design.width), static_cast<int>(design.height));
  if (picture == nullptr) {
    showSaved("The picture could not be drawn");
    return false;
  }
  setScale(1.0f);
  picture->capture(*pageLayer(), picture->areaToTarget(design));
  setScaleX(Max_ScaleX);
  setScaleY(Max_ScaleY);
  const std::filesystem::path path = Replay_Picture_Path();
  const engine::FileWriteResult written = picture->saveToFile(path);
  if (!written.ok) {
    engine::logf("Design_Replay: %s", written.error.c_str());
    showSaved("The picture could not be saved");
    return false;
  }
  engine::logf("Design_Replay: picture of level %d saved to %s", level_, path.string().c_str());
  offerPicture(path);
  return true;
}

// A host without the call leaves the picture where it was written, as the
// desktop's does, so the player is shown that file.
void Design_Replay::offerPicture(const std::filesystem::path& path) {
  const std::optional<bool> handedOn = BridgeClass::Offer_Saved_Picture(path.string());
  if (!handedOn) engine::log("Design_Replay: the host cannot offer pictures; the picture stays in its file");
  showSaved(handedOn.value_or(false) ? "Saved as a download" : "Saved to " + path.string());
}

}  // namespace gem
