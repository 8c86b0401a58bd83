#pragma once
// The compressed pixel data of a PNG (the content of its IDAT chunk): one
// zlib stream of the image's rows, each led by filter type 0 (none).
//
// Made for the game's photos, mostly transparent: runs of fully
// transparent rows (all bytes zero) are written directly as deflate blocks
// of repeated zeros, which costs next to nothing, and the other rows are
// deflated by zlib at the fastest level, in strips on several threads at
// once (the calling thread and up to three of the engine's workers,
// however many pieces the runs make). Every piece ends on a byte boundary (the last one ends the
// stream), so the pieces join into one valid stream, and their checksums
// combine into the stream's.

#include <cstdint>
#include <vector>

#include "engine/image/image.hpp"

namespace engine {

// The zlib stream of a consistent, non-empty image; empty when zlib fails.
std::vector<std::uint8_t> deflateImageRows(const Image& image);

}  // namespace engine
