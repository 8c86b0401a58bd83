/*
 * Fills a given node with a coloured band and a centred label, sized by the fit globals in force
 * at the call.
 */
#include "shell/notice_strip.hpp"

#include "engine/core/context.hpp"
#include "engine/core/layer.hpp"
#include "engine/widgets/label.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"

namespace gem {
namespace {

constexpr float kStripHeight = 44.0f;
constexpr engine::Color4B kStripColour{58, 32, 16, 210};
constexpr engine::Color4B kTextOutline{139, 78, 35, 255};
constexpr int kTextPointSize = 22;

}  // namespace

void Make_Notice_Strip(const engine::Context& ctx, engine::Node& notice, const std::string& text) {
  // The band is squeezed like the text: with Max_ScaleY at 0.76 it is about 33 units high instead
  // of 44.
  const float height = kStripHeight * Max_ScaleY;
  notice.setContentSize({kDesignSize.width, height});
  // At full height the band runs from y 1092 to 1136, the top of the design area.
  notice.setPosition({0.0f, kDesignSize.height - height});
  notice.addChild(engine::ColorLayer::create(kStripColour, notice.contentSize()));
  auto label = engine::Label::create(ctx, text, std::string(resources::IMPACT), kTextPointSize);
  label->setOutline(kTextOutline, 1);
  label->setPosition({kDesignSize.width / 2, height / 2});
  label->setScaleX(Max_ScaleX);
  label->setScaleY(Max_ScaleY);
  notice.addChild(std::move(label));
}

}  // namespace gem
