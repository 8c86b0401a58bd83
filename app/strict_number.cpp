/*
 * Parses numbers strictly: a value counts only when the parser stopped exactly at the end of the
 * text, so trailing characters cause a refusal.
 */
#include "app/strict_number.hpp"

#include <charconv>
#include <cmath>

#include "engine/services/number_text.hpp"

namespace gem::app {

std::optional<double> parseFiniteNumber(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = engine::parseDouble(text.data(), end, value);
  if (error != std::errc{} || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> parseCount(std::string_view text, int largest) {
  // from_chars accepts a minus sign for an int, so without this check "-5" and "-0" would pass the
  // upper limit below.
  if (text.empty() || text.front() == '-') {
    return std::nullopt;
  }
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || value > largest) {
    return std::nullopt;
  }
  return value;
}

}  // namespace gem::app
