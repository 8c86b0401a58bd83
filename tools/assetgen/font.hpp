#pragma once
// The game's one font: a free bold condensed face from a Debian font package,
// shipped under the resource name the game loads and used for every word
// drawn on the generated pictures.

namespace assetgen {

inline constexpr const char* kUiFontFile = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf";
inline constexpr const char* kApacheLicenseFile = "/usr/share/common-licenses/Apache-2.0";

}  // namespace assetgen
