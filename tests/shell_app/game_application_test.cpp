/*
 * Starts the game on temporary data folders and checks what start-up leaves behind: the screen fit
 * globals, the default keys in the settings store, the audio calls in their order, and actions and
 * timers that stop in the background. Tests of a full start build a StartedGame, call launch() and
 * read its context or recorded audio. Where a test needs an earlier state, it seeds or reopens the
 * settings file in the same folder, so that file is what links one start to the next.
 */
#include "game/game_application.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/services/log.hpp"
#include "engine/services/settings_store.hpp"
#include "shell/first_run_defaults.hpp"
#include "shell/game_state.hpp"
#include "shell/screen_fit.hpp"
#include "shell/stored_keys.hpp"
#include "tests/shell_app/started_game.hpp"

namespace gem {
namespace {

using engine::AudioCall;
using engine::AudioCallKind;
using testing::StartedGame;
using testing::TemporaryFolder;

// A window size in pixels and the fit expected of it. The scales are rounded to four decimals and
// the gaps to two, hence the tolerances in the test.
struct ScreenCase {
  int width;
  int height;
  Screen_Fit fit;
};

class ScreenFitOfStartUp : public ::testing::TestWithParam<ScreenCase> {};

// Start-up on a screen of that size writes the window size and the fit
// into the globals, after which the director works in design points.
TEST_P(ScreenFitOfStartUp, WritesTheFitGlobals) {
  const ScreenCase& screen = GetParam();
  TemporaryFolder data;
  StartedGame game(screen.width, screen.height, data.path());
  ASSERT_TRUE(game.launch());

  EXPECT_EQ(Device_SIZE, (engine::Size{static_cast<float>(screen.width), static_cast<float>(screen.height)}));
  EXPECT_NEAR(Max_ScaleX, screen.fit.Max_ScaleX, 1e-4);
  EXPECT_NEAR(Max_ScaleY, screen.fit.Max_ScaleY, 1e-4);
  EXPECT_NEAR(Max_Gap_WIDTH, screen.fit.Max_Gap_WIDTH, 0.01);
  EXPECT_NEAR(Max_Gap_HEIGHT, screen.fit.Max_Gap_HEIGHT, 0.01);
  EXPECT_EQ(game.context().director.windowSize(), (engine::Size{640, 1136}));
  EXPECT_DOUBLE_EQ(game.context().director.frameInterval(), 1.0 / 60.0);
  ASSERT_NE(game.context().director.runningScene(), nullptr);
}

// One screen taller than the 640 x 1136 design, one wider and one equal to it; only the axis with
// room to spare gets a scale below 1 and a gap. For 1536 x 2048 the ratio is 2048 * 640 / (1536 *
// 1136) = 0.7512, and the gap of 106 is (1 / 0.7512 - 1) * 640 / 2.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitOfStartUp,
                         ::testing::Values(ScreenCase{1080, 2340, {1.0f, 0.8192f, 0.0f, 62.67f}},
                                           ScreenCase{1536, 2048, {0.7512f, 1.0f, 106.0f, 0.0f}},
                                           ScreenCase{640, 1136, {1.0f, 1.0f, 0.0f, 0.0f}}),
                         [](const auto& testCase) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // and they must be unique within the suite.
                           return std::to_string(testCase.param.width) + "x" + std::to_string(testCase.param.height);
                         });

TEST(ScreenFit, IsComputedInSinglePrecisionAndAnEmptyScreenKeepsTheDesign) {
  // The ratio 2340 * 640 / (1080 * 1136) as a float, and what follows from it.
  const float ratio = (2340.0f * 640.0f) / (1080.0f * 1136.0f);
  const Screen_Fit tall = Compute_Screen_Fit({1080, 2340});
  EXPECT_EQ(tall.Max_ScaleY, 1.0f / ratio);
  // The comparison is exact, so the steps must match as well as the formula: 1 / (1 / ratio) is
  // rounded twice and need not give ratio back. The result is about 0.2207 * 1136 * 0.25 = 62.67.
  EXPECT_EQ(tall.Max_Gap_HEIGHT, (1.0f / (1.0f / ratio) - 1.0f) * 1136.0f * 0.25f);

  // A width of 0 would be a divisor in the ratio. The default fit must come back instead, with a
  // log line, so the capture has to be in place before the call.
  engine::LogCapture log;
  EXPECT_EQ(Compute_Screen_Fit({0, 1136}), Screen_Fit{});
  EXPECT_TRUE(log.contains("screen fit"));
}

// The 53 keys of a first start: five fixed ones and a counter for each of 48 levels. Bools are
// held as 0 or 1.
std::vector<engine::StoreEntry> firstRunEntries() {
  std::vector<engine::StoreEntry> entries{
      {keys::Autofill_COUNTER, engine::StoreValueType::Int, 0},
      {keys::First_Time, engine::StoreValueType::Bool, 1},
      {keys::HINT_COUNTER, engine::StoreValueType::Int, 1},
      {keys::MusicOn, engine::StoreValueType::Bool, 1},
      {keys::SoundOn, engine::StoreValueType::Bool, 1},
  };
  for (int level = 1; level <= 48; ++level) {
    entries.push_back({keys::View_Done_Counter(level), engine::StoreValueType::Int, 0});
  }
  // The list is compared whole with the store's entries, so it has to be in key order. That is
  // text order: View_Done_Counter_10 comes before View_Done_Counter_2.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return entries;
}

