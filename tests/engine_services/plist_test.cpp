/*
 * Tests reading, querying and writing property lists in three stages: good text, bad input, and
 * round trips through the writer. Short fragments pass through a helper that adds the XML prologue
 * and plist element, while a fixed level document serves the lookup and file tests. Lookups give
 * an empty optional or a null pointer for what is absent, and the checks keep that distinct from
 * zero or empty text. Refused input is judged by its status, with message fragments and captured
 * log lines checked where the wording matters. The round trips rely on value equality, so a new
 * kind of value belongs in the shared sample that they write.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/log.hpp"
#include "engine/services/plist_reader.hpp"
#include "engine/services/plist_value.hpp"
#include "engine/services/plist_writer.hpp"
#include "tests/engine_services/child_process.hpp"
#include "tests/support/temporary_folder.hpp"

namespace engine {
namespace {

using namespace gem::testing;

std::string wrapped(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// A failed parse is recorded with EXPECT, because gtest's ASSERT macros need a function returning
// void. The caller therefore carries on with whatever value the failed result holds, and its own
// checks may fail as well.
PlistValue parsedValue(const std::string& element) {
  PlistReadResult result = parsePlist(wrapped(element));
  EXPECT_TRUE(result) << result.message;
  return result.value;
}

// ---- Numbers read through their text -------------------------------------------

struct NumberCase {
  const char* element;
  // An empty optional means that the element must give no number at all, which differs from an
  // expected 0.
  std::optional<std::int32_t> integer;
  std::optional<double> real;
};

// gtest finds this overload through the argument's namespace and names a failing case by its
// element instead of dumping the struct's bytes.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.element; }

class PlistNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(PlistNumberTest, ReadsTheNumericPrefixOfTheText) {
  const PlistValue value = parsedValue(GetParam().element);
  EXPECT_EQ(value.toInt(), GetParam().integer);
  EXPECT_EQ(value.toReal(), GetParam().real);
}

// The integer and the real are read separately from the same text, each taking the longest prefix
// it understands. So "2.5e1" is 2 as an integer, stopping at the point, but 25.0 as a real, and
// ".5" has no integer because no digit precedes the point. 99999999999 exceeds the 32-bit maximum
// of 2147483647 and gives no integer instead of a wrapped one, yet still reads as a real. The
// words nan and inf are refused, though C's own number parsing accepts them.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlistNumberTest,
    ::testing::Values(NumberCase{"<real>12.000000</real>", 12, 12.0}, NumberCase{"<integer>7</integer>", 7, 7.0},
                      NumberCase{"<real>7.000000</real>", 7, 7.0}, NumberCase{"<string>12.0</string>", 12, 12.0},
                      NumberCase{"<integer> \n -42</integer>", -42, -42.0},
                      NumberCase{"<string>+3 apples</string>", 3, 3.0},
                      NumberCase{"<real>-163.25</real>", -163, -163.25}, NumberCase{"<real>2.5e1</real>", 2, 25.0},
                      NumberCase{"<real>.5</real>", std::nullopt, 0.5},
                      NumberCase{"<integer>99999999999</integer>", std::nullopt, 99999999999.0},
                      NumberCase{"<string>abc</string>", std::nullopt, std::nullopt},
                      NumberCase{"<integer></integer>", std::nullopt, std::nullopt},
                      NumberCase{"<string>+-5</string>", std::nullopt, std::nullopt},
                      NumberCase{"<real>nan</real>", std::nullopt, std::nullopt},
                      NumberCase{"<real>inf</real>", std::nullopt, std::nullopt},
                      NumberCase{"<true/>", 1, 1.0}, NumberCase{"<false/>", 0, 0.0},
                      NumberCase{"<dict/>", std::nullopt, std::nullopt},
                      NumberCase{"<data>AAE=</data>", std::nullopt, std::nullopt}));

// ---- Documents shaped like the game's files --------------------------------------

constexpr const char* kLevelFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Example//DTD PLIST 1.0//EN" "plist.dtd">
<plist version="1.0">
<dict>
  <key>_Diamond_Level</key>
  <dict>
    <key>_Total_Diamond</key><real>2.000000</real>
    <key>_Total_Diamond_Shape</key><integer>3</integer>
    <key>Single_Stone_Store_No</key>
    <dict>
      <key>1</key><real>1.000000</real>
      <key>2</key><string>1</string>
      <key>3</key><real>0.000000</real>
      <key>4</key><real>9.000000</real>
    </dict>
    <key>_Diamond_Position_1</key><dict><key>x</key><real>-120.5</real><key>y</key><real>310.25</real></dict>
    <key>_Diamond_Scale_1</key><real>0.450000</real>
    <key>_Diamond_Rotation_1</key><real>-30</real>
    <key>_Diamond_Shape_1</key><real>2.000000</real>
  </dict>
</dict>
</plist>)";

TEST(PlistReader, ReadsALevelFileWithItsNestedDictionaries) {
  const PlistReadResult result = parsePlist(kLevelFile);
  ASSERT_TRUE(result) << result.message;
  const PlistValue* level = result.value.find("_Diamond_Level");
  ASSERT_NE(level, nullptr);
  // The file stores this count as the real "2.000000"; asking for an integer must work whichever
  // number element, or even string, holds the text.
  EXPECT_EQ(level->intAt("_Total_Diamond"), 2);
  EXPECT_EQ(level->intAt("_Total_Diamond_Shape"), 3);
  const PlistValue* counts = level->find("Single_Stone_Store_No");
  ASSERT_NE(counts, nullptr);
  EXPECT_EQ(counts->intAt("1"), 1);
  EXPECT_EQ(counts->intAt("2"), 1);
  EXPECT_EQ(counts->intAt("3"), 0);
  const PlistValue* position = level->find("_Diamond_Position_1");
  ASSERT_NE(position, nullptr);
  // Exact comparison is sound here because -120.5 and 310.25 are both representable in binary
  // without rounding.
  EXPECT_EQ(position->realAt("x"), -120.5);
  EXPECT_EQ(position->realAt("y"), 310.25);
  EXPECT_EQ(level->realAt("_Diamond_Rotation_1"), -30.0);
  EXPECT_EQ(level->intAt("_Diamond_Shape_1"), 2);
}

TEST(PlistReader, AMissingKeyIsMissingNotZero) {
  // The value is moved into a local so that it outlives the temporary result; the pointers used
  // below come from lookups in it.
  const PlistValue root = parsePlist(kLevelFile).value;
  const PlistValue* level = root.find("_Diamond_Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->find("_Diamond_Scale_2"), nullptr);
  EXPECT_EQ(level->intAt("_Diamond_Shape_2"), std::nullopt);
  EXPECT_EQ(level->realAt("_Diamond_Scale_2"), std::nullopt);
  // The first two lookups are dereferenced without a check, so the level text must keep this
  // position and its x.
  EXPECT_EQ(level->find("_Diamond_Position_1")->find("x")->find("deeper"), nullptr);  // a real has no keys
  EXPECT_EQ(root.intAt("_Diamond_Level"), std::nullopt);                               // a dictionary has no number
}

TEST(PlistReader, ReadsAParticleDescriptionNaturally) {
  const PlistValue particle = parsedValue(R"(<dict>
      <key>maxParticles</key><integer>40</integer>
      <key>duration</key><real>-1</real>
      <key>gravityx</key><real>0.0</real>
      <key>emitterType</key><real>0</real>
      <key>startColorRed</key><real>0.8980392</real>
      <key>textureFileName</key><string>Star_Particle.png</string>
      <key>textureImageData</key><string></string>
    </dict>)");
  EXPECT_EQ(particle.intAt("maxParticles"), 40);
  EXPECT_EQ(particle.realAt("duration"), -1.0);
  EXPECT_NEAR(particle.realAt("startColorRed").value(), 0.8980392, 1e-9);
  EXPECT_EQ(particle.textAt("textureFileName"), "Star_Particle.png");
  // An empty string element is present with empty text, unlike a missing key, which gives an empty
  // optional.
  EXPECT_EQ(particle.textAt("textureImageData"), "");
  EXPECT_EQ(particle.realAt("speedVariance").value_or(12.5), 12.5);
}

TEST(PlistReader, ReadsArraysDatesAndData) {
  // The base64 text is broken by newlines and indentation, which the decoder must skip. The CDATA
  // section stands directly in the array and must add no item, hence four items and not five.
  const PlistValue value = parsedValue(
      "<array><string>a &amp; b</string><date>2024-05-01T10:00:00Z</date>"
      "<data>\n  SGVs\n  bG8=\n</data><array/><![CDATA[ignored]]></array>");
  ASSERT_TRUE(value.isArray());
  // This has to stop the test on a mismatch, since the indexing below would run past the end of a
  // shorter array.
  ASSERT_EQ(value.items().size(), 4u);
  EXPECT_EQ(value.items()[0].toText(), "a & b");
  EXPECT_EQ(value.items()[1].kind(), PlistValue::Kind::Date);
  EXPECT_EQ(value.items()[1].toText(), "2024-05-01T10:00:00Z");
  // The two iterators come from separate calls, so bytes() must return a reference or a view; two
  // returned copies would not form one range.
  EXPECT_EQ(std::string(value.items()[2].bytes().begin(), value.items()[2].bytes().end()), "Hello");
  EXPECT_TRUE(value.items()[3].isArray());
}

TEST(PlistReader, ABareDictionaryWithoutPlistAroundItIsAccepted) {
  const PlistReadResult result = parsePlist("<dict><key>a</key><true/></dict>");
  ASSERT_TRUE(result) << result.message;
  EXPECT_EQ(result.value.boolAt("a"), true);
}

// ---- Bad input --------------------------------------------------------------------

struct BadCase {
  const char* name;
  // Owned text, because most cases build it at run time and a pointer into a temporary would
  // dangle.
  std::string text;
  PlistStatus status;
  const char* reason;  // part of the message
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

// The depth counts arrays alone, not the plist element around them: nested(2) holds one empty
// array inside another. The limit tests on both sides of 64 depend on this count.
std::string nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<array>";
  for (int i = 0; i < depth; ++i) text += "</array>";
  return wrapped(text);
}

class PlistBadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(PlistBadInputTest, IsRefusedWithAReasonOnTheLog) {
  LogCapture log;
  // The limits are, in order, bytes of text, levels of nesting and number of values. Each
  // over-limit case must stay inside the other two, so that the expected limit is the one that
  // trips: 65 nested arrays take about 1,000 bytes and count as 65 values.
  const PlistReadResult result = parsePlist(GetParam().text, "bad.plist", PlistLimits{4096, 64, 100});
  EXPECT_EQ(result.status, GetParam().status);
  EXPECT_NE(result.message.find(GetParam().reason), std::string::npos) << result.message;
  EXPECT_TRUE(log.contains("bad.plist")) << ::testing::PrintToString(log.lines());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlistBadInputTest,
    ::testing::Values(
        BadCase{"NotXml", "this is not xml <", PlistStatus::Malformed, "at byte"},
        BadCase{"Unclosed", wrapped("<dict><key>a</key><real>1</real>"), PlistStatus::Malformed, "at byte"},
        BadCase{"KeyWithoutValue", wrapped("<dict><key>a</key></dict>"), PlistStatus::Malformed, "'a' has no value"},
        BadCase{"TwoKeys", wrapped("<dict><key>a</key><key>b</key><true/></dict>"), PlistStatus::Malformed,
                "'a' has no value"},
        BadCase{"ValueWithoutKey", wrapped("<dict><real>1</real></dict>"), PlistStatus::Malformed,
                "<real> where a <key> belongs"},
        BadCase{"UnknownElement", wrapped("<array><float>1</float></array>"), PlistStatus::Malformed, "<float>"},
        BadCase{"BadData", wrapped("<data>not*base64</data>"), PlistStatus::Malformed, "base64"},
        BadCase{"EmptyPlist", wrapped(""), PlistStatus::Malformed, "no value"},
        BadCase{"TooDeep", nested(65), PlistStatus::OverLimit, "deeper than 64"},
        BadCase{"TooManyValues", wrapped("<array>" + std::string(200, ' ') + [] {
                  std::string items;
                  // A hundred elements and the array holding them make 101 values, one above the
                  // limit.
                  for (int i = 0; i < 100; ++i) items += "<true/>";
                  return items;
                }() + "</array>"),
                PlistStatus::OverLimit, "more than 100 values"},
        BadCase{"TooLarge", wrapped("<string>" + std::string(5000, 'x') + "</string>"), PlistStatus::OverLimit,
                "larger than 4096 bytes"}));

TEST(PlistReader, NestingJustInsideTheLimitIsRead) {
  EXPECT_TRUE(parsePlist(nested(64), "deep", PlistLimits{1 << 20, 64, 100}));
}

TEST(PlistReader, AHostileDepthDoesNotExhaustTheStack) {
  LogCapture log;
  // The text is about 3 MB of brackets, read under the default limits. Descending into every level
  // by recursion could overflow the stack, so the refusal has to come first.
  EXPECT_EQ(parsePlist(nested(200'000)).status, PlistStatus::OverLimit);
}

TEST(PlistReader, MissingFilesAndResourcesAreReportedAsMissing) {
  TemporaryFolder folder;
  LogCapture log;
  EXPECT_EQ(readPlistFile(folder / "Diamond_Data_Store_99.plist").status, PlistStatus::Missing);
  const FileSystem files({folder.path()}, folder / "writable");
  EXPECT_EQ(readPlistResource(files, "Diamond_Data_Store_99.plist").status, PlistStatus::Missing);
  EXPECT_TRUE(log.contains("Diamond_Data_Store_99.plist"));
}

// A file that is there but may not be read says so, where it once went on
// as an empty text ("No document element found").
TEST(PlistReader, AFileThatMayNotBeReadIsReportedAsUnreadable) {
  TemporaryFolder folder;
  const std::filesystem::path file = folder / "Diamond_Data_Store_7.plist";
  writeText(file, kLevelFile);
  // The check runs without privileges because root may read a file whatever its mode. A failed
  // gtest check in a child process would not reach this one, so each failure has its own exit
  // code: 1 for the status, 2 for the message, 3 for the log.
  const ChildOutcome outcome = runUnprivileged(folder.path(), [&] {
    std::filesystem::permissions(file, std::filesystem::perms::none);
    LogCapture log;
    const PlistReadResult result = readPlistFile(file);
    if (result.status != PlistStatus::Unreadable) return 1;
    if (result.message != "property list '" + file.string() + "': cannot be read") return 2;
    return log.contains("Permission denied") ? 0 : 3;
  });
  // The exit code means something only if the child ended normally, so this is checked first.
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0);
}

TEST(PlistReader, ReadsAResourceThroughTheSearchPath) {
  TemporaryFolder folder;
  writeText(folder / "Diamond_Data_Store_7.plist", kLevelFile);
  const FileSystem files({folder.path()}, folder / "writable");
  const PlistReadResult result = readPlistResource(files, "Diamond_Data_Store_7.plist");
  ASSERT_TRUE(result) << result.message;
  EXPECT_EQ(result.value.find("_Diamond_Level")->intAt("_Total_Diamond"), 2);
}

// ---- Writing --------------------------------------------------------------------

PlistValue everyKind() {
  PlistValue root;
  root.set("count", PlistValue::integer(-12));
  root.set("scale", PlistValue::real(0.1));
  // Markup characters in both key and value need escaping, and the outer spaces must survive
  // untrimmed.
  root.set("text <&> \"quoted\"", PlistValue::string("  a < b & c  "));
  root.set("blank", PlistValue::string(" "));
  root.set("carriage\rreturn", PlistValue::string("a\rb\r\nc\n"));  // a bare CR would read back as LF
  root.set("on", PlistValue::boolean(true));
  root.set("off", PlistValue::boolean(false));
  root.set("when", PlistValue::date("2024-05-01T10:00:00Z"));
  // Five bytes are not a multiple of three, so the base64 form needs padding; zero and values
  // above 127 show that the data is not treated as text.
  root.set("bytes", PlistValue::data({0, 1, 2, 250, 255}));
  root.set("empty", PlistValue::dictionary());
  // set returns a reference to the stored value. Holding a copy here would leave the list inside
  // root empty.
  PlistValue& list = root.set("list", PlistValue::array());
  list.append(PlistValue::real(12.5));
  // append returns the item just added, so "inner" lands in the nested array and not beside it.
  list.append(PlistValue::array()).append(PlistValue::string("inner"));
  return root;
}

TEST(PlistWriter, WhatIsWrittenReadsBackEqual) {
  const PlistValue original = everyKind();
  const PlistReadResult result = parsePlist(formatPlist(original));
  ASSERT_TRUE(result) << result.message;
  EXPECT_EQ(result.value, original);
}

TEST(PlistWriter, KeepsTheTextOfNumbersAsTheyWereRead) {
  const PlistValue read = parsedValue("<dict><key>n</key><real>12.000000</real></dict>");
  // Formatting the parsed number afresh could shorten it to "12", so the writer must reuse the
  // text it was read from.
  EXPECT_NE(formatPlist(read).find("<real>12.000000</real>"), std::string::npos);
  EXPECT_EQ(PlistValue::real(0.1).toReal(), 0.1);  // shortest text that reads back exactly
}

TEST(PlistWriter, WritesAFileThatReadsBack) {
  TemporaryFolder folder;
  ASSERT_TRUE(writePlistFile(folder / "out.plist", everyKind()));
  const PlistReadResult result = readPlistFile(folder / "out.plist");
  ASSERT_TRUE(result) << result.message;
  EXPECT_EQ(result.value, everyKind());
}

TEST(PlistValue, SettingAKeyOrAnItemTurnsAScalarIntoAContainer) {
  PlistValue value = PlistValue::integer(3);
  // Each change of shape discards the old content: the 3 is gone once the key is set, and the
  // dictionary is gone after the append, leaving an array with one item.
  value.set("a", PlistValue::integer(1));
  EXPECT_TRUE(value.isDictionary());
  EXPECT_EQ(value.intAt("a"), 1);
  value.append(PlistValue::boolean(true));
  EXPECT_TRUE(value.isArray());
  EXPECT_EQ(::testing::PrintToString(value), "(true)");
}

}  // namespace
}  // namespace engine
