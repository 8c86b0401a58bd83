// The QA-script parser and the timeline of a parsed script, on arbitrary
// text. Beyond not crashing:
//  - a rejected script names a line of the text;
//  - the commands print as lines that parse back to the same commands;
//  - the timeline's touches keep every finger's story straight (down, moves,
//    up), stay inside the design area, and nothing is due after the last
//    frame. The frames walked are those where a command is active, at most
//    kFramesPerCommand at each end of it, so an hour-long drag costs no
//    more than a short one.

#include <algorithm>
#include <array>
#include <set>
#include <sstream>

#include "app/design_area.hpp"
#include "app/qa_timeline.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using namespace gem::app;
using engine::TouchPhase;

constexpr Frame kFramesPerCommand = 90;

// The script printed one command a line parses back to the same commands
// (touches only make sense after the lines before them, so all at once).
void requirePrintsBack(const Script& script) {
  std::ostringstream text;
  for (const ScriptLine& line : script.lines) text << line.command << '\n';
  const auto reparsed = parseScript(text.str());
  const auto* again = std::get_if<Script>(&reparsed);
  const auto sameCommand = [](const ScriptLine& a, const ScriptLine& b) { return a.command == b.command; };
  if (again == nullptr || !std::equal(script.lines.begin(), script.lines.end(), again->lines.begin(),
                                      again->lines.end(), sameCommand)) {
    fuzz::fail("the commands do not print as lines that parse back:\n" + text.str());
  }
}

// The frames at which some command is active, trimmed as described above.
std::set<Frame> framesToWalk(const Script& script) {
  std::set<Frame> frames{0};
  Micros clock{0};
  for (const ScriptLine& line : script.lines) {
    const Frame first = frameAt(clock);
    clock += durationOf(line.command);
    const Frame last = frameAt(clock);
    for (Frame f = first; f <= std::min(last, first + kFramesPerCommand); ++f) frames.insert(f);
    for (Frame f = std::max(first, last - kFramesPerCommand); f <= last; ++f) frames.insert(f);
  }
  frames.insert(frameAt(clock) + 1);
  return frames;
}

class FingerStory {
 public:
  void apply(const Touch& touch) {
    fuzz::require(touch.finger >= 0 && touch.finger <= kHighestFinger, "a touch uses finger 0 to 9");
    fuzz::require(insideDesignArea(touch.point.x, touch.point.y), "a touch lies inside the design area");
    bool& down = down_[static_cast<std::size_t>(touch.finger)];
    if (touch.phase == TouchPhase::Began) {
      fuzz::require(!down, "a finger goes down only while up");
    } else {
      fuzz::require(down, "a finger moves or lifts only while down");
    }
    down = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved;
    (void)toPlatformEvent(touch, engine::DesignFit{{kDesignWidth, kDesignHeight}, {540, 960}});
  }

 private:
  std::array<bool, kHighestFinger + 1> down_{};
};

void walkTimeline(const Script& script) {
  const Timeline timeline(script);
  FingerStory fingers;
  for (const Frame frame : framesToWalk(script)) {
    const FrameEvents due = timeline.eventsAt(frame);
    if (frame > timeline.lastFrame()) {
      fuzz::require(due.inputs.empty() && due.outputs.empty(), "nothing is due after the last frame");
    }
    for (const InputEvent& input : due.inputs) {
      if (const auto* touch = std::get_if<Touch>(&input)) fingers.apply(*touch);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  const auto parsed = parseScript(text);
  if (const auto* error = std::get_if<ScriptError>(&parsed)) {
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    fuzz::require(error->line >= 1 && error->line <= lines && !error->message.empty(),
                  "a rejected script names one of its lines and says why");
    return 0;
  }
  const Script& script = std::get<Script>(parsed);
  requirePrintsBack(script);
  walkTimeline(script);
  return 0;
}
