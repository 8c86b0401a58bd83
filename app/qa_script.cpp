// Sections: reading typed arguments; the command table; checks across lines
// (fingers, total time); the line loop; printing.
#include "app/qa_script.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>

#include "app/design_area.hpp"
#include "app/quoted_text.hpp"
#include "app/strict_number.hpp"

namespace gem::app {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// The words are views into text, which must outlive them. Carriage return counts as a blank, so a
// CRLF line splits like any other; a text of blanks alone gives no words.
std::vector<std::string_view> splitWords(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\v\f";
  std::vector<std::string_view> words;
  std::size_t start = text.find_first_not_of(blanks);
  while (start != std::string_view::npos) {
    // The last word may have no blank after it, so npos is cut back to the text's size; the search
    // for the next word from there finds nothing and ends the loop.
    const std::size_t end = std::min(text.find_first_of(blanks, start), text.size());
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(blanks, end);
  }
  return words;
}

// ---- Reading typed arguments -----------------------------------------------

// The arguments of one line with their names from the command's syntax
// ("X", "S", ...). A getter that meets a bad value records the first error
// and returns a harmless value; the caller looks at error() at the end.
class Arguments {
 public:
  // Keeps views only, and the getters index without a check: both spans must be equally long and
  // outlive this object, which parseCommand ensures.
  Arguments(std::span<const std::string_view> values, std::span<const std::string_view> names)
      : values_(values), names_(names) {}

  double number(std::size_t i) {
    const auto value = parseFiniteNumber(values_[i]);
    if (!value) {
      fail(std::string(names_[i]) + " must be a finite number, not " + quoted(values_[i]));
    }
    return value.value_or(0.0);
  }

  // A distance between two fingers: no more than the design area is wide.
  float distance(std::size_t i) {
    const double value = number(i);
    if (value < 0.0 || value > kDesignWidth) {
      fail(std::string(names_[i]) + " must be from 0 to 640, not " + quoted(values_[i]));
      return 0.0f;
    }
    return static_cast<float>(value);
  }

  Micros seconds(std::size_t i) {
    const double value = number(i);
    const double longest = std::chrono::duration<double>(kLongestScript).count();
    if (value < 0.0) {
      fail(std::string(names_[i]) + " must be zero or more seconds, not " + quoted(values_[i]));
    } else if (value > longest) {
      fail(std::string(names_[i]) + " must be at most 86400 seconds, not " + quoted(values_[i]));
    } else {
      // The range test above keeps the product at 8.64e10 or less, well within the integer.
      // Rounding rather than cutting off means 0.05 gives 50000 us even if the product falls just
      // short of it.
      return Micros(std::llround(value * 1e6));
    }
    return Micros{0};
  }

  int finger(std::size_t i) {
    const auto value = parseCount(values_[i], kHighestFinger);
    if (!value) {
      fail(std::string(names_[i]) + " must be a finger number from 0 to " +
           std::to_string(kHighestFinger) + ", not " + quoted(values_[i]));
    }
    return value.value_or(0);
  }

  // Arguments i and i + 1 as a point inside the design area.
  Vec2 point(std::size_t i) {
    const double x = number(i);
    const double y = number(i + 1);
    // Compared as doubles, before narrowing to float could round a point just outside onto the
    // edge.
    if (!insideDesignArea(x, y)) {
      fail("point (" + std::string(values_[i]) + ", " + std::string(values_[i + 1]) +
           ") lies outside the 640 x 1136 design area");
      return {};
    }
    return {static_cast<float>(x), static_cast<float>(y)};
  }

  std::string_view text(std::size_t i) const { return values_[i]; }

  void fail(std::string message) {
    // The first error stays, since a later one may only follow from the harmless value returned
    // after it.
    if (!error_) {
      error_ = std::move(message);
    }
  }

  const std::optional<std::string>& error() const { return error_; }

