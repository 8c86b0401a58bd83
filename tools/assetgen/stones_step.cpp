// Draws every stone picture that the stone-picture table names, cropped to
// the gem with its glow and shadow. Two steps share the work so that they
// run side by side.
#include "generator.hpp"
#include "png_writer.hpp"
#include "stone_catalog.hpp"

namespace assetgen {
namespace {

void drawStones(const Output& output, std::size_t first, std::size_t stride) {
  const auto& stones = allStones();
  for (std::size_t i = first; i < stones.size(); i += stride) {
    writePng(output, stone_pictures::pictureName(stones[i].picture), drawGemPicture(stones[i].style, stones[i].size));
  }
}

void drawEvenStones(const Output& output) { drawStones(output, 0, 2); }
void drawOddStones(const Output& output) { drawStones(output, 1, 2); }

}  // namespace

ASSETGEN_STEP("stones_a", 10, drawEvenStones);
ASSETGEN_STEP("stones_b", 10, drawOddStones);

}  // namespace assetgen
