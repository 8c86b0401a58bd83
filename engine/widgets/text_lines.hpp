#pragma once
// Breaks text into the lines a label draws: at every '\n' and, when a wrap
// width is given, before the word that would make a line wider than it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Width in pixels of one line of text.
using LineMeasure = std::function<int(std::string_view line)>;

// Words are separated by single spaces; a word wider than `wrapWidth` gets a
// line of its own rather than being cut. wrapWidth <= 0: no wrapping. A '\r'
// ending a line is dropped, so both line-end styles read alike.
std::vector<std::string> breakIntoLines(std::string_view text, int wrapWidth, const LineMeasure& measure);

}  // namespace engine
