// Sections: the C library's way (the fallback); the choice.
#include "engine/services/number_text.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {

// ---- The C library's way -----------------------------------------------------------

namespace fallback {
namespace {

bool startsHex(const std::string& text, std::size_t digits) {
  return text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X');
}

// "d.ddde±XX" written out without an exponent: "-0.000ddd" or "ddd00" or "dd.d".
std::string fixedFrom(const std::string& scientific) {
  const std::size_t e = scientific.find('e');
  const bool negative = scientific.front() == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (scientific[i] != '.') digits += scientific[i];
  }
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  std::string fixed;
  if (exponent < 0) {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
    fixed = digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
  } else {
    fixed = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
            digits.substr(static_cast<std::size_t>(exponent) + 1);
  }
  return negative ? "-" + fixed : fixed;
}

// The fewest digits (1 to `most`) that read back as `value`, written
// without an exponent or with one, whichever is shorter (without on a tie),
// as std::to_chars does.
template <typename Number, typename Read>
std::string shortestGeneral(Number value, int most, Read read) {
  char buffer[48];
  int digits = 1;
  for (; digits < most; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    if (read(buffer) == value) break;
  }
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
  const std::string scientific = buffer;
  const std::string fixed = fixedFrom(scientific);
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace

NumberParse parseDouble(const char* first, const char* last, double& value) {
  if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+') {
    return {first, std::errc::invalid_argument};
  }
  const std::string text(first, last);
  const std::size_t digits = text.front() == '-' ? 1 : 0;
  // from_chars reads "0x1p3" as 0 followed by other text; strtod as hex.
  if (startsHex(text, digits)) {
    value = digits == 1 ? -0.0 : 0.0;
    return {first + digits + 1, std::errc{}};
  }
  char* stop = nullptr;
  errno = 0;
  const double read = std::strtod(text.c_str(), &stop);
  const auto used = static_cast<std::size_t>(stop - text.c_str());
  if (used == 0) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
  value = read;
  return {first + used, std::errc{}};
}

std::string shortestText(double value) {
  return shortestGeneral(value, 17, [](const char* text) { return std::strtod(text, nullptr); });
}

std::string shortestText(float value) {
  return shortestGeneral(value, 9, [](const char* text) { return std::strtof(text, nullptr); });
}

}  // namespace fallback

// ---- The choice ----------------------------------------------------------------------

// libstdc++ and libc++ both announce floating to_chars with this macro.
#if defined(__cpp_lib_to_chars)

NumberParse parseDouble(const char* first, const char* last, double& value) {
  const auto [end, error] = std::from_chars(first, last, value);
  return {end, error};
}

namespace {

template <typename Number>
std::string standardShortest(Number value) {
  char buffer[40];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, error == std::errc() ? end : buffer);
}

}  // namespace

std::string shortestText(double value) { return standardShortest(value); }
std::string shortestText(float value) { return standardShortest(value); }

#else

NumberParse parseDouble(const char* first, const char* last, double& value) {
  return fallback::parseDouble(first, last, value);
}
std::string shortestText(double value) { return fallback::shortestText(value); }
std::string shortestText(float value) { return fallback::shortestText(value); }

#endif

}  // namespace engine
