#pragma once
// The few JSON pieces the QA dumps write: strings with every control
// character escaped, and numbers that print the same on every run.

#include <string>
#include <string_view>

namespace gem::app {

// A JSON string literal, quotes included. Bytes are passed on as they are
// (UTF-8 stays UTF-8); quotes, backslashes and control characters are escaped.
std::string jsonString(std::string_view text);

// Shortest round-tripping text of a float; non-finite numbers give null.
std::string jsonNumber(float value);

}  // namespace gem::app
