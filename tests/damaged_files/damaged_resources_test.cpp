// Damaged photos and missing resources in the real program, all in one run
// of to_the_design.qa: each gives its log line, a broken photo leaves the
// design's outline in its box, and the game plays on through every scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/resource_names.hpp"
#include "tests/damaged_files/damaged_run.hpp"

namespace gem::testing {
namespace {

std::string photoName(int level) { return resources::formatName(resources::Nacklace_Photo_Pattern, level); }

TEST(DamagedResources, EachIsLoggedAndTheGamePlaysOnToADesign) {
  DamagedRun run;
  const std::string picture = readText(run.resource(resources::formatName(resources::DM_Nacklash_Border_Pattern, 1)));
  writeText(run.data(photoName(1)), picture.substr(0, picture.size() / 2));  // truncated
  writeText(run.data(photoName(2)), "garbage, not a picture");
  writeText(run.data(photoName(3)), picture);  // intact, and shown
  run.removeResource(resources::DM_BG);
  run.removeResource(resources::MainBgSound);
  run.removeResource(resources::Button_Press);
  run.removeResource(resources::IMPACT);

  const RunResult result = run.play("to_the_design.qa");
  ASSERT_TRUE(endedCleanly(result));
  EXPECT_EQ(scenesOnTheWayToTheDesign(run), kEverySceneToTheDesign);

  const std::vector<std::string> log = run.logLines();
  const std::vector<std::string> expected{
      "level screen: photo of level 1 ignored, showing its outline: ",
      "level screen: photo of level 2 ignored, showing its outline: ",
      "texture cache: missing picture 'DM_BG.jpg': ",
      "audio: cannot play 'MainBgSound.mp3': not found in the resource folders",
      "audio: cannot play 'Button_Press.mp3': not found in the resource folders",
      "font \"IMPACT.TTF\" not found; the label draws nothing",
  };
  for (const std::string& line : expected) {
    EXPECT_TRUE(anyLineContains(log, line)) << line << "\nin " << ::testing::PrintToString(log);
  }
  EXPECT_FALSE(anyLineContains(log, "photo of level 3")) << ::testing::PrintToString(log);
  // Only the intact photo stands in for its design's outline.
  const std::string levelScreen = run.dump("level-screen.json");
  EXPECT_NE(levelScreen.find("\"picture\":\"" + photoName(3) + "\""), std::string::npos);
  EXPECT_EQ(levelScreen.find("\"picture\":\"" + photoName(1) + "\""), std::string::npos);
  EXPECT_EQ(levelScreen.find("\"picture\":\"" + photoName(2) + "\""), std::string::npos);
}

}  // namespace
}  // namespace gem::testing
