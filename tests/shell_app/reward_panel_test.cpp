#include "app/reward_panel.hpp"

#include <gtest/gtest.h>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "host/desktop_host.hpp"
#include "shell/host_bridge.hpp"
#include "shell/notice_layer.hpp"
#include "tests/game_state/recording_listener.hpp"
#include "tests/support/headless_game.hpp"

namespace gem::app {
namespace {

// The desktop host wired as the program wires it: the panel as its
// presenter, its clock on the director's frame hook.
class DesktopRewardedAd : public ::testing::Test {
 protected:
  DesktopRewardedAd() : desktopHost({}), panel(game.context()) {
    game.director().runWithScene(whiteScene());
    desktopHost.setRewardPanelPresenter(&panel);
    game.director().setFrameHook([this](double seconds) { desktopHost.advance(seconds); });
    host::setActiveBridge(&desktopHost);
    Promova::setPromovaRewardListener(&listener);
  }
  ~DesktopRewardedAd() override { Promova::removePromovaRewardListener(); }

  static std::unique_ptr<engine::Scene> whiteScene() {
    auto scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create({255, 255, 255, 255}));
    return scene;
  }

  testing::HeadlessGame game;
  host::DesktopHost desktopHost;
  RewardPanel panel;
  testing::RecordingListener listener;
};

TEST_F(DesktopRewardedAd, ShowsItsPanelAboveTheScenesForTwoSecondsThenRewards) {
  BridgeClass::Show_Reward_Ad();
  engine::Node* shade = Shown_Notice(game.context(), RewardPanel::overlayName);
  ASSERT_NE(shade, nullptr);
  ASSERT_EQ(shade->children().size(), 1u);
  ASSERT_EQ(shade->children()[0]->children().size(), 1u);
  const engine::Node& caption = *shade->children()[0]->children()[0];
  EXPECT_EQ(caption.details().text, std::string(host::DesktopHost::rewardPanelText));
  EXPECT_GT(caption.contentSize().width, 200.0f);

  // Shade over the white scene at the edge, the panel in the middle.
  const engine::Image screen = game.screenshot();
  const engine::Color4B edge = screen.pixel(10, 10);
  const engine::Color4B middle = screen.pixel(90, 490);  // inside the panel, away from its words
  EXPECT_NEAR(edge.r, 95, 2);
  EXPECT_EQ(edge.r, edge.b);
  EXPECT_GT(middle.b, middle.g);
  EXPECT_LT(middle.r, edge.r);

  // A scene change while it shows keeps it.
  game.director().replaceScene(whiteScene());
  game.frames(118);  // 119 frames since it opened
  EXPECT_EQ(Shown_Notice(game.context(), RewardPanel::overlayName), shade);
  EXPECT_TRUE(listener.events().empty());

  game.frames(1);  // two seconds
  EXPECT_EQ(game.director().overlay(), nullptr);  // the last notice takes the layer along
  EXPECT_EQ(listener.events(), std::vector<std::string>{"earned"});
  EXPECT_EQ(game.screenshot().pixel(320, 568), (engine::Color4B{255, 255, 255, 255}));
}

}  // namespace
}  // namespace gem::app
