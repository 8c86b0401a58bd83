#pragma once
// The resource files a screen needs that a platform may fetch only when
// asked (engine::Platform::fetchResources): a browser's first download
// carries the loading screen and the main menu, and the rest comes as the
// player goes on. The level screen needs every interface picture, the
// level files with their slot-count table and every design's thumbnail; a
// design (opened from the level screen, or at start) needs every interface
// picture too, its own pictures (border, kind overlays, stones), its level
// file, and the page and the tutorial's demo stone that every design
// shows. Where every file is on disk the screen opens at once, as it
// always has.

#include <functional>
#include <string>
#include <vector>

namespace engine {
struct Context;
}

namespace gem {

std::vector<std::string> Level_Screen_Files();
// Only the level file for a `level` outside 1..48.
std::vector<std::string> Design_Files(int level);

// Asks the platform for `files` and calls `open` once they are there. When
// they cannot be had the screen stays (with a log line naming `what`, and
// a strip that tells the player, shell/fetch_notice.hpp) and touches,
// turned off for the hand-over, are on again.
void Open_When_Fetched(const engine::Context& ctx, const std::vector<std::string>& files, const std::string& what,
                       std::function<void()> open);

}  // namespace gem
