// Menus of picture items: the callback runs only for a touch that began and
// ended on the same item; the pressed picture shows while the finger is on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event_listener.hpp"
#include "engine/widgets/menu.hpp"
#include "tests/engine_widgets_input/widget_stage.hpp"

namespace engine::testing {
namespace {

class MenuTest : public WidgetStage {
 protected:
  // Two 100 x 60 items centred at (200, 300) and (400, 300) of a menu placed
  // at (20, 40) in the scene.
  MenuTest() {
    menu = scene->addChild(Menu::create());
    menu->setPosition({20, 40});
    // Item positions are relative to the menu: (180, 260) plus the menu's (20, 40) puts the centre
    // at (200, 300) in the scene.
    first = addItem("first", {180, 260});
    second = addItem("second", {380, 260});
    auto* behind = scene->addListener(std::make_unique<TouchOneByOneListener>());
    // Returns false, so it claims nothing; "behind" in the list means the menu did not take the
    // touch.
    behind->onBegan = [this](const Touch&) {
      activated.push_back("behind");
      return false;
    };
  }

  MenuItemImage* addItem(const std::string& name, Vec2 position) {
    // The name is captured by value because the callback runs long after this function has
    // returned. The suffix makes a test fail if the item is still selected when its callback runs.
    auto* item = menu->addItem(MenuItemImage::create(normal, pressed, [this, name](MenuItem& sender) {
      activated.push_back(name + (sender.isSelected() ? " (still pressed)" : ""));
    }));
    item->setPosition(position);
    return item;
  }

  // These initialisers run before the constructor's body, so both pictures are ready when it adds
  // the items.
  const TextureFrame normal = picture(100, 60, "normal");
  const TextureFrame pressed = picture(100, 60, "pressed");
  Menu* menu = nullptr;
  MenuItemImage* first = nullptr;
  MenuItemImage* second = nullptr;
  std::vector<std::string> activated;
};

TEST_F(MenuTest, TheCallbackRunsWhenATouchThatBeganOnAnItemEndsOnIt) {
  const Vec2 onFirst{200, 300};
  const Vec2 onSecond{400, 300};
  const Vec2 nowhere{300, 700};
  struct Case {
    std::string name;
    std::vector<Vec2> path;  // down, moves..., up
    std::vector<std::string> expected;
  };
  // An empty list also shows that the menu kept the touch, since otherwise "behind" would be in
  // it. A touch that began elsewhere reaches the listener and activates no item, even when lifted
  // on one.
  const std::vector<Case> cases{
      {"tap", {onFirst, onFirst}, {"first"}},
      {"slid to the other item", {onFirst, onSecond, onSecond}, {}},
      {"slid off and back", {onFirst, nowhere, onFirst, onFirst}, {"first"}},
      {"began elsewhere", {nowhere, onFirst, onFirst}, {"behind"}},
  };
  for (const Case& c : cases) {
    activated.clear();
    down(c.path.front());
    // Only the points between the first and the last are moves, so the two points of a tap give
    // none.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
      moveTo(c.path[i]);
    }
    up(c.path.back());
    EXPECT_EQ(activated, c.expected) << c.name;
  }
}

TEST_F(MenuTest, ThePressedPictureShowsWhileTheFingerIsOnTheItem) {
  const Texture* normalTexture = normal.texture.get();
  const Texture* pressedTexture = pressed.texture.get();
  down({200, 300});
  EXPECT_EQ(first->texture(), pressedTexture);
  EXPECT_EQ(second->texture(), normalTexture);
  // Sliding off restores the normal picture before any lift, and coming back shows the pressed one
  // again.
  moveTo({300, 700});
  EXPECT_EQ(first->texture(), normalTexture);
  moveTo({200, 300});
  EXPECT_EQ(first->texture(), pressedTexture);
  up({200, 300});
  EXPECT_EQ(first->texture(), normalTexture);
}

TEST_F(MenuTest, DisabledItemsAndMenusLetTheTouchPass) {
  first->setEnabled(false);
  tap({200, 300});
  EXPECT_EQ(activated, (std::vector<std::string>{"behind"}));

  // The item is enabled again so that the menu's own switch alone has to stop the touch.
  first->setEnabled(true);
  menu->setEnabled(false);
  activated.clear();
  tap({200, 300});
  EXPECT_EQ(activated, (std::vector<std::string>{"behind"}));
  EXPECT_EQ(first->texture(), normal.texture.get());
}

TEST_F(MenuTest, WhereItemsOverlapTheOneOnTopTakesTheTouch) {
  second->setPosition({230, 260});  // x 200..300 over first, which covers 150..250
  // With the menu's offset x is 240 in both items, whose shared strip is 200..250. The item added
  // later lies on top and must be the only one to run its callback.
  tap({240, 300});
  EXPECT_EQ(activated, (std::vector<std::string>{"second"}));
}

}  // namespace
}  // namespace engine::testing