 private:
  std::span<const std::string_view> values_;
  std::span<const std::string_view> names_;
  std::optional<std::string> error_;
};

// ---- The command table -----------------------------------------------------

using BuildCommand = Command (*)(Arguments&);

struct CommandSyntax {
  std::string_view name;
  // The number of names is also the number of arguments demanded, so it must agree with the
  // indexes that build reads.
  std::string_view arguments;  // names of the arguments, separated by blanks
  BuildCommand build;
};

// Braces evaluate their values from left to right, so a bad finger is reported ahead of a bad
// point.
Command buildTouch(Arguments& a, TouchPhase phase) { return Touch{phase, a.finger(0), a.point(1)}; }

Command buildPinch(Arguments& a) {
  const Pinch pinch{a.point(0), a.distance(2), a.distance(3), a.seconds(4)};
  // Checking the two end distances is enough, as the distance moves in a straight line between
  // them. Centre x 100 with distance 300 puts the left finger at -50 and is refused.
  for (const float distance : {pinch.fromDistance, pinch.toDistance}) {
    const double half = distance / 2.0;
    if (!insideDesignArea(pinch.centre.x - half, pinch.centre.y) ||
        !insideDesignArea(pinch.centre.x + half, pinch.centre.y)) {
      a.fail("the fingers of this pinch leave the 640 x 1136 design area");
    }
  }
  return pinch;
}

Command buildKey(Arguments& a) {
  if (a.text(0) != "back") {
    a.fail("unknown key " + quoted(a.text(0)) + " (the only key is back)");
  }
  return BackKey{};
}

// The kind is a template parameter so that each instance is a plain function that fits the build
// pointer in the table.
template <DumpKind kind>
Command buildDump(Arguments& a) {
  return Dump{kind, std::string(a.text(0))};
}

// The size must match the rows: a larger one would compile and leave rows with an empty name and a
// null build. Rows are found by name, so their order does not matter.
constexpr std::array<CommandSyntax, 13> kCommandTable{{
    {"wait", "S", [](Arguments& a) -> Command { return Wait{a.seconds(0)}; }},
    {"down", "ID X Y", [](Arguments& a) { return buildTouch(a, TouchPhase::Began); }},
    {"move", "ID X Y", [](Arguments& a) { return buildTouch(a, TouchPhase::Moved); }},
    {"up", "ID X Y", [](Arguments& a) { return buildTouch(a, TouchPhase::Ended); }},
    {"tap", "X Y", [](Arguments& a) -> Command { return Tap{a.point(0)}; }},
    {"drag", "X1 Y1 X2 Y2 S",
     [](Arguments& a) -> Command { return Drag{a.point(0), a.point(2), a.seconds(4)}; }},
    {"pinch", "CX CY D1 D2 S", buildPinch},
    {"key", "KEY", buildKey},
    {"shot", "FILE", buildDump<DumpKind::Shot>},
    {"tree", "FILE", buildDump<DumpKind::Tree>},
    {"store", "FILE", buildDump<DumpKind::Store>},
    {"log", "FILE", buildDump<DumpKind::Log>},
    {"quit", "", [](Arguments&) -> Command { return Quit{}; }},
}};

// For the line "tap 5" this gives: tap takes 2 arguments (tap X Y), not 1.
std::string argumentCountError(const CommandSyntax& syntax, std::size_t expected, std::size_t given) {
  std::ostringstream message;
  message << syntax.name << " takes " << expected << (expected == 1 ? " argument" : " arguments")
          << " (" << syntax.name << (syntax.arguments.empty() ? "" : " ") << syntax.arguments
          << "), not " << given;
  return message.str();
}

// Parses the words of one non-empty line; returns the command or an error message.
std::variant<Command, std::string> parseCommand(std::span<const std::string_view> words) {
  const auto syntax = std::find_if(kCommandTable.begin(), kCommandTable.end(),
                                   [&](const CommandSyntax& s) { return s.name == words[0]; });
  if (syntax == kCommandTable.end()) {
    return "unknown command " + quoted(words[0]);
  }
  const std::vector<std::string_view> names = splitWords(syntax->arguments);
  const auto values = words.subspan(1);
  if (values.size() != names.size()) {
    return argumentCountError(*syntax, names.size(), values.size());
  }
  Arguments arguments(values, names);
  Command command = syntax->build(arguments);
  // build returns a command even after a bad argument, so the error has to be looked at before the
  // command is used.
  if (arguments.error()) {
    return *arguments.error();
  }
  return command;
}

// ---- Checks across lines ---------------------------------------------------

// Which fingers are down, so that a script never lifts or moves a finger
// that is up, or puts one down twice.
class FingerState {
 public:
  // Only down, move and up change the state. A tap, drag or pinch lifts its own fingers again
  // before the next command, so it needs them up and leaves them so.
  std::optional<std::string> apply(const Command& command) {
    if (const auto* touch = std::get_if<Touch>(&command)) {
      return applyTouch(*touch);
    }
    if (std::holds_alternative<Tap>(command) || std::holds_alternative<Drag>(command)) {
      return requireUp(kTapFinger);
    }
    if (std::holds_alternative<Pinch>(command)) {
      auto error = requireUp(kPinchLeftFinger);
      return error ? error : requireUp(kPinchRightFinger);
    }
    return std::nullopt;
  }

