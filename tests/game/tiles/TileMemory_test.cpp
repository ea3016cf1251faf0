// Tile memory: a dropped tile's block serves the next tile of its size.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "game/tiles/TileBlock.h"
#include "game/tiles/TileMemory.h"
#include "game/tiles/TileRegular.h"
#include "support/EngineTest.h"

namespace {

using TileMemoryTest = velmora_test::EngineTest;

TEST_F(TileMemoryTest, ADroppedTileMakesRoomForTheNextOfItsClass) {
    TileRegular* first = TileRegular::create();
    void* block = first;
    engine::AutoreleasePool::current().clear();  // the only reference goes
    const size_t kept = TileMemory::keptBlocks();
    EXPECT_GE(kept, 1u);
    // Another class is not served from a regular tile's block.
    TileBlock* blocker = TileBlock::create();
    EXPECT_NE(static_cast<void*>(blocker), block);
    TileRegular* second = TileRegular::create();
    EXPECT_EQ(static_cast<void*>(second), block);
    EXPECT_EQ(second->kind, 1);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(TileMemory::keptBlocks(), kept - 1);
    engine::AutoreleasePool::current().clear();
}

TEST_F(TileMemoryTest, RawBlocksComeBackAndTheKeptNumberIsBounded) {
    const size_t size = 4096 + 8;  // no tile class has this size
    std::vector<void*> blocks;
    for (size_t i = 0; i < TileMemory::kMaxKeptPerSize + 3; ++i) blocks.push_back(TileMemory::allocate(size));
    const size_t before = TileMemory::keptBlocks();
    for (void* b : blocks) TileMemory::release(b, size);
    EXPECT_EQ(TileMemory::keptBlocks(), before + TileMemory::kMaxKeptPerSize);
    void* again = TileMemory::allocate(size);
    EXPECT_EQ(again, blocks[TileMemory::kMaxKeptPerSize - 1]);  // the last one kept
    TileMemory::release(again, size);
    // Empty them out again so other tests see the usual lists.
    for (size_t i = 0; i < TileMemory::kMaxKeptPerSize; ++i) ::operator delete(TileMemory::allocate(size));
    EXPECT_EQ(TileMemory::keptBlocks(), before);
}

}  // namespace
