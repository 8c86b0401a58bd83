// The whole picture decoding path on arbitrary bytes: the size check from
// the header, the fast PNG reader, libpng for every PNG the fast reader
// does not take, and JPEGs through SDL_image, whole and trimmed, with a
// memory budget. tools/fuzz.sh runs it under a tighter memory limit than
// the other targets (a single allocation beyond it is a crash), so a file
// that makes any decoder allocate what its header claims, past the largest
// picture, is found. Beyond not crashing:
//  - an accepted picture is no larger than the largest side, with four
//    bytes a pixel;
//  - the trimmed decoding refuses what the whole one refuses, and gives
//    what trimming the whole picture gives;
//  - every byte claimed from the budget is given back.
#include "engine/image/image_file.hpp"
#include "engine/image/image_trim.hpp"
#include "engine/services/byte_budget.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

void requireSameAsTrimmedAfterwards(const engine::TrimmedLoadResult& trimmed, const engine::Image& image) {
  fuzz::require(trimmed.ok(), "the trimmed decoding takes what the whole one takes");
  const engine::TrimmedImage expected = engine::trimTransparentMargins(image);
  fuzz::require(trimmed.width == image.width && trimmed.height == image.height, "the trimmed picture keeps its size");
  fuzz::require(trimmed.trimmed->left == expected.left && trimmed.trimmed->top == expected.top &&
                    trimmed.trimmed->visibleWidth == expected.visibleWidth &&
                    trimmed.trimmed->visibleHeight == expected.visibleHeight,
                "the same margins as trimming afterwards");
  fuzz::require(trimmed.trimmed->image.rgba == expected.image.rgba, "the same visible pixels as trimming afterwards");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceEngineLog();
  static engine::ByteBudget budget(std::uint64_t{64} << 20);
  const engine::ImageLoadResult whole = engine::decodeImage({data, size}, "fuzz", &budget);
  const engine::TrimmedLoadResult trimmed = engine::decodeTrimmedImage({data, size}, "fuzz", &budget);
  fuzz::require(budget.held() == 0, "every claimed byte is given back");
  if (!whole.ok()) {
    fuzz::require(!whole.error.empty(), "a refused picture says why");
    fuzz::require(!trimmed.ok(), "the trimmed decoding refuses what the whole one refuses");
    return 0;
  }
  const engine::Image& image = *whole.image;
  fuzz::require(image.width > 0 && image.height > 0, "an accepted picture has pixels");
  fuzz::require(image.width <= engine::Largest_Picture_Side && image.height <= engine::Largest_Picture_Side,
                "no accepted picture is larger than the largest side");
  fuzz::require(image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, "four bytes a pixel");
  requireSameAsTrimmedAfterwards(trimmed, image);
  return 0;
}
