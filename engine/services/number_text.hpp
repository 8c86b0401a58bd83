#pragma once
// Floating numbers from and to decimal text, as std::from_chars and
// std::to_chars do it: no locale, no leading blanks or '+', the shortest
// text that reads back as the same number. The browser build's standard
// library lacks both for floating types; there the functions below use the
// C library's strtod and snprintf (`fallback`) instead, which the native
// suites check against the standard library's answers.

#include <string>
#include <system_error>

namespace engine {

struct NumberParse {
  const char* end;  // one past the last character read
  std::errc error;  // std::errc{} when a number was read
};

// Reads a number at the start of [first, last); `value` changes only when
// one is read (errors: invalid_argument, result_out_of_range).
NumberParse parseDouble(const char* first, const char* last, double& value);
std::string shortestText(double value);
std::string shortestText(float value);

namespace fallback {
NumberParse parseDouble(const char* first, const char* last, double& value);
std::string shortestText(double value);
std::string shortestText(float value);
}  // namespace fallback

}  // namespace engine
