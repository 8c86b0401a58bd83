// The last stone of a design: the celebration, the level-complete popup and
// the photo "Nacklace_Photo_%d.png" (the design without its page, border at
// full opacity, replacing an earlier one); a design left unfinished through
// the settings overlay is photographed as far as it got, and a finished
// design opened again keeps its photo, or takes the one it lacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/sprite.hpp"
#include "engine/image/image_file.hpp"
#include "engine/services/recording_audio_player.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "host/test_host.hpp"
#include "menus/setting_panel.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "tests/decoration/decoration_fixture.hpp"
#include "tests/support/temporary_folder.hpp"

namespace gem::testing {
namespace {

class DecorationCompletion : public DecorationTest {
 protected:
  static constexpr const char* kCompleted = "Diamond_Jwellery_Completed";

  std::filesystem::path photoFile(int level) {
    return game().writableDirectory() / ("Nacklace_Photo_" + std::to_string(level) + ".png");
  }

  std::filesystem::path thumbnailFile(int level) {
    return game().writableDirectory() / ("Nacklace_Photo_" + std::to_string(level) + "_Box.png");
  }

  std::optional<engine::Image> photo(int level) {
    engine::ImageLoadResult loaded = engine::loadImageFile(photoFile(level));
    if (!loaded.ok()) return std::nullopt;
    return std::move(*loaded.image);
  }

  // The pixel under a design point (origin bottom left), as 0xRRGGBBAA.
  static std::uint32_t pixelAt(const engine::Image& image, engine::Vec2 designPoint) {
    const int x = std::clamp(static_cast<int>(designPoint.x), 0, image.width - 1);
    const int y = std::clamp(image.height - 1 - static_cast<int>(designPoint.y), 0, image.height - 1);
    const std::uint8_t* p = &image.rgba[image.offsetOf(x, y)];
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
  }
  static std::uint8_t alphaAt(const engine::Image& image, engine::Vec2 designPoint) {
    return static_cast<std::uint8_t>(pixelAt(image, designPoint) & 0xff);
  }

  // The slot whose height on the page is the median: away from the panel
  // and the top buttons when the design is unzoomed.
  int middleSlot() const {
    std::vector<int> slots;
    for (int i = 1; i <= _Total_Diamond; ++i) slots.push_back(i);
    std::sort(slots.begin(), slots.end(), [](int a, int b) { return _Diamond_Position[a].y < _Diamond_Position[b].y; });
    return slots[slots.size() / 2];
  }

  // Opens `level` with every slot filled but one, ready to play; `last`
  // receives the empty slot.
  Diamond_Move* openAllButOne(int level, int& last) {
    loadLevel(level);
    last = middleSlot();
    saveProgress(level, [last](int i) { return i != last; });
    return play(level);
  }

  // Taps the last slot and runs frames until the scene reports the
  // finished screen, leaving the clock on that frame.
  bool finishByTapping(Diamond_Move* dm, int last) {
    game().tap(onScreen(dm, last));
    for (int frame = 0; frame < 120; ++frame) {
      if (reported(kCompleted)) return true;
      game().frames(1);
    }
    return reported(kCompleted);
  }

  bool reported(const std::string& screen) {
    for (const std::string& call : game().host().describedCalls()) {
      if (call.find(screen) != std::string::npos) return true;
    }
    return false;
  }

  int effectsPlayed(const std::string& file) {
    const auto calls = game().audio().callsOf(engine::AudioCallKind::PlayEffect);
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.file == file; }));
  }

  std::vector<std::string> photoFolderListing() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(game().writableDirectory())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("Nacklace_Photo_", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Leaves the running level through the settings popup's home button.
  void leaveThroughHome() {
    Setting_Panel* panel = DM_STN;
    const auto centreOf = [](engine::Sprite* button) {
      return button->convertToWorldSpace(
          engine::Vec2{button->contentSize().width / 2, button->contentSize().height / 2});
    };
    game().tap(centreOf(panel->settingButton()));
    game().advance(0.6);
    ASSERT_EQ(panel->settingOpen(), 1);
    game().tap(centreOf(panel->homeButton()));
  }

};

