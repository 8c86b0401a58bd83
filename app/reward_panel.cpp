/*
 * Builds the waiting popup as a tree of sprites under one named node and lets timed actions
 * animate it. show() assembles the shade, popup, ring and caption, queues their actions, then
 * gives the tree to the notice layer. The panel keeps no pointer to it, so hide() finds the notice
 * and its parts again by name and replaces their running actions with closing ones. The pace of
 * the ring comes from stoneLightsAt(), which spreads the stones over the wait given to the
 * constructor.
 */
#include "app/reward_panel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "engine/core/actions.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/widgets/label.hpp"
#include "shell/game_state.hpp"
#include "shell/notice_layer.hpp"
#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"

namespace gem::app {
namespace {

constexpr engine::Vec2 kScreenCentre{kDesignSize.width / 2, kDesignSize.height / 2};
constexpr const char* kShadeName = "reward_shade";
constexpr std::uint8_t kShadeOpacity = 200;
constexpr double kShadeSeconds = 0.2;

// Places inside the pictures (origin bottom left), as the generator draws
// them: the ring in the popup, the settings on the ring.
constexpr engine::Vec2 kRingPlace{450.0f, 390.0f};
constexpr engine::Vec2 kCaptionPlace{450.0f, 130.0f};
constexpr float kSettingRadius = 140.0f;

constexpr int kCaptionPointSize = 50;
constexpr engine::Color4B kCaptionOutline{139, 78, 35, 255};
constexpr int kCaptionOutlineWidth = 4;

// The full ring stays this long before the reward; each stone pops in.
constexpr double kFullRingSeconds = 0.2;
// Shorter than kFullRingSeconds, so the last stone has finished growing before the reward is due.
constexpr double kStonePopSeconds = 0.15;
constexpr float kStoneStartScale = 0.5f;

engine::Sprite* addPicture(const engine::Context& ctx, engine::Node& parent, std::string_view name,
                           engine::Vec2 position) {
  // The parent owns the sprite; the pointer returned is only for setting it up further.
  engine::Sprite* sprite = parent.addChild(engine::Sprite::create(ctx.textures.get(name)));
  sprite->setPosition(position);
  return sprite;
}

engine::Vec2 centreOf(const engine::Node& node) {
  return {node.contentSize().width / 2, node.contentSize().height / 2};
}

// Stone `index` of the ring, from the top clockwise.
engine::Vec2 settingPlace(const engine::Node& ring, int index) {
  // Sine drives x and cosine drives y, so index 0 points straight up and the angle grows
  // clockwise: index 3 of 12 gives pi/2, which is 140 to the right of the centre.
  const double angle = 2 * std::numbers::pi * index / RewardPanel::kRingStones;
  return centreOf(ring) + engine::Vec2{kSettingRadius * static_cast<float>(std::sin(angle)),
                                       kSettingRadius * static_cast<float>(std::cos(angle))};
}

void addShade(const engine::Context& ctx, engine::Node& notice) {
  engine::Sprite* shade = addPicture(ctx, notice, resources::Black_Screen, kScreenCentre);
  shade->setName(kShadeName);
  shade->setOpacity(0);
  shade->runAction(engine::fadeTo(kShadeSeconds, kShadeOpacity));
}

// The popup keeps its proportions on every screen shape, as the scenes'
// popups do.
engine::Sprite* addPopup(const engine::Context& ctx, engine::Node& notice) {
  engine::Sprite* popup = addPicture(ctx, notice, resources::Reward_Popup, kScreenCentre);
  popup->setName(RewardPanel::kPopupName);
  popup->setScale(0.0f);
  popup->runAction(
      engine::backOut(engine::scaleTo(RewardPanel::kOpenSeconds, Item_Scale * Max_ScaleX, Item_Scale * Max_ScaleY)));
  return popup;
}

// The ring with its stones, each hidden until its time comes.
void addRing(const engine::Context& ctx, engine::Node& popup, const RewardPanel& panel) {
  using namespace engine;
  Sprite* ring = addPicture(ctx, popup, resources::Reward_Ring, kRingPlace);
  ring->setName(RewardPanel::kRingName);
  for (int index = 0; index < RewardPanel::kRingStones; ++index) {
    Sprite* stone = addPicture(ctx, *ring, resources::Reward_Ring_Gem, settingPlace(*ring, index));
    // Hidden and half-sized from the start, so that when the delay ends the stone appears small
    // and grows to full size.
    stone->setVisible(false);
    stone->setScale(kStoneStartScale);
    stone->runAction(
        sequence(delay(panel.stoneLightsAt(index)), engine::show(), backOut(scaleTo(kStonePopSeconds, 1.0f))));
  }
}

void addCaption(const engine::Context& ctx, engine::Node& popup, std::string_view text) {
  auto caption = engine::Label::create(ctx, std::string(text), std::string(resources::IMPACT), kCaptionPointSize);
  caption->setOutline(kCaptionOutline, kCaptionOutlineWidth);
  caption->setPosition(kCaptionPlace);
  popup.addChild(std::move(caption));
}

}  // namespace

double RewardPanel::stoneLightsAt(int index) const {
  // What is left of the wait after the opening and the full-ring pause, never below zero: with a
  // wait too short for both, all stones light as the opening ends. For a wait of 3.1 s the filling
  // takes 2.4 s, so stone 0 lights at 0.7 s and stone 11 at 2.9 s.
  const double filling = std::max(0.0, waitSeconds_ - kOpenSeconds - kFullRingSeconds);
  return kOpenSeconds + filling * (index + 1) / kRingStones;
}

// The shade covers the whole screen: the design area is stretched over it.
void RewardPanel::show(std::string_view text) {
  auto notice = std::make_unique<engine::Node>();
  notice->setName(kOverlayName);
  addShade(ctx_, *notice);
  engine::Sprite* popup = addPopup(ctx_, *notice);
  addRing(ctx_, *popup, *this);
  addCaption(ctx_, *popup, text);
  Show_Notice(ctx_, std::move(notice));
}

void RewardPanel::hide() {
  using namespace engine;
  Node* notice = Shown_Notice(ctx_, kOverlayName);
  if (notice == nullptr) return;
  Node* popup = notice->childByName(kPopupName);
  // The opening may still be running; left alone, it would drive the same scale as the shrinking.
  // The closing starts from whatever size was reached.
  popup->stopAllActions();
  popup->runAction(backIn(scaleTo(kCloseSeconds, 0.0f)));
  Node* shade = notice->childByName(kShadeName);
  shade->stopAllActions();
  shade->runAction(fadeTo(kShadeSeconds, 0));
  // The notice has to outlast both closing actions: the delay equals the popup's shrinking time
  // and exceeds the shade's fade.
  Retire_Notice(ctx_, kOverlayName, kCloseSeconds);
}

}  // namespace gem::app
