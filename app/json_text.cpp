/*
 * Formats single JSON values; callers add the braces, commas and keys around them.
 */
#include "app/json_text.hpp"

#include <cmath>
#include <cstdio>

#include "engine/services/number_text.hpp"

namespace gem::app {

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and wrongly pass the
    // control character test below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string jsonNumber(float value) {
  // JSON has no notation for NaN or infinity.
  if (!std::isfinite(value)) {
    return "null";
  }
  if (value == 0.0f) {
    return "0";  // also for -0
  }
  return engine::shortestText(value);
}

}  // namespace gem::app
