/*
 * Checks the command-line parser through its two outcomes, an Options value or an error with a
 * message. The accepting tests go through parseValid and compare options, while the rejecting ones
 * call parse and look at the error. The last test holds the usage text to the list of options.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace gem::app {
namespace {

std::variant<Options, CommandLineError> parse(std::vector<std::string_view> arguments) {
  return parseCommandLine(arguments);
}

// For command lines that should be accepted: a rejection is recorded as a failure with the
// parser's own message.
Options parseValid(std::vector<std::string_view> arguments) {
  auto result = parse(arguments);
  if (const auto* error = std::get_if<CommandLineError>(&result)) {
    ADD_FAILURE() << error->message;
    // Default options let the calling test go on; std::get<Options> on an error would throw.
    return {};
  }
  return std::get<Options>(result);
}

// Compares with a default Options, so a field the parser filled in by itself would show up here.
TEST(CommandLine, NoArgumentsLeaveEveryDefaultToTheProgram) {
  EXPECT_EQ(parseValid({}), Options{});
}

// Both spellings, "--name value" and "--name=value", must give the same Options, compared as a
// whole so that a value landing in the wrong field fails too.
TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
  Options expected;
  expected.window = PixelSize{540, 960};
  expected.dataDir = "/tmp/gem data";
  expected.resourceDir = "res";
  expected.headless = true;
  expected.script = "qa/first.qa";
  expected.levelOrder = "2,1,3";
  expected.online = true;
  expected.privacyUrl = "https://example.org/privacy";
  expected.openLevel = 48;

  EXPECT_EQ(parseValid({"--window", "540x960", "--data-dir", "/tmp/gem data", "--resources", "res",
                        "--headless", "--script", "qa/first.qa", "--level-order", "2,1,3", "--online",
                        "--privacy-url", "https://example.org/privacy", "--open-level", "48"}),
            expected);
  // The capital X in 540X960 is deliberate: the size separator is accepted in either case.
  EXPECT_EQ(parseValid({"--window=540X960", "--data-dir=/tmp/gem data", "--resources=res", "--headless",
                        "--script=qa/first.qa", "--level-order=2,1,3", "--online",
                        "--privacy-url=https://example.org/privacy", "--open-level=48"}),
            expected);
}

TEST(CommandLine, ValuesThatLookOdd) {
  // An empty level order is a valid value, whereas an empty --data-dir is rejected in the table
  // below.
  EXPECT_EQ(parseValid({"--level-order="}).levelOrder, "");
  // Attached with "=", a value may begin with dashes. As a separate argument, "--headless" after
  // --data-dir counts as a missing value.
  EXPECT_EQ(parseValid({"--level-order=--1,2"}).levelOrder, "--1,2");
  EXPECT_EQ(parseValid({"--open-level", "1"}).openLevel, 1);
  // The smallest and the largest accepted side in one size. The extra parentheses keep the macro
  // from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(parseValid({"--window", "1x16384"}).window, (PixelSize{1, 16384}));
  EXPECT_EQ(parseValid({"--privacy-url", "file:///usr/share/gem/privacy.html"}).privacyUrl,
            "file:///usr/share/gem/privacy.html");
}

TEST(CommandLine, HelpEndsTheParsing) {
  // Arguments are taken in order: --help hides the unknown option after it, but an unknown option
  // placed first is reported before --help is reached.
  EXPECT_TRUE(parseValid({"--help", "--no-such-option"}).showHelp);
  EXPECT_TRUE(std::holds_alternative<CommandLineError>(parse({"--no-such-option", "--help"})));
}

TEST(CommandLine, RejectsWithAMessageThatNamesTheProblem) {
  struct Case {
    std::vector<std::string_view> arguments;
    // Any part of the expected message. One case per option spells out the full rule, and the
    // others give only the quoted value.
    std::string_view message;
  };
  // The number cases sit just outside the limits (0 and 49 for levels, 16385 for a window side) or
  // are not plain digits, such as a sign, a blank or "7.0". 99999999999 is also too large for a
  // 32-bit integer. The last case expects the line break to appear escaped as \x0a in the message.
  const std::vector<Case> cases{
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"-h"}, "unexpected argument '-h'"},
      {{"level.qa"}, "unexpected argument 'level.qa'"},
      {{"--script"}, "--script needs a value: --script FILE"},
      {{"--data-dir", "--headless"}, "--data-dir needs a value: --data-dir DIR"},
      {{"--data-dir="}, "--data-dir needs a path, not an empty text"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--online", "--online"}, "--online is given twice"},
      {{"--window", "0x5"}, "--window needs WIDTHxHEIGHT in whole pixels from 1 to 16384, like 540x960, not '0x5'"},
      {{"--window", "abc"}, "not 'abc'"},
      {{"--window", "540"}, "not '540'"},
      {{"--window", "540x"}, "not '540x'"},
      {{"--window", "x960"}, "not 'x960'"},
      {{"--window", "540x960x2"}, "not '540x960x2'"},
      {{"--window", "-540x960"}, "not '-540x960'"},
      {{"--window", "+540x960"}, "not '+540x960'"},
      {{"--window", "540 x 960"}, "not '540 x 960'"},
      {{"--window", "16385x100"}, "not '16385x100'"},
      {{"--window", "99999999999x1"}, "not '99999999999x1'"},
      {{"--open-level", "0"}, "--open-level needs a design number from 1 to 48, not '0'"},
      {{"--open-level", "49"}, "not '49'"},
      {{"--open-level", "7.0"}, "not '7.0'"},
      {{"--open-level", "-3"}, "not '-3'"},
      {{"--open-level", "seven"}, "not 'seven'"},
      {{"--privacy-url", "javascript:alert(1)"},
       "--privacy-url needs an http://, https:// or file:// address without blanks, not 'javascript:alert(1)'"},
      {{"--privacy-url", "-x"}, "not '-x'"},
      {{"--privacy-url", "https://"}, "not 'https://'"},
      {{"--privacy-url", "https://example.org/a b"}, "not 'https://example.org/a b'"},
      {{"--privacy-url", "https://example.org/\n"}, "not 'https://example.org/\\x0a'"},
  };
  for (const Case& c : cases) {
    const auto result = parse(c.arguments);
    // An assertion rather than an expectation, because std::get on the next line would throw if
    // the arguments had been accepted. It prints the first argument to identify the case.
    ASSERT_TRUE(std::holds_alternative<CommandLineError>(result)) << c.arguments.front();
    EXPECT_NE(std::get<CommandLineError>(result).message.find(c.message), std::string::npos)
        << std::get<CommandLineError>(result).message;
  }
}

TEST(CommandLine, UsageGivesEachOptionOneLine) {
  // Listed in the order the usage text must print them, since the lines are compared by position.
  const std::vector<std::string> options{"--window WxH", "--data-dir DIR", "--resources DIR",
                                         "--headless",   "--script FILE",  "--level-order TEXT",
                                         "--online",     "--privacy-url URL", "--open-level N",
                                         "--help"};
  std::istringstream usage(usageText());
  std::vector<std::string> optionLines;
  for (std::string line; std::getline(usage, line);) {
    // Two blanks and two dashes mark an option's line; headings and other text are passed over.
    if (line.starts_with("  --")) {
      optionLines.push_back(line);
    }
  }
  // Stops here on a mismatch, as the loop uses one index for both lists.
  ASSERT_EQ(optionLines.size(), options.size());
  for (std::size_t i = 0; i < options.size(); ++i) {
    // The blank after the option makes the match end there, so "--headless" would not pass for a
    // longer name, and a missing or different placeholder fails.
    EXPECT_TRUE(optionLines[i].starts_with("  " + options[i] + " ")) << optionLines[i];
    // Keeps each option's line within 100 characters.
    EXPECT_LE(optionLines[i].size(), 100u) << optionLines[i];
  }
}

}  // namespace
}  // namespace gem::app
