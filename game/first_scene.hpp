#pragma once
// The scene start-up runs first, without a transition. The one place that
// names it, so the loading screen plugs in here and nowhere else.

#include <memory>

#include "engine/core/context.hpp"

namespace engine {
class Scene;
}

namespace gem {

std::unique_ptr<engine::Scene> Create_First_Scene(const engine::Context& ctx);
// Whether `scene` (null: none) is the one Create_First_Scene makes.
bool Is_First_Scene(const engine::Scene* scene);

}  // namespace gem
