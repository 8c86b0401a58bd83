#pragma once
// The browser's set of pictures, in "web/": the page-sized pictures of the
// designs (the page, each border, each kind overlay) at half size, which a
// phone's screen shows as sharp as it can at the page's usual zoom, for a
// third of the download and a quarter of the decoding. Its table,
// "web/picture_scales.txt", tells the engine's picture cache to show each
// at its full size (engine/render/picture_scales.hpp). The desktop set is
// left as it is.

#include <string>
#include <vector>

#include "generator.hpp"

namespace assetgen {

inline constexpr int kWebReduction = 2;

// "web/" + name.
std::string webSetName(const std::string& name);

void writeWebScales(const Output& output, const std::vector<std::string>& names);

}  // namespace assetgen
