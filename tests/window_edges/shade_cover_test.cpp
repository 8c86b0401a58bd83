// The dark shades behind the popups of the settings overlay, and the dim
// behind the tutorial, reach every edge of the window in each scene that
// carries them, so a popup never leaves a bright band at the sides.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/sprite.hpp"
#include "menus/main_screen.hpp"
#include "menus/setting_panel.hpp"
#include "necklace/level_screen.hpp"
#include "tests/window_edges/window_fixture.hpp"

namespace gem::testing {
namespace {

// The pointer is borrowed from the running scene, so it is good only while the fixture's game
// lives.
struct NamedShade {
  const char* name;
  const engine::Sprite* shade;
};

std::vector<NamedShade> overlayShades(const Setting_Panel& overlay) {
  return {{"settings shade", overlay.settingShade()},
          {"exit shade", overlay.exitShade()},
          {"level-complete shade", overlay.completeShade()}};
}

// `build` opens the scene on the test's own game and returns its shades, or an empty list when the
// scene did not open.
struct ShadedScene {
  const char* name;
  std::vector<NamedShade> (*build)(WindowTest& test);
  friend void PrintTo(const ShadedScene& scene, std::ostream* out) { *out << scene.name; }
};

const ShadedScene kShadedScenes[] = {
    {"MainMenu",
     [](WindowTest& t) {
       MainScreen* menu = t.run<MainScreen>();
       return menu == nullptr ? std::vector<NamedShade>{} : overlayShades(*menu->overlay());
     }},
    {"LevelScreen",
     [](WindowTest& t) {
       LevelScreen* screen = t.run<LevelScreen>();
       // LS_STN is a global that ~WindowTest sets back to null, so a pointer left by an earlier
       // case cannot pass for this scene's overlay.
       return screen == nullptr || LS_STN == nullptr ? std::vector<NamedShade>{} : overlayShades(*LS_STN);
     }},
    {"Design",
     [](WindowTest& t) {
       // Passing true clears First_Hint, so the design opens with its tutorial and the dim can be
       // measured too.
       Diamond_Move* dm = t.openDesign(1, true);
       if (dm == nullptr || DM_STN == nullptr) return std::vector<NamedShade>{};
       std::vector<NamedShade> shades = overlayShades(*DM_STN);
       shades.push_back({"tutorial dim", dm->tutorialDim()});
       return shades;
     }},
};

// Five windows times three scenes give 15 cases, each with a fresh game sized by the tuple's first
// part.
class ShadeCover : public ::testing::TestWithParam<std::tuple<Window, ShadedScene>>, public WindowTest {
 protected:
  ShadeCover() : WindowTest(std::get<0>(GetParam())) {}
};

TEST_P(ShadeCover, EveryShadeReachesTheWindowsEdges) {
  const std::vector<NamedShade> shades = std::get<1>(GetParam()).build(*this);
  // Without this stop an empty list would skip the loop and the test would pass with nothing
  // measured.
  ASSERT_FALSE(shades.empty()) << "the scene did not open";
  for (const NamedShade& named : shades) {
    SCOPED_TRACE(named.name);
    const engine::Rect box = worldBox(*named.shade);
    // A shade may overhang: x from -10 to 650 passes against 0 to 640, while 0 to 639 fails on the
    // right.
    EXPECT_LE(box.minX(), kWindowInPoints.minX());
    EXPECT_GE(box.maxX(), kWindowInPoints.maxX());
    EXPECT_LE(box.minY(), kWindowInPoints.minY());
    EXPECT_GE(box.maxY(), kWindowInPoints.maxY());
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ShadeCover,
                         ::testing::Combine(::testing::ValuesIn(kTestedWindows), ::testing::ValuesIn(kShadedScenes)),
                         windowCaseName<ShadedScene>);

}  // namespace
}  // namespace gem::testing
