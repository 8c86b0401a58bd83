#pragma once
// The games the crash test plays: a QA script (README "QA scripts") for
// one necklace level, made from the level's layout and its saved state so
// that its taps and drags land on slots that are still empty.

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
};

inline constexpr int scenarioCount = 6;

std::string_view scenarioName(Scenario scenario);

// The script; the program is started with `--open-level layout.level`
// except for FromTheLoadingScreen.
std::string scenarioScript(Scenario scenario, const LevelLayout& layout, const StoreState& store,
                           std::mt19937& random);

// A level opened at start and left again at once: the opening rebuilds its
// counts from its slots.
std::string openAndQuitScript();

}  // namespace gem::crash
