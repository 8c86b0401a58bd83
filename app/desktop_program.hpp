#pragma once
// The desktop program around the game: picks the platform (a window, or
// headless), makes the desktop host the active bridge with its debug log in
// the engine's log and its rewarded-ad panel drawn above the scenes, starts
// the game through the application-init hook, and either runs it until the
// window closes or plays a QA script on it.

#include <filesystem>
#include <optional>

#include "app/command_line.hpp"
#include "app/qa_script.hpp"

namespace gem::app {

enum ExitStatus : int { exitDone = 0, exitFailure = 1, exitBadCommandLine = 2, exitBadScript = 3 };

// The window of a headless run without --window: the design area's own
// size, so a QA run gives the same pixels on every machine.
inline constexpr PixelSize kHeadlessWindow{640, 1136};

// `defaultResourceDir` stands in for a missing --resources. Throws
// std::runtime_error when no window (or frame buffer) can be made, also
// when there is no display to show one on.
ExitStatus runDesktopProgram(const Options& options, const std::optional<Script>& script,
                             const std::filesystem::path& defaultResourceDir);

}  // namespace gem::app
