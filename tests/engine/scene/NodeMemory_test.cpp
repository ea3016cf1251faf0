/*
 * Checks how memory for nodes is reused: a deleted node's block is kept as a spare and handed to
 * the next node of the same size class. The tests compare raw addresses and the count from
 * spareBlocks, so each one controls exactly when a node dies. Nodes of several sizes, and one
 * whose constructor throws, cover the cases where a block must not be shared, must not be kept or
 * must be given back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeMemory.h"
#include "engine/scene/Sprite.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class NodeMemoryTest : public velmora_test::EngineTest {};

// Node types of chosen sizes, made the way the game makes its tiles.
template <size_t Extra>
class Padded : public Node {
public:
    static Padded* make() { return new (std::nothrow) Padded(); }
    unsigned char pad[Extra] = {};
};

// One template gives a throwing and a non-throwing type of equal size, so both draw on the same
// spare blocks.
template <bool Throws>
class MaybeThrows : public Node {
public:
    MaybeThrows() {
        if (Throws) throw std::runtime_error("no");
    }
};

bool aligned16(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

TEST_F(NodeMemoryTest, ADeletedNodesBlockGoesToTheNextNodeOfItsSize) {
    Node* first = Node::create();
    first->retain();
    first->setTag(77);
    // Emptying the pool leaves the test's own reference as the last one, so the release below
    // deletes the node at a known moment, between the two counts.
    AutoreleasePool::current().clear();
    void* where = first;
    size_t spare = NodeMemory::spareBlocks();
    first->release();
    EXPECT_EQ(NodeMemory::spareBlocks(), spare + 1);

    Node* second = Node::create();
    EXPECT_EQ(static_cast<void*>(second), where);
    EXPECT_EQ(NodeMemory::spareBlocks(), spare);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    // The tag of 77 must not survive in the reused memory; construction has to set every field
    // again.
    EXPECT_EQ(second->getTag(), -1) << "a fresh node, not the old one";
    EXPECT_TRUE(aligned16(second));
}

TEST_F(NodeMemoryTest, SizesDoNotShareBlocksAndLargeNodesAreNotKept) {
    auto* small = Padded<16>::make();
    void* smallAt = small;
    delete small;
    auto* larger = Padded<512>::make();
    EXPECT_NE(static_cast<void*>(larger), smallAt);
    EXPECT_TRUE(aligned16(larger));
    delete larger;

    // The count is taken after the smaller nodes are gone, so an unchanged value at the end shows
    // that the huge block was not added to the spares.
    size_t spare = NodeMemory::spareBlocks();
    auto* huge = Padded<4096>::make();
    ASSERT_NE(huge, nullptr);
    EXPECT_TRUE(aligned16(huge));
    // Writes the last padding byte, so a block shorter than the object would be overrun here.
    huge->pad[4095] = 1;
    delete huge;
    EXPECT_EQ(NodeMemory::spareBlocks(), spare);
}

TEST_F(NodeMemoryTest, AConstructorThatThrowsGivesItsBlockBack) {
    static_assert(sizeof(MaybeThrows<true>) == sizeof(MaybeThrows<false>), "one size class");
    auto* probe = new MaybeThrows<false>();
    void* where = probe;
    delete probe;
    size_t spare = NodeMemory::spareBlocks();
    // When a constructor throws, C++ frees the memory through the operator delete that matches the
    // form of new used. The nothrow and plain forms pair with different ones, so both are tried; a
    // missing match would lose the block and lower the count.
    EXPECT_THROW(new (std::nothrow) MaybeThrows<true>(), std::runtime_error);
    EXPECT_THROW(new MaybeThrows<true>(), std::runtime_error);
    EXPECT_EQ(NodeMemory::spareBlocks(), spare);
    auto* next = new MaybeThrows<false>();
    EXPECT_EQ(static_cast<void*>(next), where);
    delete next;
}

TEST_F(NodeMemoryTest, ManyNodesLiveAtOnceStayDistinct) {
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 300; ++i) {
        Sprite* s = Sprite::create();
        s->setTag(i);
        // The extra reference has to be taken before the pool is cleared below, or the sprites
        // would be deleted while the vector still points at them.
        s->retain();
        sprites.push_back(s);
    }
    AutoreleasePool::current().clear();
    // Each sprite carries its own index as its tag, so two sprites sharing memory would show up as
    // a tag overwritten by a later one.
    for (int i = 0; i < 300; ++i) EXPECT_EQ(sprites[static_cast<size_t>(i)]->getTag(), i);
    for (Sprite* s : sprites) s->release();
}

}  // namespace
