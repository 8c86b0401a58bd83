/*
 * Converts text one code point at a time. On the way to UTF-16, takeCharacter eats bytes from the
 * front of the view until it is empty; on the way back, utf16ToUtf8 joins surrogate pairs and
 * appendUtf8 writes the bytes. Bad input is replaced on both paths, so neither conversion reports
 * an error.
 */
#include "host/jni/utf16.hpp"

namespace host::jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct LeadByte {
  std::size_t length = 0;  // 0: not a lead byte
  char32_t bits = 0;       // the value bits the lead byte carries
  char32_t smallest = 0;   // below this the sequence is overlong
};

// Each mask checks the length marker and the rest is payload: 0xE2 gives length 3 and bits 0x02.
// Continuation bytes and 0xF8 upward match no marker and get length 0.
LeadByte classify(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return {2, static_cast<char32_t>(lead & 0x1F), 0x80};
  if ((lead & 0xF0) == 0xE0) return {3, static_cast<char32_t>(lead & 0x0F), 0x800};
  if ((lead & 0xF8) == 0xF0) return {4, static_cast<char32_t>(lead & 0x07), 0x10000};
  return {};
}

// Decodes one character at the front of `utf8` and drops its bytes. A
// malformed sequence yields U+FFFD and drops only its first byte, so the
// next character still decodes.
char32_t takeCharacter(std::string_view& utf8) {
  const auto first = static_cast<unsigned char>(utf8.front());
  if (first < 0x80) {
    utf8.remove_prefix(1);
    return first;
  }
  const LeadByte lead = classify(first);
  char32_t value = lead.bits;
  // Checking the size first keeps the loop from reading past a sequence cut off by the end of the
  // text.
  bool wellFormed = lead.length != 0 && utf8.size() >= lead.length;
  for (std::size_t i = 1; wellFormed && i < lead.length; ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    wellFormed = isContinuation(byte);
    // For E2 82 AC the value grows from 0x02 to 0x82 to 0x20AC.
    value = (value << 6) | (byte & 0x3F);
  }
  // C0 80 decodes to 0, below its minimum of 0x80, so it is refused as overlong.
  if (!wellFormed || value < lead.smallest || value > 0x10FFFF || isSurrogate(value)) {
    utf8.remove_prefix(1);
    return kReplacement;
  }
  utf8.remove_prefix(lead.length);
  return value;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: no character takes more UTF-16 units than it had UTF-8 bytes.
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const char32_t c = takeCharacter(utf8);
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give 0xD83D, its low ten bits 0x200
      // give 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    const bool highHalf = c >= 0xD800 && c <= 0xDBFF;
    if (highHalf && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      // The low half is already used; without this step it would be read again as a lone
      // surrogate.
      ++i;
    } else if (isSurrogate(c)) {
      c = kReplacement;
    }
    appendUtf8(out, c);
  }
  return out;
}

}  // namespace host::jni
