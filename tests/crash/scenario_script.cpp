#include "tests/crash/scenario_script.hpp"

#include <algorithm>
#include <array>
#include <sstream>
#include <vector>

#include "shell/stored_keys.hpp"

// Sections: points on the screen; the parts of a game; the scenarios.

namespace gem::crash {
namespace {

// ---- Points on the screen -------------------------------------------------------

// The page sits at the design area's centre while it is neither panned nor
// zoomed, which is how a level opens.
engine::Vec2 slotPoint(const LevelLayout& layout, int slot) {
  const engine::Vec2 onPage = layout.slotPosition[static_cast<std::size_t>(slot)];
  return {320.0f + onPage.x, 568.0f + onPage.y};
}

constexpr engine::Vec2 kTutorialOk{320.0f, 80.0f};
constexpr engine::Vec2 kExitYes{205.0f, 331.0f};
constexpr engine::Vec2 kResetButton{240.0f, 970.0f};
constexpr engine::Vec2 kAutoFillButton{460.0f, 970.0f};
constexpr engine::Vec2 kSettingsButton{50.0f, 970.0f};
constexpr engine::Vec2 kSoundSwitch{482.0f, 442.0f};
constexpr engine::Vec2 kMusicSwitch{482.0f, 322.0f};
constexpr engine::Vec2 kSettingsClose{578.0f, 610.0f};

// "x y", as a script command takes a point.
std::string at(engine::Vec2 point) {
  std::ostringstream text;
  text << point.x << ' ' << point.y;
  return text.str();
}

// ---- The parts of a game --------------------------------------------------------

// The kind the scene selects on opening and after each finished kind: the
// first one with an empty slot; 0 when the level is full.
int selectedKind(const LevelLayout& layout, const StoreState& store) {
  const std::vector<int> filled = filledByKind(layout, store);
  for (int kind = 1; kind <= layout.kinds; ++kind) {
    if (filled[static_cast<std::size_t>(kind)] < layout.stonesOfKind[static_cast<std::size_t>(kind)]) return kind;
  }
  return 0;
}

std::vector<int> emptySlotsOf(const LevelLayout& layout, const StoreState& store, int kind) {
  std::vector<int> slots;
  for (int slot = 1; slot <= layout.slots(); ++slot) {
    if (layout.slotKind[static_cast<std::size_t>(slot)] == kind && !isFilled(store, layout.level, slot)) {
      slots.push_back(slot);
    }
  }
  return slots;
}

// The tutorial of the run's first opening, then the entry animation.
void passTheTutorial(std::ostream& script) { script << "wait 7\ntap " << at(kTutorialOk) << "\nwait 4\n"; }

void comeFromTheLoadingScreen(std::ostream& script) {
  script << "wait 3.5\ntap 320 150\n"  // Play on the loading screen
            "wait 4.2\ntap 452 196\n"  // Play on the main menu
            "wait 1.5\ntap 175 781\n";  // the first box of the level screen
  passTheTutorial(script);
}

// Some empty slots of the selected kind, tapped one by one in a random order.
void tapSomeStones(std::ostream& script, const LevelLayout& layout, const StoreState& store, std::mt19937& random) {
  std::vector<int> slots = emptySlotsOf(layout, store, selectedKind(layout, store));
  if (slots.empty()) return;
  std::shuffle(slots.begin(), slots.end(), random);
  const auto taps = std::uniform_int_distribution<std::size_t>(1, slots.size())(random);
  for (std::size_t tap = 0; tap < taps; ++tap) script << "tap " << at(slotPoint(layout, slots[tap])) << "\nwait 0.05\n";
  script << "wait 0.5\n";
}

// One finger over every empty slot of the kind, there and back, so that a
// slot lying under another of its kind is reached too.
void dragOverKind(std::ostream& script, const LevelLayout& layout, const std::vector<int>& slots) {
  std::vector<int> path = slots;
  path.insert(path.end(), slots.rbegin(), slots.rend());
  script << "down 0 " << at(slotPoint(layout, path.front())) << '\n';
  for (const int slot : path) script << "wait 0.02\nmove 0 " << at(slotPoint(layout, slot)) << '\n';
  script << "up 0 " << at(slotPoint(layout, path.back())) << "\nwait 2.6\n";  // the finished kind's box leaves
}

void fillEveryKind(std::ostream& script, const LevelLayout& layout, const StoreState& store) {
  for (int kind = selectedKind(layout, store); kind >= 1 && kind <= layout.kinds; ++kind) {
    const std::vector<int> slots = emptySlotsOf(layout, store, kind);
    if (!slots.empty()) dragOverKind(script, layout, slots);
  }
}

// A grey button (none in stock) first asks for a rewarded ad: the desktop
// host's panel shows for 2 s, then the reward arrives.
void autoFill(std::ostream& script, const LevelLayout& layout, const StoreState& store) {
  const auto stock = store.find(keys::Autofill_COUNTER);
  if (stock == store.end() || stock->second < 1) script << "tap " << at(kAutoFillButton) << "\nwait 3\n";
  const auto stones = emptySlotsOf(layout, store, selectedKind(layout, store)).size();
  script << "tap " << at(kAutoFillButton) << "\nwait " << 0.05 * static_cast<double>(stones) + 2.6 << '\n';
}

// The reset presses its button, waits 1 s and fades to the level anew in
// 1 s; the new scene takes no input for its first 5 s.
void resetTheLevel(std::ostream& script) { script << "tap " << at(kResetButton) << "\nwait 8\n"; }

void leaveThroughTheOverlay(std::ostream& script) { script << "key back\nwait 0.6\ntap " << at(kExitYes) << "\nwait 2\n"; }

// The gear's bounce and the popup's shade take their taps for 0.63 s; the
// popup closes in 0.65 s. Sound, music or both are switched, each written
// and flushed as it is tapped.
void switchSoundOrMusic(std::ostream& script, std::mt19937& random) {
  const int which = std::uniform_int_distribution<int>(1, 3)(random);
  script << "tap " << at(kSettingsButton) << "\nwait 0.8\n";
  if ((which & 1) != 0) script << "tap " << at(kSoundSwitch) << "\nwait 0.2\n";
  if ((which & 2) != 0) script << "tap " << at(kMusicSwitch) << "\nwait 0.2\n";
  script << "tap " << at(kSettingsClose) << "\nwait 1\n";
}

// At the start, the volumes the game took from its store.
void writeTheStartLog(std::ostream& script, const std::filesystem::path& startLog) {
  script << "log " << startLog.string() << '\n';
}

}  // namespace

// ---- The scenarios ------------------------------------------------------------------

std::string_view scenarioName(Scenario scenario) {
  static constexpr std::array<std::string_view, kScenarioCount> kNames = {
      "from the loading screen", "hand placement", "finishing a design", "leaving through the overlay",
      "auto-fill", "reset", "switching sound and music"};
  return kNames[static_cast<std::size_t>(scenario)];
}

std::string scenarioScript(Scenario scenario, const LevelLayout& layout, const StoreState& store,
                           std::mt19937& random, const std::filesystem::path& startLog) {
  std::ostringstream script;
  writeTheStartLog(script, startLog);
  if (scenario == Scenario::FromTheLoadingScreen) {
    comeFromTheLoadingScreen(script);
  } else {
    passTheTutorial(script);
  }
  if (scenario == Scenario::FinishDesign) {
    fillEveryKind(script, layout, store);
    script << "wait 3\n";  // the finished design celebrates and opens its popup
  } else if (scenario == Scenario::AutoFill) {
    autoFill(script, layout, store);
  } else {
    tapSomeStones(script, layout, store, random);
  }
  if (scenario == Scenario::Reset) {
    resetTheLevel(script);
    tapSomeStones(script, layout, StoreState{}, random);
  }
  if (scenario == Scenario::SwitchSoundAndMusic) {
    switchSoundOrMusic(script, random);
    tapSomeStones(script, layout, store, random);
  }
  if (scenario == Scenario::LeaveThroughOverlay) leaveThroughTheOverlay(script);
  script << "quit\n";
  return script.str();
}

std::string openAndQuitScript(const std::filesystem::path& startLog) {
  std::ostringstream script;
  writeTheStartLog(script, startLog);
  script << "wait 0.1\nquit\n";
  return script.str();
}

}  // namespace gem::crash
