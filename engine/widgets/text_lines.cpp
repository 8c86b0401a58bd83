/*
 * Cuts text at line ends first, then, for a positive wrap width, packs the words of each paragraph
 * greedily, measuring the whole candidate line before each further word.
 */
#include "engine/widgets/text_lines.hpp"

namespace engine {
namespace {

// Gives one part more than there are separators, so empty text yields one empty part and
// breakIntoLines returns at least one line.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) {
      return parts;
    }
    start = end + 1;
  }
}

void wrapParagraph(std::string_view paragraph, int wrapWidth, const LineMeasure& measure,
                   std::vector<std::string>& lines) {
  std::string line;
  bool lineHasWord = false;
  for (const std::string_view word : split(paragraph, ' ')) {
    std::string candidate = lineHasWord ? line + ' ' + std::string(word) : std::string(word);
    // The first word is accepted unmeasured, so an overlong one leaves no empty line before it.
    if (lineHasWord && measure(candidate) > wrapWidth) {
      lines.push_back(std::move(line));
      candidate = std::string(word);
    }
    // Empty words count too: "a  b" splits into "a", "" and "b", and joins again with both spaces.
    line = std::move(candidate);
    lineHasWord = true;
  }
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> breakIntoLines(std::string_view text, int wrapWidth, const LineMeasure& measure) {
  std::vector<std::string> lines;
  for (std::string_view paragraph : split(text, '\n')) {
    if (paragraph.ends_with('\r')) {
      paragraph.remove_suffix(1);
    }
    if (wrapWidth > 0) {
      wrapParagraph(paragraph, wrapWidth, measure, lines);
    } else {
      lines.emplace_back(paragraph);
    }
  }
  return lines;
}

}  // namespace engine
