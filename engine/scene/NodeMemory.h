#pragma once

#include <cstddef>
#include <new>

namespace engine {

// Memory for scene-graph nodes. A game makes and drops dozens of sprites and
// tiles every move; freed node blocks wait on a free list per size (16-byte
// steps, up to 2 KiB) and the next node of that size takes one, instead of
// a round trip through the general allocator. Every block is still its own
// allocation, so leak checkers see a node that was never deleted, but the
// stack they name is where the block was first made: a leaked node of a
// reused block may be reported as an earlier node of the same size. Under
// AddressSanitizer a waiting block is poisoned, so a use after delete is
// still reported.
namespace NodeMemory {

// Throws std::bad_alloc when memory runs out.
void* allocate(std::size_t size);
void* allocate(std::size_t size, const std::nothrow_t&) noexcept;
// Takes back a block from allocate (null is ignored).
void release(void* block) noexcept;
// Blocks waiting for reuse (tests).
std::size_t spareBlocks() noexcept;

}  // namespace NodeMemory

}  // namespace engine
