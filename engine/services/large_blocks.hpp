#pragma once
// Where the C library puts large blocks. A decoded picture is a block of
// megabytes that lives only until its texture is made. By default the C
// library raises its threshold for mapping a block of its own each time
// such a block is freed, so that the next ones come from its heaps, which
// keep what is freed for later use: after a design opens, the program
// still holds the memory of every picture it decoded on top of the
// textures made from them. Setting the threshold once turns that off: a
// block of at least kLargeBlockBytes is mapped on its own and returned to
// the system when freed.

#include <cstddef>

namespace engine {

inline constexpr std::size_t kLargeBlockBytes = std::size_t{1} << 20;

// Call once at the start of the program, before any thread starts. Does
// nothing where the C library has no such setting.
void returnLargeBlocksWhenFreed();

}  // namespace engine