TEST_F(DecorationCompletion, TheLastStoneCelebratesSavesThePhotoAndOpensThePopup) {
  int last = 0;
  Diamond_Move* dm = openAllButOne(7, last);
  ASSERT_NE(dm, nullptr);
  const int slots = _Total_Diamond;
  // An earlier photo of the level is replaced, not kept beside the new one.
  writeText(photoFile(7), "an older photo");
  ASSERT_GE(onScreen(dm, last).y, 250.0f);

  ASSERT_TRUE(finishByTapping(dm, last));
  EXPECT_EQ(store().getInt(keys::View_Done_Counter(7)), slots);
  EXPECT_EQ(effectsPlayed("Tool_Exit.mp3"), 2);  // the last box leaving, then the finished design
  EXPECT_FALSE(DM_STN->settingButton()->isVisible());
  game().frames(1);
  const std::optional<engine::Image> taken = photo(7);
  ASSERT_TRUE(taken.has_value()) << "no photo by the frame after the last stone";
  EXPECT_EQ(taken->width, 640);
  EXPECT_EQ(taken->height, 1136);
  // The photo's thumbnail for the level screen is written with it.
  EXPECT_EQ(photoFolderListing(), (std::vector<std::string>{"Nacklace_Photo_7.png", "Nacklace_Photo_7_Box.png"}));

  // Where the page lies on the screen the photo is clear but for the border
  // and the stones.
  const engine::Rect page = dm->pageSprite()->boundingBox();
  int clear = 0;
  int samples = 0;
  for (float y = 0.2f; y < 0.85f; y += 0.05f) {
    for (float x = 0.2f; x < 0.85f; x += 0.05f) {
      const engine::Vec2 inLayer{page.origin.x + x * page.size.width, page.origin.y + y * page.size.height};
      ++samples;
      if (alphaAt(*taken, dm->panZoomLayer()->convertToWorldSpace(inLayer)) == 0) ++clear;
    }
  }
  EXPECT_GT(clear, samples / 4) << clear << " of " << samples << " page samples are clear";

  game().advance(0.2);
  EXPECT_EQ(dm->borderSprite()->opacity(), 0);
  game().advance(0.4);
  EXPECT_FALSE(dm->panelSprite()->isVisible());
  EXPECT_FALSE(dm->panelScroll()->isVisible());
  // The border was in the photo at full opacity: a photo of the faded
  // border lacks pixels that were fully opaque in the first.
  dm->Photo_Click();
  const std::optional<engine::Image> withoutBorder = photo(7);
  ASSERT_TRUE(withoutBorder.has_value());
  int borderPixels = 0;
  for (std::size_t i = 3; i < taken->rgba.size(); i += 4) {
    if (taken->rgba[i] == 255 && withoutBorder->rgba[i] == 0) ++borderPixels;
  }
  EXPECT_GT(borderPixels, 2000);

  EXPECT_EQ(DM_STN->completeOpen(), 0);
  game().advance(1.5);  // two seconds after the hand-over
  EXPECT_EQ(DM_STN->completeOpen(), 1);
  EXPECT_TRUE(PopupOpen);
}

// From the last stone to the popup the helpers at the top hold still. A
// reset in the second between the finish's wait and the popup wiped the
// level just finished (the popup never came, the level screen showed a full
// photo over 0.00 %); the auto-fill spent its stock on nothing and the
// hint and badges asked for an ad whose reward the popup then dropped.
enum class Helper { Reset, Hint, AutoFill, HintBadge, AutoFillBadge };

struct FinishedCase {
  const char* name;
  Helper helper;
  bool asTheLastBoxLeaves;  // or in the second before the popup
};

void PrintTo(const FinishedCase& c, std::ostream* out) { *out << c.name; }

class DecorationFinishedHelpers : public DecorationCompletion, public ::testing::WithParamInterface<FinishedCase> {
 protected:
  static engine::Vec2 centreOf(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }

  engine::Vec2 placeOf(Diamond_Move* dm, Helper helper) {
    switch (helper) {
      case Helper::Reset:
        return centreOf(dm->resetButton());
      case Helper::Hint:
        return centreOf(dm->hintButton());
      case Helper::AutoFill:
        return centreOf(dm->autoFillButton());
      case Helper::HintBadge:
        return centreOf(dm->hintAdButton());
      case Helper::AutoFillBadge:
        return centreOf(dm->autoFillAdButton());
    }
    return {};
  }