 private:
  std::optional<std::string> applyTouch(const Touch& touch) {
    const bool wasDown = down_.test(static_cast<std::size_t>(touch.finger));
    if (touch.phase == TouchPhase::Began) {
      down_.set(static_cast<std::size_t>(touch.finger));
      return wasDown ? std::optional(fingerText(touch.finger) + " is already down") : std::nullopt;
    }
    if (!wasDown) {
      return fingerText(touch.finger) + " is not down";
    }
    down_.set(static_cast<std::size_t>(touch.finger), touch.phase != TouchPhase::Ended);
    return std::nullopt;
  }

  std::optional<std::string> requireUp(int finger) const {
    if (down_.test(static_cast<std::size_t>(finger))) {
      return "this gesture needs " + fingerText(finger) + ", which is still down";
    }
    return std::nullopt;
  }

  static std::string fingerText(int finger) { return "finger " + std::to_string(finger); }

  std::bitset<kHighestFinger + 1> down_;
};

// ---- The line loop ---------------------------------------------------------

class ScriptParser {
 public:
  // Adds the command of one line, if any; returns an error message or nothing.
  std::optional<std::string> addLine(std::size_t lineNumber, std::string_view line) {
    // With no '#' the find gives npos and the whole line is kept. The cut comes before the split,
    // so a file name cannot hold a '#': "shot a#1.png" names the file a.
    const std::vector<std::string_view> words = splitWords(line.substr(0, line.find('#')));
    if (words.empty()) {
      return std::nullopt;
    }
    auto parsed = parseCommand(words);
    if (auto* message = std::get_if<std::string>(&parsed)) {
      return std::move(*message);
    }
    Command& command = std::get<Command>(parsed);
    if (auto error = fingers_.apply(command)) {
      return error;
    }
    totalTime_ += durationOf(command);
    // Tested after each line: a single duration is at most 24 hours, so the sum never passes 48
    // hours and cannot overflow. Exactly 24 hours is still accepted.
    if (totalTime_ > kLongestScript) {
      return "the script would run longer than 24 hours";
    }
    // Filled in place: clang 14, which builds the fuzz targets, cannot emplace
    // an aggregate from its fields.
    ScriptLine& added = script_.lines.emplace_back();
    added.line = lineNumber;
    added.command = std::move(command);
    return std::nullopt;
  }

  Script take() { return std::move(script_); }

