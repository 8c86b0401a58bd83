// The C library's number reading and writing, which the browser build uses
// for lack of floating std::from_chars and std::to_chars, must answer as
// the standard library does: the same number, the same stopping point, the
// same error, and text that reads back as the same number.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/services/number_text.hpp"

namespace {

struct StandardParse {
  double value;
  std::size_t used;
  std::errc error;
};

// The reference answer, with the stopping point as a count of characters so that it can be
// compared with the other parser's. On an error from_chars leaves the value alone, so the odd
// starting number stays visible.
StandardParse standardParse(std::string_view text) {
  double value = -123.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return {value, static_cast<std::size_t>(end - text.data()), error};
}

TEST(NumberTextFallback, ReadsAsTheStandardLibraryDoes) {
  // Many of these are read in part: \"12abc\" stops after 2 characters, \"1e\" after 1, and
  // \"0x1p3\" gives 0 and stops at the x. A leading plus or space is an error for from_chars,
  // although strtod accepts both.
  const std::string_view texts[] = {
      "0",     "-0",     "1",        "-2.5",   "3.25e2", "1e-5",  ".5",     "5.",   "12abc", "1e",
      "1e+",   "0x1p3",  "-0x10",    "inf",    "-inf",   "nan",   "",       "-",    "+1",    " 1",
      "abc",   "1e400",  "-1e400",   "1e-400", "0.1",    "6.4e+02", "1136", "2.000000000000000000001",
      "123456789012345678901234567890"};
  for (const std::string_view text : texts) {
    SCOPED_TRACE(std::string(text));
    const StandardParse expected = standardParse(text);
    double value = -123.0;
    const engine::NumberParse got = engine::fallback::parseDouble(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(got.error, expected.error);
    if (expected.error == std::errc{}) {
      EXPECT_EQ(static_cast<std::size_t>(got.end - text.data()), expected.used);
      // NaN is unequal to itself, so it needs a check of its own.
      if (std::isnan(expected.value)) {
        EXPECT_TRUE(std::isnan(value));
      } else {
        EXPECT_EQ(value, expected.value);
        // -0 equals 0, so the comparison above cannot notice a lost sign.
        EXPECT_EQ(std::signbit(value), std::signbit(expected.value));
      }
    } else {
      EXPECT_EQ(value, -123.0) << "a failed read leaves the value alone";
    }
  }
}

template <typename Number>
std::string standardShortest(Number value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end it returns sets the length.
  return std::string(buffer, end);
}

TEST(NumberTextFallback, WritesTheShortestTextThatReadsBack) {
  const double numbers[] = {0.0, 1.0, -2.5, 0.1, 1.0 / 3.0, 640.0, 1136.0, 100000.0, 123456.0, 1e21, 1e-7,
                            0.0001, 2.5e-5, 6.02214076e23, std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min()};
  for (const double number : numbers) {
    SCOPED_TRACE(standardShortest(number));
    EXPECT_EQ(engine::fallback::shortestText(number), standardShortest(number));
    // A float has its own shortest text: 0.1f must give \"0.1\", not the longer digits it would
    // need as a double. The largest double does not fit a float and is skipped.
    const auto asFloat = static_cast<float>(number);
    if (std::isfinite(asFloat)) {
      EXPECT_EQ(engine::fallback::shortestText(asFloat), standardShortest(asFloat));
    }
  }
}

}  // namespace
