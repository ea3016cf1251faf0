/*
 * Recycles freed blocks through linked lists, one for each block size on each thread, so no lock
 * is needed. release pushes a block on the list of the thread that frees it, and allocate pops the
 * newest one. The general heap steps in when a list is empty, full or already gone.
 */
#include "game/tiles/TileMemory.h"

#include <new>

namespace TileMemory {

namespace {

// The link is stored inside the freed block itself, so a kept block must be at least as large as a
// pointer.
struct FreeBlock {
    FreeBlock* next;
};

struct SizeList {
    std::size_t size = 0;
    std::size_t count = 0;
    FreeBlock* head = nullptr;
};

// The tile classes have a handful of sizes.
constexpr int kSizes = 8;

// Set once the thread's lists are gone: a tile freed later in the thread's
// (or the program's) end goes straight back to the heap.
thread_local bool listsGone = false;

struct Lists {
    SizeList bySize[kSizes];
    ~Lists() {
        listsGone = true;
        for (SizeList& l : bySize) {
            while (FreeBlock* b = l.head) {
                l.head = b->next;
                ::operator delete(b);
            }
            l.count = 0;
        }
    }
    SizeList* find(std::size_t size, bool make) {
        for (SizeList& l : bySize) {
            if (l.size == size) return &l;
            // Size 0 marks an unused slot. Slots fill from the front and keep their size, so the
            // first unused one ends the search; once eight sizes are taken, a ninth gets null and
            // uses the heap.
            if (l.size == 0) {
                if (!make) return nullptr;
                l.size = size;
                return &l;
            }
        }
        return nullptr;
    }
};

Lists* lists() {
    if (listsGone) return nullptr;
    thread_local Lists perThread;
    return &perThread;
}

}  // namespace

void* allocate(std::size_t size) {
    Lists* all = lists();
    if (SizeList* l = all ? all->find(size, false) : nullptr; l && l->head) {
        FreeBlock* b = l->head;
        l->head = b->next;
        --l->count;
        return b;
    }
    return ::operator new(size < sizeof(FreeBlock) ? sizeof(FreeBlock) : size);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    Lists* all = size >= sizeof(FreeBlock) ? lists() : nullptr;
    SizeList* l = all ? all->find(size, true) : nullptr;
    if (!l || l->count >= kMaxKeptPerSize) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = l->head;
    l->head = b;
    ++l->count;
}

std::size_t keptBlocks() {
    std::size_t n = 0;
    if (Lists* all = lists())
        for (const SizeList& l : all->bySize) n += l.count;
    return n;
}

}  // namespace TileMemory
