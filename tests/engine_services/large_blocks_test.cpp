#include "engine/services/large_blocks.hpp"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>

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

}  // namespace
}  // namespace engine
