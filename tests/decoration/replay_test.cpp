// The playback of a finished design: the order its stones go in (the turns
// stored with them, slot order for stones without one), the timing that
// keeps it to about six seconds for a small and a large design, the chimes,
// the kept picture offered through the host, and the way back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/recording_audio_player.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/services/log.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "host/host_methods.hpp"
#include "necklace/design_replay.hpp"
#include "necklace/level_screen.hpp"
#include "necklace/replay_order.hpp"
#include "shell/screen_fit.hpp"
#include "tests/support/temporary_folder.hpp"
#include "tests/decoration/decoration_fixture.hpp"

namespace gem::testing {
namespace {

TEST(ReplayTiming, TheLastStoneLandsAtSixSecondsWhateverTheSlotCount) {
  for (int count : {1, 2, 10, 40, 236, 1699}) {
    const double last = Replay_Launch_Seconds(count - 1, count) + kStoneFlightSeconds;
    EXPECT_NEAR(last, kReplaySeconds, 1e-9) << count << " slots";
    EXPECT_DOUBLE_EQ(Replay_Launch_Seconds(0, count), count == 1 ? last - kStoneFlightSeconds : 0.0);
    for (int place = 1; place < count; ++place) {
      ASSERT_GT(Replay_Launch_Seconds(place, count), Replay_Launch_Seconds(place - 1, count))
          << count << " slots, place " << place;
    }
  }
}

class DesignReplay : public DecorationTest {
 protected:
  // Saves `level` finished, the slots' turns given by `turnOf`.
  void saveFinished(int level, int (*turnOf)(int slot, int count)) {
    saveProgress(level, [](int) { return true; });
    for (int slot = 1; slot <= _Total_Diamond; ++slot) {
      store().setInt(keys::Diamond_Order(level, slot), turnOf(slot, _Total_Diamond));
    }
    store().flush();
  }

  Design_Replay* openReplay(int level) {
    Open_Design_Replay(game().context(), level);
    game().frames(1);
    engine::Scene* running = game().director().runningScene();
    if (running == nullptr || running->children().empty()) return nullptr;
    return dynamic_cast<Design_Replay*>(running->children().front().get());
  }

