// Sections: the option table (one row per option, shared by the parser and
// the help text); the parser; printing options; the help text.
#include "app/command_line.hpp"

#include <algorithm>
#include <array>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/privacy_page.hpp"
#include "app/quoted_text.hpp"
#include "app/strict_number.hpp"

namespace gem::app {
namespace {

// ---- The option table ------------------------------------------------------

// Stores a value into the options; returns an error message or nothing.
using ApplyValue = std::optional<std::string> (*)(Options&, std::string_view value);

// One row serves both users of the table: the parser matches name, reads valueName to decide
// whether a value is taken and then calls apply, while the help text prints the three texts.
struct OptionSpec {
  std::string_view name;
  std::string_view valueName;  // empty: a switch without a value
  std::string_view help;
  ApplyValue apply;
};

// The option name is used for the message alone, and target stays as it was when the value is
// empty.
std::optional<std::string> storeNonEmptyPath(std::optional<std::filesystem::path>& target,
                                             std::string_view option, std::string_view value) {
  if (value.empty()) {
    return std::string(option) + " needs a path, not an empty text";
  }
  target = std::filesystem::path(value);
  return std::nullopt;
}

// Rows appear in the help in this order. The array size must follow the number of rows: too many
// do not compile, and too few leave a blank row that would show in the help. The lambdas capture
// nothing, since only such lambdas convert to the plain function pointer ApplyValue; they reach
// the options through their first argument.
constexpr std::array<OptionSpec, 10> kOptionTable{{
    {"--window", "WxH", "window size in pixels (default: fits the screen; 640x1136 headless)",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
       // The result is stored before it is tested. A refused size leaves window empty, but that
       // value goes nowhere, because run() returns the message instead of the options.
       o.window = parseWindowSize(value);
       if (o.window) {
         return std::nullopt;
       }
       return "--window needs WIDTHxHEIGHT in whole pixels from 1 to " +
              std::to_string(kLargestWindowSide) + ", like 540x960, not " + quoted(value);
     }},
    {"--data-dir", "DIR", "writable directory (settings store, necklace photos)",
     [](Options& o, std::string_view value) { return storeNonEmptyPath(o.dataDir, "--data-dir", value); }},
    {"--resources", "DIR", "folder of pictures, sounds, fonts and level files",
     [](Options& o, std::string_view value) {
       return storeNonEmptyPath(o.resourceDir, "--resources", value);
     }},
    {"--headless", "", "run without a window, game time as fast as possible",
     [](Options& o, std::string_view) -> std::optional<std::string> {
       o.headless = true;
       return std::nullopt;
     }},
    {"--script", "FILE", "play a QA script of timed touches, keys and dumps",
     [](Options& o, std::string_view value) { return storeNonEmptyPath(o.script, "--script", value); }},
    {"--level-order", "TEXT", "the level order the host reports, e.g. 3,1,2,...,48",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
       // Not checked here, so "--level-order=" stores an empty text; the desktop program treats
       // that like a missing option.
       o.levelOrder = std::string(value);
       return std::nullopt;
     }},
    {"--online", "", "the host reports a network connection",
     [](Options& o, std::string_view) -> std::optional<std::string> {
       o.online = true;
       return std::nullopt;
     }},
    {"--privacy-url", "URL", "privacy page address (default: the page in the resources)",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
       if (!isOpenableUrl(value)) {
         return "--privacy-url needs an http://, https:// or file:// address without blanks, not " +
                quoted(value);
       }
       o.privacyUrl = std::string(value);
       return std::nullopt;
     }},
    {"--open-level", "N", "open necklace design N (1 to 48) directly",
     [](Options& o, std::string_view value) -> std::optional<std::string> {
       // parseCount is given only the upper limit, so the lower one is tested here. The range is
       // also written out in the message and the help text, and both must change together with
       // kFirstLevel and kLastLevel.
       o.openLevel = parseCount(value, kLastLevel);
       if (o.openLevel && *o.openLevel >= kFirstLevel) {
         return std::nullopt;
       }
       return "--open-level needs a design number from 1 to 48, not " + quoted(value);
     }},
    {"--help", "", "show this text and exit",
     [](Options& o, std::string_view) -> std::optional<std::string> {
       // The loop in run() tests this flag, which is how --help ends the parsing.
       o.showHelp = true;
       return std::nullopt;
     }},
}};

// Names must match in full and in case. The pointer refers to the static table, so it stays valid
// and two finds of one option give equal pointers, which the duplicate test in takeOption relies
// on.
const OptionSpec* findOption(std::string_view name) {
  const auto found = std::find_if(kOptionTable.begin(), kOptionTable.end(),
                                  [&](const OptionSpec& spec) { return spec.name == name; });
  return found == kOptionTable.end() ? nullptr : &*found;
}

// ---- The parser ------------------------------------------------------------

class CommandLineParser {
 public:
  // The span is kept, not copied, so the argument texts must outlive the parser.
  explicit CommandLineParser(std::span<const std::string_view> arguments) : arguments_(arguments) {}

