// gem-atelier: the desktop program. Reads the command line, checks the QA
// script if one is given, and starts the game.
#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "app/qa_script_file.hpp"

namespace {

enum ExitStatus : int { done = 0, failure = 1, badCommandLine = 2, badScript = 3 };

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = gem::app::parseCommandLine(arguments);
  if (const auto* error = std::get_if<gem::app::CommandLineError>(&parsed)) {
    std::cerr << "gem-atelier: " << error->message << " (try --help)\n";
    return badCommandLine;
  }
  const auto& options = std::get<gem::app::Options>(parsed);
  if (options.showHelp) {
    std::cout << gem::app::usageText();
    return done;
  }
  if (options.script) {
    const auto script = gem::app::loadScript(*options.script);
    if (const auto* error = std::get_if<gem::app::ScriptError>(&script)) {
      std::cerr << "gem-atelier: " << options.script->string() << ": " << *error << "\n";
      return badScript;
    }
  }
  std::cerr << "gem-atelier: the game itself is not built yet; try --help\n";
  return failure;
}