  int rewardAdsAsked() {
    int asked = 0;
    for (const host::HostCall& call : game().host().calls()) asked += call.name == "RewardVideoAD";
    return asked;
  }
};

TEST_P(DecorationFinishedHelpers, IgnoreTapsUntilThePopup) {
  const FinishedCase& c = GetParam();
  store().setInt(keys::HINT_COUNTER, 0);  // a hint tap would ask for an ad
  store().setInt(keys::Autofill_COUNTER, 1);
  int last = 0;
  Diamond_Move* dm = openAllButOne(7, last);
  ASSERT_NE(dm, nullptr);
  const int slots = _Total_Diamond;

  if (c.asTheLastBoxLeaves) {
    game().tap(onScreen(dm, last));
    game().advance(0.5);
  } else {
    ASSERT_TRUE(finishByTapping(dm, last));
    game().advance(1.2);
    ASSERT_FALSE(dm->isBusy(Diamond_Move::Input::TouchBegan));
    ASSERT_EQ(DM_STN->completeOpen(), 0);
  }
  game().tap(placeOf(dm, c.helper));
  game().advance(3.5);

  EXPECT_EQ(scene(), dm);
  EXPECT_EQ(store().getInt(keys::View_Done_Counter(7)), slots);
  EXPECT_EQ(store().getInt(keys::Diamond_Enable(7, last)), 1);
  EXPECT_EQ(store().getInt(keys::HINT_COUNTER), 0);
  EXPECT_EQ(store().getInt(keys::Autofill_COUNTER), 1);
  EXPECT_EQ(rewardAdsAsked(), 0);
  EXPECT_EQ(DM_STN->completeOpen(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, DecorationFinishedHelpers,
    ::testing::Values(FinishedCase{"ResetAsTheLastBoxLeaves", Helper::Reset, true},
                      FinishedCase{"ResetBeforeThePopup", Helper::Reset, false},
                      FinishedCase{"HintAsTheLastBoxLeaves", Helper::Hint, true},
                      FinishedCase{"HintBeforeThePopup", Helper::Hint, false},
                      FinishedCase{"AutoFillAsTheLastBoxLeaves", Helper::AutoFill, true},
                      FinishedCase{"AutoFillBeforeThePopup", Helper::AutoFill, false},
                      FinishedCase{"HintBadgeAsTheLastBoxLeaves", Helper::HintBadge, true},
                      FinishedCase{"HintBadgeBeforeThePopup", Helper::HintBadge, false},
                      FinishedCase{"AutoFillBadgeAsTheLastBoxLeaves", Helper::AutoFillBadge, true},
                      FinishedCase{"AutoFillBadgeBeforeThePopup", Helper::AutoFillBadge, false}),
    [](const ::testing::TestParamInfo<FinishedCase>& testCase) { return std::string(testCase.param.name); });

// Back before the popup, No once it has opened beneath the exit popup: the
// popup's Levels button still leads to the level screen.
TEST_F(DecorationCompletion, ThePopupStillLeadsOnAfterBackAndNo) {
  int levelScreens = 0;
  Level_Screen_Opener = [&levelScreens](const engine::Context&, double) { ++levelScreens; };
  int last = 0;
  Diamond_Move* dm = openAllButOne(7, last);
  ASSERT_NE(dm, nullptr);
  ASSERT_TRUE(finishByTapping(dm, last));
  game().pressBack();
  game().advance(2.5);
  ASSERT_EQ(DM_STN->completeOpen(), 1);
  ASSERT_EQ(DM_STN->exitOpen(), 1);
  engine::MenuItem* no = DM_STN->noButton();
  game().tap(no->convertToWorldSpace(Centre_Of(*no)));
  game().advance(1.0);

  EXPECT_TRUE(PopupOpen);
  engine::Sprite* levels = DM_STN->completeLevelsButton();
  game().tap(levels->convertToWorldSpace(Centre_Of(*levels)));
  EXPECT_EQ(levelScreens, 1);
}

TEST_F(DecorationCompletion, AFinishedLevelOpenedAgainCanStillBeReset) {
  loadLevel(7);
  saveProgress(7, [](int) { return true; });
  writeText(photoFile(7), "the finished photo");
  writeText(thumbnailFile(7), "its thumbnail");
  Diamond_Move* dm = play(7);
  ASSERT_NE(dm, nullptr);
  game().tap(dm->resetButton()->parent()->convertToWorldSpace(dm->resetButton()->position()));
  game().advance(0.5);
  EXPECT_EQ(store().getInt(keys::View_Done_Counter(7)), 0);
  // The thumbnail goes with the progress; the photo stays until the next.
  EXPECT_FALSE(std::filesystem::exists(thumbnailFile(7)));
  EXPECT_EQ(readText(photoFile(7)), "the finished photo");
}

TEST_F(DecorationCompletion, Level39KeepsItsBorder) {
  int last = 0;
  Diamond_Move* dm = openAllButOne(39, last);
  ASSERT_NE(dm, nullptr);
  ASSERT_TRUE(finishByTapping(dm, last));
  game().advance(0.5);
  EXPECT_EQ(dm->borderSprite()->opacity(), 255);
  EXPECT_TRUE(dm->borderSprite()->isVisible());
  EXPECT_TRUE(std::filesystem::exists(photoFile(39)));
}

TEST_F(DecorationCompletion, LeavingAnUnfinishedLevelPhotographsWhatIsFilled) {
  loadLevel(7);
  const auto filled = [](int i) { return i % 2 == 0; };
  saveProgress(7, filled);
  Diamond_Move* dm = play(7);
  ASSERT_NE(dm, nullptr);
  ASSERT_FALSE(std::filesystem::exists(photoFile(7)));

  leaveThroughHome();
  game().frames(1);
  const std::optional<engine::Image> taken = photo(7);
  ASSERT_TRUE(taken.has_value());
  // Against a photo with every stone shown, the filled slots look the same
  // and the empty ones differ.
  for (int i = 1; i <= _Total_Diamond; ++i) {
    engine::Sprite* sprite = slot(dm, i);
    sprite->setScale(_Diamond_Scale[i]);
    sprite->setVisible(true);
  }
  dm->Photo_Click();
  const std::optional<engine::Image> whole = photo(7);
  ASSERT_TRUE(whole.has_value());
  for (int i = 1; i <= _Total_Diamond; ++i) {
    const engine::Vec2 centre = onScreen(dm, i);
    EXPECT_EQ(pixelAt(*taken, centre) == pixelAt(*whole, centre), filled(i)) << "slot " << i;
  }
}

struct Reopening_Case {
  const char* name;
  bool tutorial;  // the first opening of the run
  bool hasPhoto;
};

// A kill while the photo of a finished design was written leaves the level
// finished without a photo: the next opening takes it, tutorial or not. A
// level with its photo keeps it, even when left through the overlay.
TEST_F(DecorationCompletion, AFinishedLevelOpenedAgainTakesOnlyAMissingPhoto) {
  const Reopening_Case cases[] = {
      {"photo kept", false, true},
      {"photo missing", false, false},
      {"photo missing, with the tutorial", true, false},
  };
  for (const Reopening_Case& reopening : cases) {
    SCOPED_TRACE(reopening.name);
    std::filesystem::remove(photoFile(7));
    if (reopening.hasPhoto) writeText(photoFile(7), "the photo taken when it was finished");
    saveProgress(7, [](int) { return true; });
    First_Hint = !reopening.tutorial;
    Diamond_Move* dm = open(7);
    ASSERT_NE(dm, nullptr);
    game().frames(1);
    if (reopening.hasPhoto) {
      game().advance(kPlayableSeconds);
      leaveThroughHome();
      game().frames(2);
      EXPECT_EQ(readText(photoFile(7)), "the photo taken when it was finished");
      continue;
    }
    const std::optional<engine::Image> taken = photo(7);
    ASSERT_TRUE(taken.has_value()) << "no photo in the first frames of the opening";
    // The still, finished design: the scene photographed again later gives
    // the same picture.
    dm->Photo_Click();
    const std::optional<engine::Image> again = photo(7);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(taken->width, 640);
    EXPECT_EQ(taken->height, 1136);
    EXPECT_TRUE(taken->rgba == again->rgba);
  }
}

}  // namespace
}  // namespace gem::testing
