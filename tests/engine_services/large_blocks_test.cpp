#include "engine/services/large_blocks.hpp"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;  // the sanitizers replace the C library's allocator
#else
constexpr bool kOwnAllocator = false;
#endif

#if defined(__GLIBC__)
// Bytes the C library holds in blocks mapped on their own.
std::size_t mappedBlockBytes() { return mallinfo2().hblkhd; }

void* touchedBlock(std::size_t bytes) {
  void* block = std::malloc(bytes);
  std::memset(block, 1, bytes);
  asm volatile("" : : "g"(block) : "memory");  // kept: the compiler may not drop the block
  return block;
}

// After a page-sized picture has been freed, the next picture's block
// (smaller, still large) must again be mapped on its own, so that freeing
// it gives its memory back instead of leaving it in a heap.
TEST(LargeBlocks, ABlockFreedAfterALargerOneGoesBackToTheSystem) {
  if (kOwnAllocator) GTEST_SKIP() << "a sanitizer's allocator places blocks its own way";
  returnLargeBlocksWhenFreed();
  std::free(touchedBlock(16 * kLargeBlockBytes));
  const std::size_t before = mappedBlockBytes();
  void* picture = touchedBlock(4 * kLargeBlockBytes);
  EXPECT_GE(mappedBlockBytes(), before + 4 * kLargeBlockBytes);
  std::free(picture);
  EXPECT_EQ(mappedBlockBytes(), before);
}
#endif

#if defined(__linux__)
// Whether the system hands out huge pages to a block that asks for them.
bool hugePagesWhenAdvised() {
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(setting, modes);
  return modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
}

// Kilobytes of huge pages behind the `bytes` from `block`, from the
// mappings of /proc/self/smaps that overlap them (advising a stretch
// splits a block's mapping).
long hugePageKilobytesIn(const void* block, std::size_t bytes) {
  const auto first = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t last = first + bytes;
  std::ifstream maps("/proc/self/smaps");
  bool overlaps = false;
  long kilobytes = 0;
  for (std::string line; std::getline(maps, line);) {
    std::uintptr_t start = 0, end = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> start >> dash >> end && dash == '-') {
      overlaps = start < last && first < end;
    } else if (overlaps && line.rfind("AnonHugePages:", 0) == 0) {
      kilobytes += std::stol(line.substr(line.find(':') + 1));
    }
  }
  return kilobytes;
}

struct AdvisedBlock {
  const char* what;
  std::function<void*(std::size_t)> take;
  std::function<void(void*)> give;
};

// With the C library's threshold alone a large block's mapping is not
// 2 MB aligned and is faulted in 4 kB pages; asked for, its whole 2 MB
// stretches come as huge pages once written. Both kinds of large block
// the pictures live in: the decoders' own, and SDL's (textures, files).
TEST(LargeBlocks, LargeBlocksAreBackedByHugePagesOnceWritten) {
  if (!hugePagesWhenAdvised()) GTEST_SKIP() << "the system gives no huge pages to a block that asks";
  returnLargeBlocksWhenFreed();
  constexpr std::size_t kBytes = 8 * kHugePageBytes;
  std::vector<std::uint8_t> decoded;
  const AdvisedBlock blocks[] = {
      {"a decoder's block",
       [&decoded](std::size_t bytes) {
         decoded = largeZeroedBytes(bytes);
         return static_cast<void*>(decoded.data());
       },
       [&decoded](void*) { decoded = {}; }},
      {"SDL's block", [](std::size_t bytes) { return SDL_malloc(bytes); }, [](void* block) { SDL_free(block); }},
  };
  for (const AdvisedBlock& block : blocks) {
    void* memory = block.take(kBytes);
    std::memset(memory, 1, kBytes);
    asm volatile("" : : "g"(memory) : "memory");
    EXPECT_GT(hugePageKilobytesIn(memory, kBytes), 0) << block.what;
    block.give(memory);
  }
}
#endif

}  // namespace
}  // namespace engine
