#pragma once
// The games the crash test plays: a QA script (README "QA scripts") for
// one necklace level, made from the level's layout and its saved state so
// that its taps and drags land on slots that are still empty.

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "tests/crash/level_layout.hpp"

namespace gem::crash {

enum class Scenario {
  FromTheLoadingScreen,  // through the menus into the level listed first, a few stones by hand
  HandPlacement,         // the level opened at start, some stones of the selected kind tapped
  FinishDesign,          // every remaining stone dragged into place, kind after kind
  LeaveThroughOverlay,   // a few stones by hand, then Back and Yes to the level screen
  AutoFill,              // the selected kind filled by the auto-fill (after a rewarded ad when none is in stock)
  Reset,                 // a few stones by hand, the level reset, a few stones in the new design
  SwitchSoundAndMusic,   // a few stones by hand, sound or music or both switched in the settings, more stones
};

inline constexpr int kScenarioCount = 7;

std::string_view scenarioName(Scenario scenario);

// The script; the program is started with `--open-level layout.level`
// except for FromTheLoadingScreen. Every script first writes the program's
// log as it stands at start into `startLog` (sound_check.hpp).
std::string scenarioScript(Scenario scenario, const LevelLayout& layout, const StoreState& store,
                           std::mt19937& random, const std::filesystem::path& startLog);

// A level opened at start and left again at once: the opening rebuilds its
// counts from its slots, and takes the photo a finished level lacks.
std::string openAndQuitScript(const std::filesystem::path& startLog);

}  // namespace gem::crash
