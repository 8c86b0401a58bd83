#pragma once
// Numbers read from the command line and from QA scripts. Both accept only a
// whole token: "12", "-3.5", "1e3", never "12px", " 12", "+12", "0x10", and
// never infinities or NaN. Anything else is nullopt, so callers can name the
// offending text in their own error message.

#include <optional>
#include <string_view>

namespace gem::app {

// A finite decimal number.
std::optional<double> parseFiniteNumber(std::string_view text);

// A whole decimal number without sign or fraction, at most `largest`.
std::optional<int> parseCount(std::string_view text, int largest);

}  // namespace gem::app
