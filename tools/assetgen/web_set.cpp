/*
 * Names the web pictures and writes their scale table, one line per name in the given order, such
 * as "2 a.png".
 */
#include "web_set.hpp"

namespace assetgen {

std::string webSetName(const std::string& name) { return "web/" + name; }

void writeWebScales(const Output& output, const std::vector<std::string>& names) {
  std::string table = "# Pictures stored at 1/k of their size: k, then the name.\n";
  for (const std::string& name : names) table += std::to_string(kWebReduction) + " " + name + "\n";
  output.write(webSetName("picture_scales.txt"), table);
}

}  // namespace assetgen
