#pragma once
// The program around the game in a browser tab: the canvas platform, the
// browser's host as the active bridge with the desktop's rewarded-ad panel,
// the settings store in the page's persistent storage, and frames run by
// the browser. When the game ends (Yes on the main menu's exit popup) the
// frames stop and the page shows its quiet screen: a tab cannot be closed.
//
// The page's tests read the game's state through the QA dumps (qa_dumps.hpp):
// the exported gem_web_tree() and gem_web_store() return their JSON texts,
// gem_web_audio() the music and effects volumes.

#include <filesystem>

#include "app/command_line.hpp"

namespace gem::app {

// Starts the game and its frames and returns at once (the browser runs
// them). Throws std::runtime_error when the canvas gives no renderer.
// False when the game could not start.
bool startWebProgram(const Options& options, const std::filesystem::path& resources);

}  // namespace gem::app
