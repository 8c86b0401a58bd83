#pragma once
// Where the C library puts large blocks, and the pages behind them. A
// decoded picture is a block of megabytes that lives only until its texture
// is made. By default the C library raises its threshold for mapping a
// block of its own each time such a block is freed, so that the next ones
// come from its heaps, which keep what is freed for later use: after a
// design opens, the program still holds the memory of every picture it
// decoded on top of the textures made from them. Setting the threshold once
// turns that off: a block of at least kLargeBlockBytes is mapped on its own
// and returned to the system when freed.
//
// Such a fresh block costs the system one page fault for every 4 kB page
// written first: the program faulted about 49,000 pages before the largest
// design's first frame, most of them for its pictures and textures, and
// most of its opening time went there. Backing the whole 2 MB stretches of
// a large block with huge pages turns 512 of those faults into one (about
// 25,000 faults are left). Only stretches inside the block are
// advised, so no memory is held beyond what the block covers.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

inline constexpr std::size_t kLargeBlockBytes = std::size_t{1} << 20;
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Call once at the start of the program, before any thread starts: sets
// the threshold, and makes SDL's own large blocks (the software renderer's
// textures, the files it reads) ask for huge pages. Does nothing where the
// C library or the system has no such setting.
void returnLargeBlocksWhenFreed();

// Asks for huge pages behind the whole huge-page stretches of a block not
// yet written; nothing where the system has none.
void adviseHugePages(void* block, std::size_t bytes);

// `count` zero bytes, a large block's pages asked for as huge pages before
// they are written.
std::vector<std::uint8_t> largeZeroedBytes(std::size_t count);

}  // namespace engine
