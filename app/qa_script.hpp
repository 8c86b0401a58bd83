#pragma once
// QA scripts: a plain-text list of timed input events and dumps that the
// program plays with --script. One command a line; '#' starts a comment
// (also after a command); blank lines, leading and trailing blanks and CRLF
// line ends are fine. Points are design points of the 640 x 1136 area,
// origin at the bottom left; times are seconds.
//
//   wait S                 let S seconds pass
//   down ID X Y            finger ID (0 to 9) touches at (X, Y)
//   move ID X Y            finger ID, already down, moves to (X, Y)
//   up ID X Y              finger ID, already down, lifts at (X, Y)
//   tap X Y                finger 0 down and up 0.05 s apart (takes 0.05 s)
//   drag X1 Y1 X2 Y2 S     finger 0 down at 1, straight to 2 in S seconds, up
//   pinch CX CY D1 D2 S    fingers 1 (left) and 2 (right) on the horizontal line
//                          through C, from distance D1 apart to D2 in S seconds
//   key back               the Back key, pressed and released
//   shot FILE              a PNG of the current frame
//   tree FILE              the running scene as JSON
//   store FILE             every settings-store key with type and value, as JSON
//   log FILE               debug log, audio calls and host calls so far, JSON lines
//   quit                   end the program (without it, the end of the script does)
//
// Gestures take their time: the command after a tap, drag or pinch starts
// when it has ended. Every other command takes none. A script is rejected as
// a whole, naming the first bad line, when a line is malformed, a point lies
// outside the design area, a finger goes down twice or moves while up, or
// the script would run longer than 24 hours.

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/platform/platform.hpp"

namespace gem::app {

using Micros = std::chrono::microseconds;

inline constexpr int kTapFinger = 0;  // tap and drag
inline constexpr int kPinchLeftFinger = 1;
inline constexpr int kPinchRightFinger = 2;
inline constexpr int kHighestFinger = 9;
inline constexpr Micros kTapHold{50'000};
inline constexpr Micros kLongestScript = std::chrono::hours(24);

struct Wait {
  Micros duration{};
  friend bool operator==(const Wait&, const Wait&) = default;
};

// down (Began), move (Moved), up (Ended).
struct Touch {
  engine::TouchPhase phase = engine::TouchPhase::Began;
  int finger = 0;
  engine::Vec2 point;
  friend bool operator==(const Touch&, const Touch&) = default;
};

struct Tap {
  engine::Vec2 point;
  friend bool operator==(const Tap&, const Tap&) = default;
};

struct Drag {
  engine::Vec2 from;
  engine::Vec2 to;
  Micros duration{};
  friend bool operator==(const Drag&, const Drag&) = default;
};

struct Pinch {
  engine::Vec2 centre;
  float fromDistance = 0.0f;
  float toDistance = 0.0f;
  Micros duration{};
  friend bool operator==(const Pinch&, const Pinch&) = default;
};

struct BackKey {
  friend bool operator==(const BackKey&, const BackKey&) = default;
};

enum class DumpKind { Shot, Tree, Store, Log };

// shot, tree, store and log: write something to a file.
struct Dump {
  DumpKind kind = DumpKind::Shot;
  std::string file;
  friend bool operator==(const Dump&, const Dump&) = default;
};

struct Quit {
  friend bool operator==(const Quit&, const Quit&) = default;
};

using Command = std::variant<Wait, Touch, Tap, Drag, Pinch, BackKey, Dump, Quit>;

struct ScriptLine {
  std::size_t line = 0;  // 1-based line number in the script text
  Command command;
  friend bool operator==(const ScriptLine&, const ScriptLine&) = default;
};

struct Script {
  std::vector<ScriptLine> lines;
};

struct ScriptError {
  std::size_t line = 0;  // 0: about the script as a whole (a file that cannot be read)
  std::string message;  // what is wrong, without the line number
};

std::variant<Script, ScriptError> parseScript(std::string_view text);

// How much script time a command takes: its S for wait, drag and pinch,
// kTapHold for tap, nothing for the others.
Micros durationOf(const Command& command);

// Prints a command as a script line ("tap 100 200") that parses back to
// the same command, a script line as "N: tap 100 200", an error as
// "line N: message".
std::ostream& operator<<(std::ostream& out, const Command& command);
std::ostream& operator<<(std::ostream& out, const ScriptLine& line);
std::ostream& operator<<(std::ostream& out, const ScriptError& error);

}  // namespace gem::app
