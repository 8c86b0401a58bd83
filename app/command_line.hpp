#pragma once
// The command line of the desktop program: every option, its parsing into a
// plain Options value, and the --help text. Nothing here touches the
// display, the file system or the game; defaults that depend on the machine
// (window size, writable directory, resource folder, privacy page) stay
// empty here and are filled in by the program.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "app/window_size.hpp"

namespace gem::app {

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 48;

struct Options {
  std::optional<PixelSize> window;              // nullopt: defaultWindowSize of the display
  std::optional<std::filesystem::path> dataDir;  // nullopt: the user's per-program directory
  std::optional<std::filesystem::path> resourceDir;  // nullopt: the built resources
  bool headless = false;
  std::optional<std::filesystem::path> script;
  std::optional<std::string> levelOrder;  // the host's level-order text, passed on as given
  bool online = false;                    // what the host's connectivity test answers
  std::optional<std::string> privacyUrl;  // nullopt: defaultPrivacyUrl of the resources
  std::optional<int> openLevel;           // design kFirstLevel..kLastLevel to open at once
  bool showHelp = false;                  // --help: print usageText() and exit
  friend bool operator==(const Options&, const Options&) = default;
};

// Every field, for failing test assertions.
std::ostream& operator<<(std::ostream& out, const Options& options);

struct CommandLineError {
  std::string message;  // one line, no program name, no trailing newline
};

// `arguments` excludes the program name. Options may be given as
// "--name VALUE" or "--name=VALUE"; a separate value may not start with
// "--" (use the "=" form for such a value). Each option may be given once.
// --help ends the parsing: what follows it is not looked at.
std::variant<Options, CommandLineError> parseCommandLine(std::span<const std::string_view> arguments);

// The --help text: a usage line, then one line for each option.
std::string usageText();

}  // namespace gem::app
