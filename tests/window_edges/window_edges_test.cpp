// Every scene reaches the window's edges: on each window, the outermost rows
// and columns of pixels show the scene's art, never the bare black around
// the design area. While the tutorial is up, its dim covers them all.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/image/image_file.hpp"
#include "menus/loading_screen.hpp"
#include "menus/main_screen.hpp"
#include "necklace/level_screen.hpp"
#include "shell/resource_names.hpp"
#include "tests/support/test_environment.hpp"
#include "tests/window_edges/window_fixture.hpp"

namespace gem::testing {
namespace {

struct SceneCase {
  const char* name;
  // Opens the scene; false when it did not open.
  bool (*open)(WindowTest& test);
  double seconds;  // then runs this long
  bool dimmed;     // the tutorial's dim lies over everything at the edges
  friend void PrintTo(const SceneCase& scene, std::ostream* out) { *out << scene.name; }
};

bool openLoadingScreen(WindowTest& t) { return t.run<Loading_Screen>() != nullptr; }
bool openMainMenu(WindowTest& t) { return t.run<MainScreen>() != nullptr; }
bool openLevelScreen(WindowTest& t) { return t.run<LevelScreen>() != nullptr; }
bool openFirstDesign(WindowTest& t) { return t.openDesign(1, true) != nullptr; }
bool openDesignAgain(WindowTest& t) { return t.openDesign(1, false) != nullptr; }

const SceneCase kSceneCases[] = {
    {"LoadingScreen", openLoadingScreen, 0.5, false},
    {"MainMenu", openMainMenu, 3.5, false},
    {"LevelScreen", openLevelScreen, 0.5, false},
    {"TutorialOverADesign", openFirstDesign, 1.0, true},
    {"DesignWithItsPanel", openDesignAgain, 5.1, false},
};

bool isBlack(engine::Color4B c) { return c.r == 0 && c.g == 0 && c.b == 0; }

bool near(engine::Color4B a, engine::Color4B b) {
  const auto close = [](int x, int y) { return x - y <= 2 && y - x <= 2; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

engine::Color4B dimColour() {
  const auto loaded = engine::loadImageFile(std::string(resourceDir()) + "/" + std::string(resources::Black_Screen));
  if (!loaded.ok()) {
    ADD_FAILURE() << loaded.error;
    return {};
  }
  return loaded.image->pixel(0, 0);
}

// For each edge of the image, how many of its pixels `wrong` picks, and
// where the first of them is; empty when none is wrong.
template <class Wrong>
std::string wrongEdgePixels(const engine::Image& image, Wrong wrong) {
  const int w = image.width;
  const int h = image.height;
  struct Edge {
    const char* name;
    int length;
    int x0, y0, dx, dy;
  };
  const std::array<Edge, 4> edges{{{"top", w, 0, 0, 1, 0},
                                   {"bottom", w, 0, h - 1, 1, 0},
                                   {"left", h, 0, 0, 0, 1},
                                   {"right", h, w - 1, 0, 0, 1}}};
  std::ostringstream report;
  for (const Edge& edge : edges) {
    int count = 0;
    for (int i = 0; i < edge.length; ++i) {
      const int x = edge.x0 + i * edge.dx;
      const int y = edge.y0 + i * edge.dy;
      const engine::Color4B c = image.pixel(x, y);
      if (!wrong(c)) continue;
      if (count++ == 0) {
        report << edge.name << " edge: first at (" << x << ", " << y << ") rgb(" << int{c.r} << ", " << int{c.g}
               << ", " << int{c.b} << ")";
      }
    }
    if (count > 0) report << ", " << count << " of " << edge.length << " pixels; ";
  }
  return report.str();
}

class WindowEdges : public ::testing::TestWithParam<std::tuple<Window, SceneCase>>, public WindowTest {
 protected:
  WindowEdges() : WindowTest(std::get<0>(GetParam())) {}
};

TEST_P(WindowEdges, ShowTheScenesArt) {
  const SceneCase& scene = std::get<1>(GetParam());
  ASSERT_TRUE(scene.open(*this)) << scene.name << " did not open";
  game().advance(scene.seconds);
  const engine::Image shot = game().screenshot();
  ASSERT_FALSE(shot.empty());
  if (scene.dimmed) {
    const engine::Color4B dim = dimColour();
    EXPECT_EQ(wrongEdgePixels(shot, [dim](engine::Color4B c) { return !near(c, dim); }), "")
        << "the tutorial's dim does not reach the window's edges";
  } else {
    EXPECT_EQ(wrongEdgePixels(shot, isBlack), "") << "bare black at the window's edges";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowEdges,
                         ::testing::Combine(::testing::ValuesIn(kTestedWindows), ::testing::ValuesIn(kSceneCases)),
                         windowCaseName<SceneCase>);

}  // namespace
}  // namespace gem::testing
