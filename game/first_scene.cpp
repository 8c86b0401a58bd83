/*
 * Builds the loading screen's scene and recognises it again by finding a Loading_Screen among a
 * scene's direct children, so the two functions must change together.
 */
#include "game/first_scene.hpp"

#include <algorithm>

#include "engine/core/layer.hpp"
#include "menus/loading_screen.hpp"

namespace gem {

std::unique_ptr<engine::Scene> Create_First_Scene(const engine::Context& ctx) {
  return Loading_Screen::createScene(ctx);
}

bool Is_First_Scene(const engine::Scene* scene) {
  if (scene == nullptr) return false;
  const auto& layers = scene->children();
  return std::any_of(layers.begin(), layers.end(), [](const std::unique_ptr<engine::Node>& layer) {
    return dynamic_cast<const Loading_Screen*>(layer.get()) != nullptr;
  });
}

}  // namespace gem
