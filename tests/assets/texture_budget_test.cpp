// The pictures of the level with fourteen kinds fit a phone's memory once
// the loader has trimmed their transparent margins: every overlay's opaque
// area is tight round its kind's slots.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "necklace/stone_pictures.hpp"
#include "tests/assets/resource_files.hpp"

namespace gem::assets {
namespace {

constexpr int kMosaicLevel = 18;

struct Bytes {
  double full = 0, trimmed = 0;
};

Bytes texture(const std::string& name) {
  const Picture p = readPng(resource(name));
  const PixelBox box = opaqueBox(p);
  return {4.0 * p.width * p.height, 4.0 * box.width * box.height};
}

TEST(TextureBudget, TheFourteenKindLevelFitsOnAPhone) {
  const auto& row = stone_pictures::levelStones(kMosaicLevel);
  ASSERT_EQ(row.count, 14);
  const std::string n = std::to_string(kMosaicLevel);
  Bytes total;
  double overlays = 0;
  const auto add = [&](const std::string& name) {
    const Bytes b = texture(name);
    total.full += b.full;
    total.trimmed += b.trimmed;
    return b;
  };
  add("DM_Page.png");
  add("DM_Nacklash_Border_" + n + ".png");
  for (int k = 1; k <= row.count; ++k) {
    const Bytes overlay = add("DM_Nacklash_" + n + "_" + std::to_string(k) + ".png");
    EXPECT_LT(overlay.trimmed, overlay.full * 0.25) << "overlay of kind " << k << " is not tight";
    overlays += overlay.trimmed;
    add(stone_pictures::pictureName(row.kinds[static_cast<std::size_t>(k - 1)]));
  }
  std::printf("level %d textures: %.1f MB full, %.1f MB trimmed (overlays %.1f MB)\n", kMosaicLevel,
              total.full / 1e6, total.trimmed / 1e6, overlays / 1e6);
  RecordProperty("full_bytes", std::to_string(static_cast<long long>(total.full)));
  RecordProperty("trimmed_bytes", std::to_string(static_cast<long long>(total.trimmed)));
  // A budget of 200 MB for the whole process with this level open leaves
  // well under half of it for the level's own pictures.
  EXPECT_LT(total.trimmed, 80e6);
}

}  // namespace
}  // namespace gem::assets
