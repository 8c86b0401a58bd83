/*
 * Turns a text table into a map from picture name to whole-number factor, which lookups then read
 * with 1 as the default. A bad line costs only itself: it is logged with its number and parsing
 * goes on.
 */
#include "engine/render/picture_scales.hpp"

#include <charconv>

namespace engine {
namespace {

constexpr int kLargestFactor = 16;

std::string_view withoutCarriageReturn(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

}  // namespace

PictureScales PictureScales::parse(std::string_view table, const std::function<void(const std::string&)>& log) {
  PictureScales scales;
  int lineNumber = 0;
  while (!table.empty()) {
    const std::size_t end = table.find('\n');
    const std::string_view line = withoutCarriageReturn(table.substr(0, end));
    // With no newline left, the last line has been taken whole, so emptying the table ends the
    // loop.
    table = end == std::string_view::npos ? std::string_view{} : table.substr(end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    int factor = 0;
    const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), factor);
    const std::string_view name = line.substr(static_cast<std::size_t>(rest - line.data()));
    // For "2 a.png" the number stops at the space, leaving " a.png"; "2 " leaves one character and
    // is refused.
    if (error != std::errc{} || factor < 2 || factor > kLargestFactor || name.size() < 2 || name.front() != ' ') {
      log(std::string(kPictureScalesFileName) + ": line " + std::to_string(lineNumber) + " left out: \"" +
          std::string(line) + "\"");
      continue;
    }
    // A name listed twice keeps its last factor.
    scales.factors_.insert_or_assign(std::string(name.substr(1)), factor);
  }
  return scales;
}

int PictureScales::of(std::string_view name) const {
  const auto found = factors_.find(name);
  return found == factors_.end() ? 1 : found->second;
}

}  // namespace engine
