/*
 * Feeds script text to the parser, which gives either a Script of commands with their line numbers
 * or a single ScriptError. Tests of valid text go through parseValid, which turns an error into a
 * test failure; tests of bad text look at the error's line and message directly. Printing commands
 * and parsing them again checks that both directions agree. The last tests load scripts from disk.
 */
#include "app/qa_script.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "app/qa_script_file.hpp"
#include "app/qa_timeline.hpp"

namespace gem::app {
namespace {

using engine::TouchPhase;
using std::chrono::milliseconds;

// ADD_FAILURE marks the test as failed but does not end it, so the caller goes on with an empty
// script. Fatal assertions cannot be used here because they need a function that returns void.
Script parseValid(std::string_view text) {
  auto result = parseScript(text);
  if (const auto* error = std::get_if<ScriptError>(&result)) {
    ADD_FAILURE() << *error;
    return {};
  }
  return std::get<Script>(std::move(result));
}

// Writes only the commands, one per line. Comments, blank lines and the old line numbers are lost,
// so a script parsed from this text is numbered from 1 without gaps.
std::string printed(const Script& script) {
  std::ostringstream out;
  for (const ScriptLine& line : script.lines) {
    out << line.command << "\n";
  }
  return out.str();
}

// Sixteen lines that mix both kinds of line end, blanks, tabs and comments; the last has no line
// end. Finger 3 goes down, moves and lifts before the gestures begin. A new line changes the
// numbers expected below.
constexpr std::string_view kEveryCommand =
    "# Every command once, with the blanks and line ends people type.\r\n"
    "  wait 0.5   \r\n"
    "\r\n"
    "tap 320 568 # the centre\r\n"
    "down 3 1 2\n"
    "\tmove 3 4.5 6e1\n"
    "up 3 640 1136\n"
    "drag 0 0 640 1136 1\n"
    "pinch 320 568 100 300 0.25\n"
    "key back\n"
    "shot out/first.png\n"
    "tree tree.json\n"
    "store store.json\n"
    "log log.jsonl#no blank needed before a comment\n"
    "   \t  \n"
    "quit";

TEST(QaScript, ReadsEveryCommandWithItsLineNumber) {
  const std::vector<ScriptLine> expected{
      {2, Wait{milliseconds(500)}},
      {4, Tap{{320, 568}}},
      {5, Touch{TouchPhase::Began, 3, {1, 2}}},
      {6, Touch{TouchPhase::Moved, 3, {4.5f, 60}}},
      {7, Touch{TouchPhase::Ended, 3, {640, 1136}}},
      {8, Drag{{0, 0}, {640, 1136}, milliseconds(1000)}},
      {9, Pinch{{320, 568}, 100, 300, milliseconds(250)}},
      {10, BackKey{}},
      {11, Dump{DumpKind::Shot, "out/first.png"}},
      {12, Dump{DumpKind::Tree, "tree.json"}},
      {13, Dump{DumpKind::Store, "store.json"}},
      {14, Dump{DumpKind::Log, "log.jsonl"}},
      {16, Quit{}},
  };
  EXPECT_EQ(parseValid(kEveryCommand).lines, expected);
}

TEST(QaScript, EmptyAndCommentOnlyScriptsHaveNoCommands) {
  for (std::string_view text : {"", "\n", "# nothing\r\n\r\n", "   # indented comment"}) {
    EXPECT_TRUE(parseValid(text).lines.empty()) << text;
  }
}

TEST(QaScript, PrintedCommandsParseBackToTheSame) {
  // The added text starts with a line end because the last command, quit, has none; without it
  // "quit" and "wait" would run together. Neither 0.1 nor 1135.9 is exact in binary, so printing
  // must give enough digits to read back the same value.
  const Script script =
      parseValid(std::string(kEveryCommand) + "\nwait 0.000001\nwait 3600.25\ntap 0.1 1135.9\n");
  const Script again = parseValid(printed(script));
  // Fatal, because the loop indexes both lists with the same position.
  ASSERT_EQ(again.lines.size(), script.lines.size());
  for (std::size_t i = 0; i < script.lines.size(); ++i) {
    // Only the commands are compared, since printing renumbers the lines.
    EXPECT_EQ(again.lines[i].command, script.lines[i].command) << script.lines[i];
  }
}

TEST(QaScript, TheFirstBadLineStopsTheScript) {
  struct Case {
    std::string_view text;
    std::size_t line;
    std::string_view message;
  };
  // Some limits depend on more than one value. Waits of 50000 and 36400.000001 seconds are each
  // allowed, but their sum passes 86400 by a microsecond. A pinch at x 100 that opens to 300 puts
  // a finger at 100 - 150 = -50, although the centre and both distances are in range. The finger
  // cases need the state left by earlier lines: a tap or drag needs finger 0 free, a pinch fingers
  // 1 and 2.
  const Case cases[] = {
      {"fly 1 2", 1, "unknown command 'fly'"},
      {"wait 1\n\n# comment\nTAP 1 2", 4, "unknown command 'TAP'"},
      {"wait\x01 1", 1, "unknown command 'wait\\x01'"},
      {"tap 10", 1, "tap takes 2 arguments (tap X Y), not 1"},
      {"tap 10 20 30", 1, "tap takes 2 arguments (tap X Y), not 3"},
      {"quit now", 1, "quit takes 0 arguments (quit), not 1"},
      {"shot", 1, "shot takes 1 argument (shot FILE), not 0"},
      {"log # the file is missing", 1, "log takes 1 argument (log FILE), not 0"},
      {"store a b", 1, "store takes 1 argument (store FILE), not 2"},
      {"key", 1, "key takes 1 argument (key KEY), not 0"},
      {"key home", 1, "unknown key 'home' (the only key is back)"},
      {"drag 1 2 3 4", 1, "drag takes 5 arguments (drag X1 Y1 X2 Y2 S), not 4"},
      {"wait 1x", 1, "S must be a finite number, not '1x'"},
      {"wait 1,5", 1, "S must be a finite number, not '1,5'"},
      {"wait nan", 1, "S must be a finite number, not 'nan'"},
      {"wait inf", 1, "S must be a finite number, not 'inf'"},
      {"wait 0x10", 1, "S must be a finite number, not '0x10'"},
      {"wait +1", 1, "S must be a finite number, not '+1'"},
      {"wait .", 1, "S must be a finite number, not '.'"},
      {"tap 1e999 5", 1, "X must be a finite number, not '1e999'"},
      {"tap 5 -infinity", 1, "Y must be a finite number, not '-infinity'"},
      {"drag 1 2 3 4 abc", 1, "S must be a finite number, not 'abc'"},
      {"wait -0.5", 1, "S must be zero or more seconds, not '-0.5'"},
      {"drag 1 2 3 4 -1", 1, "S must be zero or more seconds, not '-1'"},
      {"wait 86400.5", 1, "S must be at most 86400 seconds, not '86400.5'"},
      {"wait 50000\nwait 36400.000001", 2, "the script would run longer than 24 hours"},
      {"tap 640.01 5", 1, "point (640.01, 5) lies outside the 640 x 1136 design area"},
      {"down 0 5 -0.1", 1, "point (5, -0.1) lies outside the 640 x 1136 design area"},
      {"drag 1 2 3 1137 1", 1, "point (3, 1137) lies outside the 640 x 1136 design area"},
      {"pinch 1e300 5 1 1 1", 1, "point (1e300, 5) lies outside the 640 x 1136 design area"},
      {"pinch 100 500 10 300 1", 1, "the fingers of this pinch leave the 640 x 1136 design area"},
      {"pinch 320 500 -1 300 1", 1, "D1 must be from 0 to 640, not '-1'"},
      {"pinch 320 500 10 641 1", 1, "D2 must be from 0 to 640, not '641'"},
      {"down 10 5 5", 1, "ID must be a finger number from 0 to 9, not '10'"},
      {"move 1.0 5 5", 1, "ID must be a finger number from 0 to 9, not '1.0'"},
      {"up -1 5 5", 1, "ID must be a finger number from 0 to 9, not '-1'"},
      {"down 1 5 5\ndown 1 6 6", 2, "finger 1 is already down"},
      {"move 3 5 5", 1, "finger 3 is not down"},
      {"down 0 5 5\nup 0 5 5\nup 0 5 5", 3, "finger 0 is not down"},
      {"down 0 5 5\ntap 9 9", 2, "this gesture needs finger 0, which is still down"},
      {"down 0 5 5\ndrag 9 9 10 10 1", 2, "this gesture needs finger 0, which is still down"},
      {"down 2 5 5\npinch 320 500 10 20 1", 2, "this gesture needs finger 2, which is still down"},
  };
  for (const Case& c : cases) {
    const auto result = parseScript(c.text);
    // Fatal, because std::get on the next line would throw if the text had parsed as a script.
    ASSERT_TRUE(std::holds_alternative<ScriptError>(result)) << c.text;
    const auto& error = std::get<ScriptError>(result);
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
  }
}

TEST(QaScript, ErrorsPrintTheirLine) {
  std::ostringstream out;
  out << std::get<ScriptError>(parseScript("wait 1\nwait x"));
  EXPECT_EQ(out.str(), "line 2: S must be a finite number, not 'x'");
}

TEST(QaScript, FingersFreedByUpAndByGesturesCanBeUsedAgain) {
  // Finger 0 is held down during both pinches, which is allowed because they use fingers 1 and 2.
  // The second pinch and the final "down 1" show that the pinch before them released its fingers.
  // The script may also end with fingers still down.
  EXPECT_EQ(parseValid("down 0 5 5\nup 0 5 5\ntap 5 5\ndrag 1 1 2 2 0\ndown 0 1 1\n"
                       "pinch 320 500 10 20 1\npinch 320 500 10 20 1\ndown 1 3 3")
                .lines.size(),
            8u);
}

// Random edits of a valid script must give either a script or an error on
// a line that exists: never a crash, never undefined behaviour (the
// sanitizer build runs this too).
TEST(QaScript, SurvivesRandomEdits) {
  // The fixed seed repeats the same number sequence on each run, so a failure can be reproduced
  // with the same standard library; the distributions may give other edits with a different one.
  std::mt19937 random(20261223);
  // The zero byte is appended as a character, since inside the literal it would end the string
  // early.
  const std::string alphabet = std::string("0123456789 .-+e#\r\n\tx,abcdefghijklmnopqrstuvwxyz") + '\0' + '\xff';
  for (int round = 0; round < 3000; ++round) {
    std::string text(kEveryCommand);
    for (int edit = std::uniform_int_distribution(1, 6)(random); edit > 0; --edit) {
      // The position may equal the length: insert then appends and erase removes nothing, while
      // one step further would throw.
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
      const char byte = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
      switch (std::uniform_int_distribution(0, 2)(random)) {
        case 0: text.insert(at, 1, byte); break;
        case 1: text.erase(at, 1); break;
        // Copies up to 12 bytes from the first half of the way to the insertion point, which can
        // repeat, join or split commands.
        default: text.insert(at, text.substr(at / 2, 12)); break;
      }
    }
    // The last line need not have a line end, so there is one more line than line ends; empty text
    // counts as one line.
    const std::size_t lineCount = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    const auto result = parseScript(text);
    if (const auto* error = std::get_if<ScriptError>(&result)) {
      EXPECT_GE(error->line, 1u) << text;
      EXPECT_LE(error->line, lineCount) << text;
      EXPECT_FALSE(error->message.empty());
      continue;
    }
    const Script& script = std::get<Script>(result);
    const Timeline timeline(script);
    // Only the first and last frames are asked for, because a random script can last up to 24
    // hours, or 5,184,000 frames.
    timeline.eventsAt(0);
    timeline.eventsAt(timeline.lastFrame());
    ASSERT_EQ(parseValid(printed(script)).lines.size(), script.lines.size()) << text;
  }
}

TEST(QaScriptFile, ReadsTheExampleScript) {
  const auto result = loadScript(GEM_APP_TEST_DIR "/example.qa");
  // The streamed text is evaluated only when the assertion fails, so std::get does not throw for a
  // script that loaded.
  ASSERT_TRUE(std::holds_alternative<Script>(result)) << std::get<ScriptError>(result);
  EXPECT_TRUE(std::holds_alternative<Quit>(std::get<Script>(result).lines.back().command));
}

TEST(QaScriptFile, AMissingFileIsAnErrorOfTheWholeScript) {
  const auto result = loadScript(GEM_APP_TEST_DIR "/no-such-script.qa");
  ASSERT_TRUE(std::holds_alternative<ScriptError>(result));
  // Lines count from 1, so 0 marks an error that belongs to no line.
  EXPECT_EQ(std::get<ScriptError>(result).line, 0u);
}

}  // namespace
}  // namespace gem::app