  // The first error ends the parsing and drops what was stored so far. Since arguments are read
  // from left to right, "--help --bogus" succeeds but "--bogus --help" fails. No arguments at all
  // give the default options.
  std::variant<Options, CommandLineError> run() {
    while (next_ < arguments_.size() && !options_.showHelp) {
      if (auto error = takeOption()) {
        return CommandLineError{std::move(*error)};
      }
    }
    return options_;
  }

 private:
  // Reads the option at next_ and its value; returns an error message or nothing.
  std::optional<std::string> takeOption() {
    // Stepping past the option first means that a separate value, if there is one, is now at
    // next_.
    const std::string_view argument = arguments_[next_++];
    if (!argument.starts_with("--")) {
      return "unexpected argument " + quoted(argument);
    }
    const auto equals = argument.find('=');
    // Without "=", equals is npos and substr gives the whole argument, so both spellings share
    // this lookup. In "--window=540x960" the sign is at 8: the name is the first 8 characters and
    // the value starts at 9.
    const OptionSpec* spec = findOption(argument.substr(0, equals));
    if (spec == nullptr) {
      return "unknown option " + quoted(argument.substr(0, equals));
    }
    // Compared by table row, so "--script a --script=b" counts as a repeat although the spellings
    // differ.
    if (std::find(seen_.begin(), seen_.end(), spec) != seen_.end()) {
      return std::string(spec->name) + " is given twice";
    }
    seen_.push_back(spec);
    if (spec->valueName.empty()) {
      // Refuses "--headless=" as well: the sign alone counts as a value, even with nothing after
      // it.
      if (equals != std::string_view::npos) {
        return std::string(spec->name) + " takes no value";
      }
      return spec->apply(options_, {});
    }
    if (equals != std::string_view::npos) {
      // Only the first "=" splits, so "--data-dir=a=b" gives the value "a=b". An empty value is
      // passed on, and the row's own function decides whether to accept it.
      return spec->apply(options_, argument.substr(equals + 1));
    }
    // The size test must come first, as it keeps the index in range. With "--script --headless"
    // this reports the missing value instead of taking the next option for a file name; a value
    // with a single dash is accepted.
    if (next_ == arguments_.size() || arguments_[next_].starts_with("--")) {
      return std::string(spec->name) + " needs a value: " + std::string(spec->name) + " " +
             std::string(spec->valueName);
    }
    return spec->apply(options_, arguments_[next_++]);
  }

  std::span<const std::string_view> arguments_;
  // Index of the first unread argument; it never exceeds arguments_.size().
  std::size_t next_ = 0;
  std::vector<const OptionSpec*> seen_;
  Options options_;
};

}  // namespace

// The returned options own their strings and paths, so the arguments need not outlive the result.
std::variant<Options, CommandLineError> parseCommandLine(std::span<const std::string_view> arguments) {
  return CommandLineParser(arguments).run();
}

namespace {

// Writes a leading space, so calls can follow one another without separators. A path is streamed
// in quotes by the standard library, while the other texts appear bare.
template <class T>
void printField(std::ostream& out, std::string_view name, const std::optional<T>& value) {
  out << ' ' << name << '=';
  if (value) {
    out << *value;
  } else {
    out << "(default)";
  }
}

}  // namespace

// Fields are listed by hand: unlike the defaulted operator==, this does not pick up a new field of
// Options by itself.
std::ostream& operator<<(std::ostream& out, const Options& options) {
  out << "{";
  printField(out, "window", options.window);
  printField(out, "dataDir", options.dataDir);
  printField(out, "resourceDir", options.resourceDir);
  out << " headless=" << options.headless;
  printField(out, "script", options.script);
  printField(out, "levelOrder", options.levelOrder);
  out << " online=" << options.online;
  printField(out, "privacyUrl", options.privacyUrl);
  printField(out, "openLevel", options.openLevel);
  return out << " showHelp=" << options.showHelp << " }";
}

// ---- The help text ---------------------------------------------------------

std::string usageText() {
  // Width of the left column: name, one space, value name. "--level-order TEXT" is the longest
  // with 13 + 1 + 4 = 18, so help texts start after 2 + 18 + 2 = 22 characters.
  std::size_t widest = 0;
  for (const OptionSpec& spec : kOptionTable) {
    widest = std::max(widest, spec.name.size() + 1 + spec.valueName.size());
  }
  std::ostringstream out;
  out << "Usage: gem-atelier [options]\n"
         "Decorate necklace designs with gem stones.\n\n";
  for (const OptionSpec& spec : kOptionTable) {
    std::string left(spec.name);
    if (!spec.valueName.empty()) {
      left += ' ';
      left += spec.valueName;
    }
    // Only ever pads, because widest is at least as long as any row's left part.
    left.resize(widest, ' ');
    out << "  " << left << "  " << spec.help << "\n";
  }
  // These numbers repeat the ExitStatus values of desktop_program.hpp and must be kept equal to
  // them.
  out << "\nExit status: 0 done, 1 failure while running, 2 bad command line, 3 bad QA script.\n";
  return out.str();
}

}  // namespace gem::app
