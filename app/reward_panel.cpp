#include "app/reward_panel.hpp"

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/widgets/label.hpp"
#include "shell/notice_layer.hpp"
#include "shell/resource_names.hpp"

namespace gem::app {
namespace {

constexpr engine::Color4B shadeColour{0, 0, 0, 160};
constexpr engine::Color4B panelColour{58, 36, 84, 240};
constexpr engine::Size panelSize{480.0f, 180.0f};
constexpr int captionPointSize = 30;

}  // namespace

void RewardPanel::show(std::string_view text) {
  engine::Director& director = ctx_.director;
  const engine::Size screen = director.visibleSize();
  auto shade = engine::ColorLayer::create(shadeColour, screen);
  shade->setName(overlayName);
  auto panel = engine::ColorLayer::create(panelColour, panelSize);
  panel->setPosition({(screen.width - panelSize.width) / 2, (screen.height - panelSize.height) / 2});
  auto caption = engine::Label::create(ctx_, std::string(text), std::string(resources::IMPACT), captionPointSize);
  caption->setPosition({panelSize.width / 2, panelSize.height / 2});
  panel->addChild(std::move(caption));
  shade->addChild(std::move(panel));
  Show_Notice(ctx_, std::move(shade));
}

void RewardPanel::hide() { Hide_Notice(ctx_, overlayName); }

}  // namespace gem::app
