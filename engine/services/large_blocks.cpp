/*
 * Routes SDL's allocations through wrappers that call the C library and then advise huge pages for
 * the result. The advice has to come before the first write, because pages already faulted in have
 * cost their faults.
 */
#include "engine/services/large_blocks.hpp"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {
namespace {

void* adviseAfterMalloc(std::size_t bytes) {
  void* block = std::malloc(bytes);
  adviseHugePages(block, bytes);
  return block;
}

void* adviseAfterCalloc(std::size_t count, std::size_t size) {
  void* block = std::calloc(count, size);
  // A successful calloc proves that the product did not overflow.
  if (block != nullptr) adviseHugePages(block, count * size);
  return block;
}

void* adviseAfterRealloc(void* block, std::size_t bytes) {
  void* moved = std::realloc(block, bytes);
  // A failed realloc gives null, which the advice ignores, and leaves the old block valid.
  adviseHugePages(moved, bytes);
  return moved;
}

void freeBlock(void* block) { std::free(block); }

}  // namespace

void adviseHugePages(void* block, std::size_t bytes) {
#if defined(__linux__)
  if (block == nullptr || bytes < kHugePageBytes) return;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  // Rounds the start up and the end down to 2 MB bounds: 5 MB starting at 3 MB advises 4 MB to 8
  // MB.
  const std::uintptr_t first = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const std::uintptr_t end = (start + bytes) & ~(kHugePageBytes - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

std::vector<std::uint8_t> largeZeroedBytes(std::size_t count) {
  std::vector<std::uint8_t> bytes;
  // Reserving allocates without writing; resize then writes the zeros into the advised pages
  // without reallocating.
  bytes.reserve(count);
  adviseHugePages(bytes.data(), count);
  bytes.resize(count);
  return bytes;
}

// SDL's blocks come from the C library either way, so a block SDL took
// before this call is freed as well after it.
void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes));
#endif
  SDL_SetMemoryFunctions(adviseAfterMalloc, adviseAfterCalloc, adviseAfterRealloc, freeBlock);
}

}  // namespace engine
