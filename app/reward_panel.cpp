#include "app/reward_panel.hpp"

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"

namespace gem::app {
namespace {

constexpr engine::Color4B shadeColour{0, 0, 0, 160};
constexpr engine::Color4B panelColour{58, 36, 84, 240};
constexpr engine::Size panelSize{480.0f, 180.0f};

}  // namespace

void RewardPanel::show(std::string_view text) {
  engine::Director& director = ctx_.director;
  const engine::Size screen = director.visibleSize();
  auto shade = engine::ColorLayer::create(shadeColour, screen);
  shade->setName(overlayName);
  auto panel = engine::ColorLayer::create(panelColour, panelSize);
  panel->setName(std::string(text));
  panel->setPosition({(screen.width - panelSize.width) / 2, (screen.height - panelSize.height) / 2});
  // The caption (an engine::Label of `text` in the game's font, centred on
  // the panel) joins here once the engine has text labels.
  shade->addChild(std::move(panel));
  director.setOverlay(std::move(shade));
}

void RewardPanel::hide() { ctx_.director.setOverlay(nullptr); }

}  // namespace gem::app
