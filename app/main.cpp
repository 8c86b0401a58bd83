// gem-atelier: the desktop program. Reads the command line, checks its
// folders and the QA script if one is given, and starts the game
// (desktop_program.hpp).
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "app/desktop_program.hpp"
#include "app/option_folders.hpp"
#include "app/qa_script_file.hpp"
#include "engine/services/large_blocks.hpp"

namespace {

// Shared by parser errors and folder errors, so both end with status 2.
int badCommandLine(const gem::app::CommandLineError& error) {
  std::cerr << "gem-atelier: " << error.message << " (try --help)\n";
  return gem::app::exitBadCommandLine;
}

}  // namespace

int main(int argc, char** argv) {
  engine::returnLargeBlocksWhenFreed();
  using namespace gem::app;
  // The views point into argv, which lasts as long as the program.
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = parseCommandLine(arguments);
  if (const auto* error = std::get_if<CommandLineError>(&parsed)) return badCommandLine(*error);
  const auto& options = std::get<Options>(parsed);
  // Answered before the folders are looked at, so --help works even after a folder option that
  // would be refused.
  if (options.showHelp) {
    std::cout << usageText();
    return exitDone;
  }
  if (const auto error = checkOptionFolders(options)) return badCommandLine(*error);
  std::optional<Script> script;
  // The script is loaded before the program is built, so a bad one ends with status 3 without a
  // window ever opening.
  if (options.script) {
    auto loaded = loadScript(*options.script);
    if (const auto* error = std::get_if<ScriptError>(&loaded)) {
      std::cerr << "gem-atelier: " << options.script->string() << ": " << *error << "\n";
      return exitBadScript;
    }
    script = std::move(std::get<Script>(loaded));
  }
  // Catches, for example, the missing display reported by requireDisplay. Filesystem errors derive
  // from std::runtime_error and end here too.
  try {
    return runDesktopProgram(options, script, GEM_DEFAULT_RESOURCE_DIR);
  } catch (const std::runtime_error& error) {
    std::cerr << "gem-atelier: " << error.what() << "\n";
    return exitFailure;
  }
}
