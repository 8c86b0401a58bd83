// The desktop's stand-in for a rewarded video as the player sees it: the
// game's popup over a shade, the host's words, a ring that fills while the
// player waits, then the reward and the popup shrinking away, above every
// scene.
#include "app/reward_panel.hpp"

#include <gtest/gtest.h>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "host/desktop_host.hpp"
#include "shell/host_bridge.hpp"
#include "shell/notice_layer.hpp"
#include "tests/game_state/recording_listener.hpp"
#include "tests/shell_app/desktop_ad_wiring.hpp"
#include "tests/support/headless_game.hpp"

namespace gem::app {
namespace {

constexpr int kFramesOfTheWait = 120;  // two seconds
constexpr engine::Color4B kWhite{255, 255, 255, 255};

class DesktopRewardedAd : public ::testing::Test {
 protected:
  DesktopRewardedAd() : wiring(game) {
    game.director().runWithScene(whiteScene());
    Promova::setPromovaRewardListener(&listener);
  }
  ~DesktopRewardedAd() override { Promova::removePromovaRewardListener(); }

  static std::unique_ptr<engine::Scene> whiteScene() {
    auto scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create(kWhite));
    return scene;
  }

  engine::Node* shownPanel() { return Shown_Notice(game.context(), RewardPanel::kOverlayName); }

  static engine::Node& ringOf(engine::Node& panel) {
    return *panel.childByName(RewardPanel::kPopupName)->childByName(RewardPanel::kRingName);
  }

  static int litStones(engine::Node& panel) {
    int lit = 0;
    for (const auto& stone : ringOf(panel).children()) lit += stone->isVisible() ? 1 : 0;
    return lit;
  }

  engine::Color4B pixelOf(const engine::Image& shot, const engine::Node& node, engine::Vec2 point) {
    const engine::Vec2 world = node.convertToWorldSpace(point);
    return shot.pixel(static_cast<int>(world.x), static_cast<int>(1136 - world.y));
  }

  testing::HeadlessGame game;
  testing::DesktopAdWiring wiring;
  testing::RecordingListener listener;
};

TEST_F(DesktopRewardedAd, ThePopupsRingFillsWhileThePlayerWaitsThenTheRewardComes) {
  BridgeClass::Show_Reward_Ad();
  engine::Node* panel = shownPanel();
  ASSERT_NE(panel, nullptr);
  const auto* popup = dynamic_cast<const engine::Sprite*>(panel->childByName(RewardPanel::kPopupName));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->pictureName(), "Reward_Popup.png");
  bool hasTheHostsWords = false;
  for (const auto& child : popup->children()) {
    hasTheHostsWords |= child->details().text == std::string(host::DesktopHost::kRewardPanelText);
  }
  EXPECT_TRUE(hasTheHostsWords);
  ASSERT_EQ(ringOf(*panel).children().size(), static_cast<std::size_t>(RewardPanel::kRingStones));

  // The stones light one after the other, none before the popup has grown,
  // all before the reward; a scene change on the way keeps the panel.
  int lit = 0;
  for (int frame = 1; frame < kFramesOfTheWait; ++frame) {
    if (frame == 60) game.director().replaceScene(whiteScene());
    game.frames(1);
    ASSERT_EQ(shownPanel(), panel) << frame;
    const int now = litStones(*panel);
    EXPECT_GE(now, lit) << frame;
    EXPECT_LE(now, lit + 1) << frame;
    if (frame <= 30) {
      EXPECT_EQ(now, 0) << frame;
    }
    lit = now;
  }
  EXPECT_EQ(lit, RewardPanel::kRingStones);
  EXPECT_TRUE(listener.events().empty());

  // Drawn: the shade at the edge, the popup's cream satin, every lit stone.
  const engine::Image shot = game.screenshot();
  const engine::Color4B edge = shot.pixel(10, 10);
  EXPECT_LT(edge.r, 90);
  EXPECT_GT(edge.r, edge.g);
  const engine::Color4B satin = pixelOf(shot, *popup, {150, 600});
  EXPECT_GT(satin.r, 220);
  EXPECT_GT(satin.g, 200);
  for (const auto& stone : ringOf(*panel).children()) {
    const engine::Color4B topaz = pixelOf(shot, *stone, {stone->contentSize().width / 2 + 6, 26});
    EXPECT_GT(topaz.r, 170) << int(topaz.r) << " " << int(topaz.g) << " " << int(topaz.b);
    EXPECT_GT(topaz.r, topaz.g + 40);
    EXPECT_GT(topaz.g, topaz.b + 40);
  }

  game.frames(1);  // two seconds: the reward, and the popup starts to close
  EXPECT_EQ(listener.events(), std::vector<std::string>{"earned"});
  EXPECT_EQ(shownPanel(), nullptr);
  EXPECT_NE(game.director().overlay(), nullptr);
  game.advance(RewardPanel::kCloseSeconds);
  EXPECT_EQ(game.director().overlay(), nullptr);  // the last notice takes the layer along
  EXPECT_EQ(game.screenshot().pixel(320, 568), kWhite);
}

// An ad asked for while the last one's popup is still shrinking: that one
// shrinks away beside a popup of the new ad, whose ring starts empty and
// which waits its own two seconds.
TEST_F(DesktopRewardedAd, AnAdAskedForWhileThePopupClosesShowsAFreshOne) {
  BridgeClass::Show_Reward_Ad();
  game.frames(kFramesOfTheWait);
  ASSERT_EQ(listener.events().size(), 1u);
  Promova::setPromovaRewardListener(&listener);
  BridgeClass::Show_Reward_Ad();
  engine::Node* second = shownPanel();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(litStones(*second), 0);
  EXPECT_EQ(game.director().overlay()->children().size(), 2u);

  game.advance(RewardPanel::kCloseSeconds + 0.1);
  ASSERT_EQ(shownPanel(), second);
  EXPECT_EQ(game.director().overlay()->children().size(), 1u);
  game.frames(kFramesOfTheWait - 36);
  EXPECT_EQ(listener.events().size(), 2u);
  game.advance(RewardPanel::kCloseSeconds);
  EXPECT_EQ(game.director().overlay(), nullptr);
}

}  // namespace
}  // namespace gem::app
