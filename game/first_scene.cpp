#include "game/first_scene.hpp"

#include "engine/core/layer.hpp"
#include "menus/loading_screen.hpp"

namespace gem {

std::unique_ptr<engine::Scene> Create_First_Scene(const engine::Context& ctx) {
  return Loading_Screen::createScene(ctx);
}

}  // namespace gem