// The first-run keys and the install keys that the loading screen, the
// first scene, adds on a fresh installation.
std::vector<engine::StoreEntry> freshInstallationEntries() {
  std::vector<engine::StoreEntry> entries = firstRunEntries();
  entries.push_back({keys::Install_Defalut_Value, engine::StoreValueType::Bool, 1});
  // 34 levels of 25 kinds make 850 counters; with the flag above and the 53 first-run keys the
  // list has 904 entries.
  for (int level = 1; level <= 34; ++level) {
    for (int kind = 1; kind <= 25; ++kind) {
      entries.push_back({keys::Shape_Counter(level, kind), engine::StoreValueType::Int, 0});
    }
  }
  // The new keys were appended behind a sorted list, so it must be sorted again as a whole.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return entries;
}

TEST(FirstRunDefaults, AFreshInstallationGetsExactlyItsDefaultKeysOnDisk) {
  TemporaryFolder data;
  {
    StartedGame game(640, 1136, data.path());
    ASSERT_TRUE(game.launch());
  }
  // A store opened afterwards reads them from the file: every write was flushed.
  engine::SettingsStore reopened(data.path() / engine::SettingsStore::kDefaultFileName);
  // Comparing whole lists also fails on a key too many, which looking up the expected keys one by
  // one would let through.
  EXPECT_EQ(reopened.entries(), freshInstallationEntries());
}

// The keys in the order they are written.
struct WriteOrder final : engine::StoreObserver {
  void written(const engine::StoreEntry& entry) override { keys.push_back(entry.key); }
  void flushed() override {}
  std::vector<std::string> keys;
};

// A first start killed before its gate is written must find the gate
// unset, so the next start writes every default again.
TEST(FirstRunDefaults, TheGateIsWrittenAfterEveryDefault) {
  TemporaryFolder data;
  engine::SettingsStore store(data.path() / engine::SettingsStore::kDefaultFileName);
  WriteOrder order;
  store.setObserver(&order);
  // Called directly and not through launch(), so the loading screen's install keys do not follow
  // and the last key recorded is the gate.
  ASSERT_TRUE(Write_First_Run_Defaults(store));
  // The observer is declared after the store and therefore destroyed before it; detaching it
  // leaves the store no dangling pointer.
  store.setObserver(nullptr);
  // The recorder counts writes, not distinct keys, so a default written twice would show here
  // though the stored result looked the same.
  ASSERT_EQ(order.keys.size(), firstRunEntries().size());
  EXPECT_EQ(order.keys.back(), keys::First_Time);
}

TEST(FirstRunDefaults, ASecondStartWritesNothing) {
  TemporaryFolder data;
  {
    StartedGame first(640, 1136, data.path());
    ASSERT_TRUE(first.launch());
    // The three values differ from the defaults of 1, true and 0, so defaults written again would
    // show as a change.
    first.context().store.setInt(keys::HINT_COUNTER, 7);
    first.context().store.setBool(keys::SoundOn, false);
    first.context().store.setInt(keys::View_Done_Counter(3), 12);
    first.context().store.flush();
  }
  StartedGame second(640, 1136, data.path());
  // Taken after construction but before launch(), so it holds what the first start saved and not
  // yet anything the second might write.
  const auto before = second.context().store.entries();
  ASSERT_TRUE(second.launch());
  EXPECT_EQ(second.context().store.entries(), before);
  // Two values are also checked by name, since the comparison above would hold as well if both
  // lists had lost them.
  EXPECT_EQ(second.context().store.getInt(keys::HINT_COUNTER), 7);
  EXPECT_FALSE(second.context().store.getBool(keys::SoundOn));
}

// The two stored switches and the volumes start-up must derive from them.
struct AudioCase {
  bool musicOn;
  bool soundOn;
  float musicVolume;
  float effectsVolume;
};

class AudioAtStartUp : public ::testing::TestWithParam<AudioCase> {};

