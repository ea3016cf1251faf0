#include "game/tiles/TileMemory.h"

#include <new>

namespace TileMemory {

namespace {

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

struct Lists {
    SizeList bySize[kSizes];
    ~Lists() {
        for (SizeList& l : bySize) {
            while (FreeBlock* b = l.head) {
                l.head = b->next;
                ::operator delete(b);
            }
        }
    }
    SizeList* find(std::size_t size, bool make) {
        for (SizeList& l : bySize) {
            if (l.size == size) return &l;
            if (l.size == 0) {
                if (!make) return nullptr;
                l.size = size;
                return &l;
            }
        }
        return nullptr;
    }
};

Lists& lists() {
    thread_local Lists perThread;
    return perThread;
}

}  // namespace

void* allocate(std::size_t size) {
    if (SizeList* l = lists().find(size, false); l && l->head) {
        FreeBlock* b = l->head;
        l->head = b->next;
        --l->count;
        return b;
    }
    return ::operator new(size < sizeof(FreeBlock) ? sizeof(FreeBlock) : size);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    SizeList* l = size >= sizeof(FreeBlock) ? lists().find(size, true) : nullptr;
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
    for (const SizeList& l : lists().bySize) n += l.count;
    return n;
}

}  // namespace TileMemory
