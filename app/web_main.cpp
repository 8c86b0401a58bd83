// gem-atelier in a browser: the page hands over the same command line as
// the desktop's (its address's ?order= as --level-order, the privacy page's
// address), and the program starts the game's frames and returns; the
// browser runs them from then on (web_program.hpp).
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "app/desktop_program.hpp"
#include "app/web_program.hpp"

namespace {

// Where the page's files put the resources.
constexpr const char* kResourceFolder = "/res";

}  // namespace

int main(int argc, char** argv) {
  using namespace gem::app;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = parseCommandLine(arguments);
  if (const auto* error = std::get_if<CommandLineError>(&parsed)) {
    std::cerr << "gem-atelier: " << error->message << "\n";
    return exitBadCommandLine;
  }
  const auto& options = std::get<Options>(parsed);
  try {
    return startWebProgram(options, options.resourceDir.value_or(kResourceFolder)) ? exitDone : exitFailure;
  } catch (const std::runtime_error& error) {
    std::cerr << "gem-atelier: " << error.what() << "\n";
    return exitFailure;
  }
}