// The track starts even with music off (at volume 0) and effects stay at a
// whisper with sound off, so switching either on only changes a volume.
TEST_P(AudioAtStartUp, StartsTheMusicAtTheStoredVolumesAndPreloadsTheChimes) {
  const AudioCase& switches = GetParam();
  TemporaryFolder data;
  {
    engine::SettingsStore store(data.path() / engine::SettingsStore::kDefaultFileName);
    // With the gate set, start-up skips the first-run defaults; without it they would turn both
    // switches on again and the cases with a switch off would test nothing.
    store.setBool(keys::First_Time, true);
    store.setBool(keys::MusicOn, switches.musicOn);
    store.setBool(keys::SoundOn, switches.soundOn);
    store.flush();
  }
  StartedGame game(640, 1136, data.path());
  ASSERT_TRUE(game.launch());

  const float music = switches.musicVolume;
  const float effects = switches.effectsVolume;
  // The last two numbers of a call are the music and effects volumes in force once it is made.
  // With music on and sound off they run 1 and 1, then 0.05 and 1, then 0.05 and 0.001, and stay
  // there for the calls that follow.
  std::vector<AudioCall> expected{
      {AudioCallKind::PlayMusic, "MainBgSound.mp3", true, 0.0f, 1.0f, 1.0f},
      {AudioCallKind::SetMusicVolume, "", false, music, music, 1.0f},
      {AudioCallKind::SetEffectsVolume, "", false, effects, music, effects},
      {AudioCallKind::PlayMusic, "MainBgSound.mp3", true, 0.0f, music, effects},
  };
  for (int n = 1; n <= 8; ++n) {
    expected.push_back({AudioCallKind::PreloadEffect, "SFX_" + std::to_string(n) + ".mp3", false, 0.0f, music, effects});
  }
  // The loading screen, the first scene, starts by stopping every effect.
  expected.push_back({AudioCallKind::StopAllEffects, "", false, 0.0f, music, effects});
  EXPECT_EQ(game.audio().calls(), expected);
  EXPECT_EQ(game.audio().music(), "MainBgSound.mp3");
}

// All four combinations, so that each volume is seen to follow its own switch and not the other.
INSTANTIATE_TEST_SUITE_P(Switches, AudioAtStartUp,
                         ::testing::Values(AudioCase{true, true, 0.05f, 1.0f}, AudioCase{false, true, 0.0f, 1.0f},
                                           AudioCase{true, false, 0.05f, 0.001f},
                                           AudioCase{false, false, 0.0f, 0.001f}),
                         [](const auto& testCase) {
                           return std::string(testCase.param.musicOn ? "MusicOn" : "MusicOff") +
                                  (testCase.param.soundOn ? "SoundOn" : "SoundOff");
                         });

// In the background no frame runs actions or timers; the music is left
// alone; coming back carries on where it stopped.
TEST(Lifecycle, TheBackgroundPausesActionsAndTimersButNotTheMusic) {
  TemporaryFolder data;
  StartedGame game(640, 1136, data.path());
  ASSERT_TRUE(game.launch());
  engine::Director& director = game.context().director;
  auto* mover = director.runningScene()->addChild(engine::Node::create());
  // 60 points in one second is one point a frame at 60 frames a second, so 30 frames bring it to x
  // = 30, halfway.
  mover->runAction(engine::moveBy(1.0, {60, 0}));
  int timerCalls = 0;
  mover->scheduleEveryFrame("count", [&timerCalls](double) { ++timerCalls; });
  // Drops the calls made by start-up, so the empty list at the end speaks only of the trip to the
  // background and back.
  game.audio().clearCalls();

  for (int i = 0; i < 30; ++i) director.runFrame();
  EXPECT_NEAR(mover->position().x, 30.0f, 0.01f);
  game.platform().injectLifecycle(engine::LifecycleEvent::EnteredBackground);
  // Two seconds of frames, far more than the half second the move still needs: if actions ran on,
  // it would have reached 60.
  for (int i = 0; i < 120; ++i) director.runFrame();
  EXPECT_TRUE(director.isPaused());
  EXPECT_NEAR(mover->position().x, 30.0f, 0.01f);
  EXPECT_EQ(timerCalls, 30);

  game.platform().injectLifecycle(engine::LifecycleEvent::EnteredForeground);
  for (int i = 0; i < 30; ++i) director.runFrame();
  EXPECT_FALSE(director.isPaused());
  EXPECT_NEAR(mover->position().x, 60.0f, 0.01f);
  // The count is the stricter check. The move ends at 60 however much time it is given, while a
  // timer making up for the 120 paused frames would have counted past 60.
  EXPECT_EQ(timerCalls, 60);
  EXPECT_TRUE(game.audio().calls().empty());
  EXPECT_EQ(game.audio().music(), "MainBgSound.mp3");
}

TEST(ApplicationInit, LogsOneLineAndReplacesTheApplicationKeptBefore) {
  TemporaryFolder data;
  engine::HeadlessPlatform platform;
  const engine::ApplicationSettings settings{{testing::resourceDir()}, data.path(), engine::AudioOutput::Recording};
  engine::LogCapture log;
  GameApplication& first = Application_Init(platform, settings);
  EXPECT_EQ(Current_Application(), &first);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Gem Atelier: application init"});

  // From here on only `second` is used, since `first` refers to the application that was replaced.
  GameApplication& second = Application_Init(platform, settings);
  EXPECT_EQ(Current_Application(), &second);
  // Guards the hand-over: giving up the old application must not clear or keep the current
  // director.
  EXPECT_EQ(engine::Director::current(), &second.context().director);
  EXPECT_TRUE(second.launch());
  // The application is kept globally but was given a platform local to this test, so it has to go
  // before the platform does.
  Release_Application();
  EXPECT_EQ(Current_Application(), nullptr);
}

}  // namespace
}  // namespace gem
