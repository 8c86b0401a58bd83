/*
 * Turns raw bytes into a quoted excerpt; the cut comes before escaping, so the limit counts source
 * bytes.
 */
#include "app/quoted_text.hpp"

namespace gem::app {

std::string quoted(std::string_view text) {
  constexpr std::size_t longest = 40;
  constexpr std::string_view hexDigits = "0123456789abcdef";
  std::string out = "'";
  for (const char c : text.substr(0, longest)) {
    const auto byte = static_cast<unsigned char>(c);
    // A backslash is escaped too, as \x5c, so every \x in the result marks an escaped byte.
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += hexDigits[byte >> 4];
      out += hexDigits[byte & 0x0F];
    }
  }
  out += text.size() > longest ? "'..." : "'";
  return out;
}

}  // namespace gem::app