 private:
  Script script_;
  FingerState fingers_;
  Micros totalTime_{0};
};

// ---- Printing --------------------------------------------------------------

struct SecondsText {
  Micros time;
};

// Exact decimal seconds: 50000 us is "0.05".
std::ostream& operator<<(std::ostream& out, SecondsText seconds) {
  const auto count = seconds.time.count();
  out << count / 1'000'000;
  if (const auto fraction = count % 1'000'000; fraction != 0) {
    // Adding a million keeps the leading zeros: 50000 becomes 1050000, then 050000 without its
    // first digit, then 05 without the trailing zeros. The fraction is not 0, so a digit other
    // than 0 is there to stop at.
    std::string digits = std::to_string(1'000'000 + fraction).substr(1);
    digits.erase(digits.find_last_not_of('0') + 1);
    out << '.' << digits;
  }
  return out;
}

// std::visit needs an overload here for every alternative of Command; a new one without it does
// not compile. Each writes its arguments in the order the command table reads them.
struct CommandPrinter {
  std::ostream& out;

  void point(Vec2 p) const { out << ' ' << p.x << ' ' << p.y; }

  void operator()(const Wait& c) const { out << "wait " << SecondsText{c.duration}; }
  void operator()(const Touch& c) const {
    // Indexed by the value of the phase, so the order must follow TouchPhase.
    constexpr std::array<const char*, 4> names{"down", "move", "up", "cancel"};
    out << names[static_cast<std::size_t>(c.phase)] << ' ' << c.finger;
    point(c.point);
  }
  void operator()(const Tap& c) const {
    out << "tap";
    point(c.point);
  }
  void operator()(const Drag& c) const {
    out << "drag";
    point(c.from);
    point(c.to);
    out << ' ' << SecondsText{c.duration};
  }
  void operator()(const Pinch& c) const {
    out << "pinch";
    point(c.centre);
    out << ' ' << c.fromDistance << ' ' << c.toDistance << ' ' << SecondsText{c.duration};
  }
  void operator()(const BackKey&) const { out << "key back"; }
  void operator()(const Dump& c) const {
    constexpr std::array<const char*, 4> names{"shot", "tree", "store", "log"};
    out << names[static_cast<std::size_t>(c.kind)] << ' ' << c.file;
  }
  void operator()(const Quit&) const { out << "quit"; }
};

}  // namespace

std::variant<Script, ScriptError> parseScript(std::string_view text) {
  ScriptParser parser;
  std::size_t lineNumber = 1;
  // The bound includes the size, so empty text and the text after a final newline count as one
  // empty line, which adds nothing. A last line without a newline is read the same way, and start
  // then passes the size and ends the loop.
  for (std::size_t start = 0; start <= text.size(); ++lineNumber) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (auto error = parser.addLine(lineNumber, text.substr(start, end - start))) {
      return ScriptError{lineNumber, std::move(*error)};
    }
    start = end + 1;
  }
  return parser.take();
}

// The parser sums these values against the limit and Timeline moves its clock by them, so both see
// the same length. A command not named here takes no time and shares its moment with the next.
Micros durationOf(const Command& command) {
  if (const auto* wait = std::get_if<Wait>(&command)) {
    return wait->duration;
  }
  if (std::holds_alternative<Tap>(command)) {
    return kTapHold;
  }
  if (const auto* drag = std::get_if<Drag>(&command)) {
    return drag->duration;
  }
  if (const auto* pinch = std::get_if<Pinch>(&command)) {
    return pinch->duration;
  }
  return Micros{0};
}

std::ostream& operator<<(std::ostream& out, const Command& command) {
  // Enough digits for a float to read back as the same value: 0.1 prints as 0.100000001. The
  // caller's precision is put back afterwards.
  const auto precision = out.precision(std::numeric_limits<float>::max_digits10);
  std::visit(CommandPrinter{out}, command);
  out.precision(precision);
  return out;
}

std::ostream& operator<<(std::ostream& out, const ScriptLine& line) {
  return out << line.line << ": " << line.command;
}

std::ostream& operator<<(std::ostream& out, const ScriptError& error) {
  if (error.line > 0) {
    out << "line " << error.line << ": ";
  }
  return out << error.message;
}

}  // namespace gem::app
