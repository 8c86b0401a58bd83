/*
 * Converts between bytes and base64 text by regrouping bits: the encoder cuts 24-bit groups into
 * four 6-bit digits, and the decoder shifts digits into an accumulator and takes a byte out
 * whenever eight bits are ready. Both directions derive from the one alphabet string, so they
 * cannot drift apart.
 */
#include "engine/services/base64.hpp"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> makeDecodeTable() {
  std::array<int, 256> table{};
  table.fill(-1);
  // The cast keeps characters above 127 from becoming negative indexes.
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  return table;
}

constexpr auto kDecodeTable = makeDecodeTable();

bool isWrappingBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string encodeBase64(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (count > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (count > 2) group |= bytes[i + 2];
    for (std::size_t k = 0; k < 4; ++k) {
      // A group of n bytes gives n + 1 digits and the rest is padding: the single byte 0x41 gives
      // digits 16 and 16, so "QQ==".
      text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3f] : '=';
    }
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int bits = 0;
  bool padding = false;
  for (const char c : text) {
    if (isWrappingBlank(c)) continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    const int value = kDecodeTable[static_cast<unsigned char>(c)];
    // Once padding was seen, only blanks and more padding may follow.
    if (value < 0 || padding) return std::nullopt;
    // Bits already written out stay in the accumulator and fall off its top; unsigned shifting
    // makes that well defined.
    group = (group << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>((group >> bits) & 0xff));
    }
  }
  return bytes;
}

}  // namespace engine
