#include "shell/first_scene.hpp"

#include "engine/core/layer.hpp"

namespace gem {

// The loading screen is not part of the game yet: until it is, the game
// starts on an empty scene. Its builder replaces the body with
//   return Loading_Screen::createScene(ctx);
std::unique_ptr<engine::Scene> Create_First_Scene(const engine::Context&) { return engine::Scene::create(); }

}  // namespace gem
