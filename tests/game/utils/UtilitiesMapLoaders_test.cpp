/*
 * Checks the reading of map files and the choice of the stretch of map shown for a level.
 * getMapCount and loadMap read small JSON files and keep good results in memory, so the tests
 * rewrite a file after the first read to tell a cached answer from a fresh one.
 * setMapIndexForLevel builds on both: it finds the piece that holds a level and stores
 * mapStartIndex and levelStartIndex in CoreLibrary.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AssetFolder.h"
#include "LevelDataReset.h"
#include "engine/base/Log.h"
#include "support/EngineTest.h"

namespace {

// Builds the description of one piece with a node for each level from start to end, both included.
// Nodes stand 100 apart in posY, counted from the first level of the piece.
std::string pieceJson(int index, int start, int end) {
    std::string nodes;
    for (int l = start; l <= end; ++l) {
        nodes += (l == start ? "" : ", ") + std::string("{\"id\": ") + std::to_string(l) +
                 ", \"posX\": 10, \"posY\": " + std::to_string(100 * (l - start)) + "}";
    }
    return "{\"map_index\": " + std::to_string(index) + ", \"lvl_start\": " + std::to_string(start) +
           ", \"lvl_end\": " + std::to_string(end) + ", \"nodes\": [" + nodes + "]}";
}

class UtilitiesMapLoadersTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetLevelData();
        assets_ = std::make_unique<AssetFolder>(tempDir());
    }
    // `count` pieces of ten levels each.
    void writeMap(int count) {
        assets_->write("map/maps.json", "{\"mapcount\": " + std::to_string(count) + "}");
        for (int n = 1; n <= count; ++n) {
            // Piece n covers levels 10 * (n - 1) + 1 to 10 * n, so piece 5 has 41 to 50.
            assets_->write("map/map_" + std::to_string(n) + "/map_desc.json",
                           pieceJson(n, 10 * (n - 1) + 1, 10 * n));
        }
    }
    std::unique_ptr<AssetFolder> assets_;
};

TEST_F(UtilitiesMapLoadersTest, MapCountIsReadOnceAndKept) {
    writeMap(3);
    EXPECT_EQ(Utilities::getMapCount(), 3);
    assets_->write("map/maps.json", "{\"mapcount\": 9}");
    EXPECT_EQ(Utilities::getMapCount(), 3);
}

TEST_F(UtilitiesMapLoadersTest, MapCountWithoutTheKeyIsAskedAgain) {
    assets_->write("map/maps.json", "{\"pieces\": 4}");
    // -1 stands for an unknown count and is not kept, so the corrected file below is read on the
    // next call.
    EXPECT_EQ(Utilities::getMapCount(), -1);
    assets_->write("map/maps.json", "{\"mapcount\": 4}");
    EXPECT_EQ(Utilities::getMapCount(), 4);
}

TEST_F(UtilitiesMapLoadersTest, PieceRecordAndItsCache) {
    assets_->write("map/map_2/map_desc.json",
                   R"({"map_index": 2, "lvl_start": 11, "lvl_end": 12,)"
                   R"( "nodes": [{"id": 11, "posX": 5, "posY": 6}, {"id": 12, "posX": 7, "posY": 8}],)"
                   R"( "child_images": [{"name": "map/map_2/tree.png", "posX": 1, "posY": 2, "shaderOffset": 3}],)"
                   R"( "child_anims": [{"name": "bird", "anim": ["fly", "idle"], "posX": 4, "posY": 5, "shaderOffset": 6}],)"
                   R"( "part_effs": [{"name": "fx.plist", "posX": 9, "posY": 10}]})");
    const MapInfo info = Utilities::loadMap(2);
    EXPECT_EQ(info.map_index, 2);
    EXPECT_EQ(info.lvl_start, 11);
    EXPECT_EQ(info.lvl_end, 12);
    ASSERT_EQ(info.nodes.size(), 2u);
    EXPECT_EQ(info.nodes[1].posY, 8);
    ASSERT_EQ(info.child_images.size(), 1u);
    EXPECT_EQ(info.child_images[0].name, "map/map_2/tree.png");
    EXPECT_EQ(info.child_images[0].shaderOffset, 3);
    // Width and shaderState are not in the file and must start out as 0 and null, as must the
    // height of the piece further down.
    EXPECT_EQ(info.child_images[0].width, 0);
    EXPECT_EQ(info.child_images[0].shaderState, nullptr);
    ASSERT_EQ(info.child_anims.size(), 1u);
    EXPECT_EQ(info.child_anims[0].anim, (std::vector<std::string>{"fly", "idle"}));
    ASSERT_EQ(info.part_effs.size(), 1u);
    EXPECT_EQ(info.part_effs[0].posX, 9);
    EXPECT_EQ(info.height, 0);

    // The file now describes another piece under the same name. A fresh read would give 70, so 11
    // proves that the record came from memory.
    assets_->write("map/map_2/map_desc.json", pieceJson(7, 70, 71));
    EXPECT_EQ(Utilities::loadMap(2).lvl_start, 11);  // the cached record
}

TEST_F(UtilitiesMapLoadersTest, MissingPieceIsEmptyAndNotCached) {
    const MapInfo none = Utilities::loadMap(4);
    EXPECT_EQ(none.map_index, 0);
    EXPECT_TRUE(none.nodes.empty());
    // Storing the empty record would hide the file written next, because loadMap would answer from
    // its cache.
    EXPECT_EQ(CoreLibrary::mapData.count(4), 0u);
    assets_->write("map/map_4/map_desc.json", pieceJson(4, 31, 40));
    EXPECT_EQ(Utilities::loadMap(4).lvl_start, 31);
}

TEST_F(UtilitiesMapLoadersTest, BadPieceEntriesReadDefaultsWithALogLine) {
    // Four faults in one file: a text as index, a fraction as posX, no posY, and a number in place
    // of the second node. A bad field reads 0, while an entry that is not an object is left out,
    // so one node remains.
    assets_->write("map/map_1/map_desc.json",
                   R"({"map_index": "one", "nodes": [{"id": 1, "posX": 2.5}, 7]})");
    const MapInfo info = Utilities::loadMap(1);
    EXPECT_EQ(info.map_index, 0);
    ASSERT_EQ(info.nodes.size(), 1u);
    EXPECT_EQ(info.nodes[0].posX, 0);
    EXPECT_TRUE(engine::LogCapture::contains("map/map_1/map_desc.json, key \"nodes[0].posX\""));
    EXPECT_TRUE(engine::LogCapture::contains("map/map_1/map_desc.json, key \"nodes[0].posY\""));
    EXPECT_TRUE(engine::LogCapture::contains("key \"nodes[1]\": not an object"));
}

TEST_F(UtilitiesMapLoadersTest, WindowForTheLevelsPiece) {
    writeMap(12);
    // The start moves in steps of three. In the first window levelStart is 0; after that it is one
    // below the first level of piece start + 2. Level 120 gives start 9, so the nodes begin at
    // piece 11, whose first level is 101, and levelStart is 100.
    const struct {
        int level;
        int start;
        int levelStart;
    } cases[] = {
        {1, 0, 0},     // piece 1
        {40, 0, 0},    // piece 4
        {41, 3, 40},   // piece 5: window 4-8, nodes from piece 5
        {70, 3, 40},   // piece 7
        {71, 6, 70},   // piece 8: window 7-11, nodes from piece 8
        {120, 9, 100}, // piece 12
        {999, 0, 0},   // on no piece
    };
    // The cases run in order on the same statics. Level 999 follows a window of 9 and 100, so its
    // zeros show that a level on no piece resets both values and does not leave the old ones.
    for (const auto& c : cases) {
        Utilities::setMapIndexForLevel(c.level);
        EXPECT_EQ(CoreLibrary::mapStartIndex, c.start) << c.level;
        EXPECT_EQ(CoreLibrary::levelStartIndex, c.levelStart) << c.level;
    }
}

TEST_F(UtilitiesMapLoadersTest, WindowWithoutAMapStartsAtZero) {
    Utilities::setMapIndexForLevel(5);
    EXPECT_EQ(CoreLibrary::mapStartIndex, 0);
    EXPECT_EQ(CoreLibrary::levelStartIndex, -1);  // piece 1 unread: its first level reads 0
}

}  // namespace
