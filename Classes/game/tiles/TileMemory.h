#pragma once

#include <cstddef>

// Memory for tile objects. A level makes and drops thousands of tiles of a
// few sizes, often a board's worth at once, which the general heap serves
// slowly; freed tile blocks are kept per thread, by size, for the next tile
// of that size. Everything else goes to the general heap.
namespace TileMemory {

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

// Free blocks kept on this thread (tests).
std::size_t keptBlocks();
// At most this many blocks of one size are kept; more go back to the heap.
constexpr std::size_t kMaxKeptPerSize = 1024;

}  // namespace TileMemory
