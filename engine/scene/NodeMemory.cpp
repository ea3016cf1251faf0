#include "engine/scene/NodeMemory.h"

#include <atomic>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define NODE_MEMORY_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define NODE_MEMORY_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define NODE_MEMORY_POISON(p, n) ((void)(p), (void)(n))
#define NODE_MEMORY_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace NodeMemory {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 129;  // size classes 1..128: up to 2 KiB
constexpr std::uint32_t kMaxSparePerClass = 1024;

// In front of every block; 16 bytes, so the node keeps the allocator's
// 16-byte alignment.
struct alignas(16) Header {
    Header* next;           // while waiting on a free list
    std::size_t sizeClass;  // 0: too large to recycle
};
static_assert(sizeof(Header) == 16, "the header keeps nodes 16-byte aligned");

// Constant-initialised and never destroyed: nodes freed during static
// destruction still find it.
struct FreeLists {
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    Header* head[kClasses] = {};
    std::uint32_t count[kClasses] = {};
};
FreeLists g_lists;

// Nodes live on the engine thread; the lock is for the odd node made
// elsewhere, and costs one exchange when nobody else holds it.
class Lock {
public:
    Lock() {
        while (g_lists.busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Lock() { g_lists.busy.clear(std::memory_order_release); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

std::size_t classOf(std::size_t size) {
    std::size_t c = (size + kGranule - 1) / kGranule;
    return c < kClasses ? (c == 0 ? 1 : c) : 0;
}

void* body(Header* h) { return h + 1; }

Header* takeSpare(std::size_t c) {
    Lock lock;
    Header* h = g_lists.head[c];
    if (h) {
        NODE_MEMORY_UNPOISON(body(h), c * kGranule);
        g_lists.head[c] = h->next;
        --g_lists.count[c];
    }
    return h;
}

void* fresh(std::size_t size, std::size_t c, bool nothrow) {
    const std::size_t bytes = sizeof(Header) + (c ? c * kGranule : size);
    void* raw = nothrow ? ::operator new(bytes, std::nothrow) : ::operator new(bytes);
    if (!raw) return nullptr;
    Header* h = static_cast<Header*>(raw);
    h->next = nullptr;
    h->sizeClass = c;
    return body(h);
}

void* take(std::size_t size, bool nothrow) {
    const std::size_t c = classOf(size);
    if (c) {
        if (Header* h = takeSpare(c)) return body(h);
    }
    return fresh(size, c, nothrow);
}

}  // namespace

void* allocate(std::size_t size) { return take(size, false); }

void* allocate(std::size_t size, const std::nothrow_t&) noexcept { return take(size, true); }

void release(void* block) noexcept {
    if (!block) return;
    Header* h = static_cast<Header*>(block) - 1;
    const std::size_t c = h->sizeClass;
    if (c) {
        Lock lock;
        if (g_lists.count[c] < kMaxSparePerClass) {
            h->next = g_lists.head[c];
            g_lists.head[c] = h;
            ++g_lists.count[c];
            NODE_MEMORY_POISON(block, c * kGranule);
            return;
        }
    }
    ::operator delete(h);
}

std::size_t spareBlocks() noexcept {
    Lock lock;
    std::size_t n = 0;
    for (std::size_t c = 0; c < kClasses; ++c) n += g_lists.count[c];
    return n;
}

}  // namespace NodeMemory
}  // namespace engine
