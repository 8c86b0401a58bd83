// Text conversion between the game's UTF-8 and Java's UTF-16.
#include <gtest/gtest.h>

#include "host/jni/utf16.hpp"

namespace {

using host::jni::utf16ToUtf8;
using host::jni::utf8ToUtf16;

TEST(Utf16, WellFormedTextRoundTrips) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"", u""},
      {"LevelScreen 1,2,3", u"LevelScreen 1,2,3"},
      {"\u00E9\u00C9", u"\u00E9\u00C9"},                  // two bytes each
      {"\u2212\u2018\u201D", u"\u2212\u2018\u201D"},      // three bytes each
      {"\U0001F48E", u"\U0001F48E"},                      // four bytes, a surrogate pair
      {"\U0010FFFF\uFFFD", u"\U0010FFFF\uFFFD"},          // the last character there is
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // NUL is a character like any other
  };
  for (const auto& [utf8, utf16] : cases) {
    EXPECT_EQ(utf8ToUtf16(utf8), utf16) << utf8;
    EXPECT_EQ(utf16ToUtf8(utf16), utf8) << utf8;
  }
}

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"a\x80z", u"a\uFFFDz"},                  // stray continuation byte
      {"a\xC3", u"a\uFFFD"},                    // truncated at the end
      {"\xE2\x88z", u"\uFFFD\uFFFDz"},          // truncated before a letter
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xFF", u"\uFFFD"},
  };
  for (const auto& [utf8, utf16] : cases) EXPECT_EQ(utf8ToUtf16(utf8), utf16);
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', char16_t(0xD83D), u'b'}), "a\uFFFDb");
  EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDC8E), u'x'}), "\uFFFDx");
  EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xD83D)}), "\uFFFD");
}

}  // namespace
