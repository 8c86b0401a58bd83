#pragma once
// Pictures stored smaller than they are shown: a resource set may carry
// some pictures at 1/k of their size (the browser's set keeps the
// page-sized ones at half size, for a lighter download and a faster
// decoding), and its table "picture_scales.txt" names them. Each line is
// the factor k (2..16) and the picture's name, with '#' lines for
// comments; the picture cache shows such a picture at k times its pixels,
// so every sprite keeps the size and place of the full picture. A line it
// cannot read is logged and left out. Without a table every picture is
// stored at its size.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kPictureScalesFileName = "picture_scales.txt";

class PictureScales {
 public:
  PictureScales() = default;
  // `log` hears one line for each line of `table` left out.
  static PictureScales parse(std::string_view table, const std::function<void(const std::string&)>& log);

  // How many logical pixels each stored pixel of `name` covers: 1 unless
  // the table names it.
  int of(std::string_view name) const;

 private:
  std::map<std::string, int, std::less<>> factors_;
};

}  // namespace engine