  int visibleSlots(Design_Replay* replay) const {
    int shown = 0;
    for (int slot = 1; slot <= _Total_Diamond; ++slot) shown += replay->slotSprites()[slot]->isVisible() ? 1 : 0;
    return shown;
  }
};

struct OrderCase {
  const char* name;
  int (*turnOf)(int slot, int count);
  // The slot that goes in first and the one that goes in last.
  int (*first)(int count);
  int (*last)(int count);
};

TEST_F(DesignReplay, StonesGoInByTheirStoredTurnsAndUnrecordedOnesFirstInSlotOrder) {
  const OrderCase cases[] = {
      {"Backwards", [](int slot, int count) { return count + 1 - slot; }, [](int count) { return count; },
       [](int) { return 1; }},
      {"NoneRecorded", [](int, int) { return 0; }, [](int) { return 1; }, [](int count) { return count; }},
      {"OnlyTheFirstSlotRecorded", [](int slot, int) { return slot == 1 ? 1 : 0; }, [](int) { return 2; },
       [](int) { return 1; }},
  };
  for (const OrderCase& c : cases) {
    saveFinished(1, c.turnOf);
    const std::vector<int> order = Replay_Order(store(), 1, _Total_Diamond);
    ASSERT_EQ(static_cast<int>(order.size()), _Total_Diamond) << c.name;
    EXPECT_EQ(order.front(), c.first(_Total_Diamond)) << c.name;
    EXPECT_EQ(order.back(), c.last(_Total_Diamond)) << c.name;
  }
}

// Level 1 is the smallest design and level 37 the largest.
class DesignReplayTiming : public DesignReplay, public ::testing::WithParamInterface<int> {};

TEST_P(DesignReplayTiming, EveryStoneIsInAtAboutSixSecondsAndNotLongBefore) {
  const int level = GetParam();
  saveFinished(level, [](int slot, int count) { return count + 1 - slot; });
  Design_Replay* replay = openReplay(level);
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(visibleSlots(replay), 0);
  EXPECT_FALSE(replay->saveButton()->isVisible());

  game().advance(kReplaySeconds / 2);
  const int halfway = visibleSlots(replay);
  EXPECT_GT(halfway, _Total_Diamond / 4) << "halfway";
  EXPECT_LT(halfway, _Total_Diamond * 3 / 4) << "halfway";
  // The stone placed last lies in slot 1 and goes in last.
  EXPECT_FALSE(replay->slotSprites()[1]->isVisible());

  game().advance(kReplaySeconds / 2 - 0.5);
  EXPECT_LT(visibleSlots(replay), _Total_Diamond);
  game().advance(0.6);
  EXPECT_EQ(visibleSlots(replay), _Total_Diamond);
  EXPECT_EQ(replay->landedCount(), _Total_Diamond);
  EXPECT_TRUE(replay->saveButton()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(SmallestAndLargest, DesignReplayTiming, ::testing::Values(1, 37));

TEST_F(DesignReplay, ChimesTakeTurnsNoCloserThanTheSoundGap) {
  saveFinished(37, [](int slot, int) { return slot; });
  ASSERT_NE(openReplay(37), nullptr);
  game().audio().clearCalls();
  std::vector<double> times;
  std::vector<std::string> files;
  for (double now = 0.0; now < kReplaySeconds + 0.2; now += HeadlessGame::kFrame) {
    game().frames(1);
    for (const engine::AudioCall& call : game().audio().callsOf(engine::AudioCallKind::PlayEffect)) {
      if (call.file.rfind("SFX_", 0) != 0) continue;
      times.push_back(now);
      files.push_back(call.file);
    }
    game().audio().clearCalls();
  }
  ASSERT_GT(files.size(), 20u);
  for (std::size_t n = 1; n < times.size(); ++n) {
    EXPECT_GE(times[n] - times[n - 1], 0.05 - 1e-6) << "chime " << n;
    EXPECT_EQ(files[n], "SFX_" + std::to_string(n % 7 + 1) + ".mp3") << "chime " << n;
  }
}

// What the host does with the kept picture, and what the screen then says.
struct OfferCase {
  const char* name;
  bool lacksTheCall;
  bool handsItOn;
  bool savedToPath;  // the screen shows "Saved to <path>", else "Saved as a download"
  friend void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }
};

class DesignReplaySaving : public DesignReplay, public ::testing::WithParamInterface<OfferCase> {};

// The picture is written whatever the host does with it; a host without the
// call is noted in the log and the player is shown the file.
TEST_P(DesignReplaySaving, TheKeptPictureIsOfferedThroughTheHostAndTheScreenSaysWhereItWent) {
  const OfferCase& c = GetParam();
  if (c.lacksTheCall) game().host().lackMethod(host::methods::kOfferSavedPicture);
  game().host().answer(host::methods::kOfferSavedPicture, c.handsItOn);
  saveFinished(1, [](int, int) { return 0; });
  Design_Replay* replay = openReplay(1);
  ASSERT_NE(replay, nullptr);
  const std::filesystem::path path = replay->Replay_Picture_Path();
  std::filesystem::remove(path);
  game().host().clearCalls();
  engine::LogCapture log;

  ASSERT_TRUE(replay->Save_Picture());
  EXPECT_TRUE(std::filesystem::exists(path));
  const std::string call = "AppActivity.Offer_Saved_Picture(\"" + path.string() + "\")";
  EXPECT_EQ(game().host().describedCalls(), std::vector<std::string>{c.lacksTheCall ? call + " [missing]" : call});
  EXPECT_EQ(replay->savedLabel()->string(), c.savedToPath ? "Saved to " + path.string() : "Saved as a download");
  EXPECT_EQ(log.contains("the host cannot offer pictures"), c.lacksTheCall);
}

INSTANTIATE_TEST_SUITE_P(Hosts, DesignReplaySaving,
                         ::testing::Values(OfferCase{"LacksTheCall", true, false, true},
                                           OfferCase{"KeepsTheFile", false, false, true},
                                           OfferCase{"HandsItOn", false, true, false}),
                         [](const ::testing::TestParamInfo<OfferCase>& testCase) { return testCase.param.name; });

// A pictures folder deep down a long path still leaves the whole line under
// Save within the design width, which every screen shows whole.
TEST_F(DesignReplay, TheLineUnderSaveFitsTheScreenWhateverThePath) {
  TemporaryFolder home;
  const std::filesystem::path pictures = home / std::string(120, 'p') / "Pictures";
  std::filesystem::create_directories(pictures);
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  saveFinished(1, [](int, int) { return 0; });
  Design_Replay* replay = openReplay(1);
  ASSERT_NE(replay, nullptr);
  const bool saved = replay->Save_Picture();
  setenv("XDG_PICTURES_DIR", "", 1);
  ASSERT_TRUE(saved);
  const engine::Label& line = *replay->savedLabel();
  ASSERT_NE(line.string().find(pictures.string()), std::string::npos);
  EXPECT_LE(line.contentSize().width * line.scaleX(), kDesignSize.width);
}

TEST_F(DesignReplay, ARefusedLevelFileStaysWhereItIs) {
  saveFinished(1, [](int, int) { return 0; });
  Design_Replay* replay = openReplay(1);
  ASSERT_NE(replay, nullptr);
  Open_Design_Replay(game().context(), 0);  // no such level file
  game().advance(0.6);
  EXPECT_EQ(game().director().runningScene()->children().front().get(), replay);
}

enum class Way_Back { Button, Back_Key };

class DesignReplayLeaving : public DesignReplay, public ::testing::WithParamInterface<Way_Back> {};

TEST_P(DesignReplayLeaving, LeadsToTheLevelScreenMidPlayback) {
  saveFinished(1, [](int, int) { return 0; });
  Design_Replay* replay = openReplay(1);
  ASSERT_NE(replay, nullptr);
  game().advance(1.0);
  if (GetParam() == Way_Back::Button) {
    game().tap(replay->backButton()->parent()->convertToWorldSpace(replay->backButton()->position()));
  } else {
    game().platform().injectKey(engine::KeyCode::Back, true);
    game().frames(1);
    game().platform().injectKey(engine::KeyCode::Back, false);
  }
  game().advance(0.6);
  engine::Scene* running = game().director().runningScene();
  ASSERT_NE(running, nullptr);
  ASSERT_EQ(running->children().size(), 1u);
  EXPECT_NE(dynamic_cast<LevelScreen*>(running->children().front().get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, DesignReplayLeaving, ::testing::Values(Way_Back::Button, Way_Back::Back_Key),
                         [](const ::testing::TestParamInfo<Way_Back>& testCase) {
                           return testCase.param == Way_Back::Button ? "Button" : "BackKey";
                         });

}  // namespace
}  // namespace gem::testing
