// Loads the game data shipped in assets/ as the game does and checks that the
// files agree with each other, so that a broken edit of the data is caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <rapidjson/document.h>

#include "LevelDataReset.h"
#include "engine/base/Log.h"
#include "game/core/ItemManager.h"
#include "game/economy/ItemReward.h"
#include "game/economy/LootTableManager.h"
#include "game/utils/Utilities.h"
#include "game/model/SwirletCoordinates.h"
#include "game/model/SwirletPattern.h"
#include "support/EngineTest.h"

namespace {

// Loads the level data afresh for each test. The state is reset before the load, so nothing from
// an earlier test is left, and a failed assertion in SetUp keeps the test body from running, which
// lets the tests use the first level without checking for an empty list.
class SampleDataTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetLevelData();
        Utilities::loadLevels();
        ASSERT_FALSE(CoreLibrary::Levels.empty()) << "config/levels.json did not load";
    }
    static int cells(const Level& l) { return l.GridWidth * l.GridHeight; }
    // The index order B, R, O, G, Y, P is also that of the first six Tiles flags and of each run
    // of six colour codes in the grid. The index must be 0 to 5.
    static int colourCount(const SwirletPattern& p, int colour) {
        const int counts[6] = {p.B, p.R, p.O, p.G, p.Y, p.P};
        return counts[colour];
    }
    // Kinds count from 1, unlike the colour index, so cell code 203 is kind 1 and 208 is kind 6.
    static int itemCount(const SwirletPattern& p, int kind) {
        const int counts[6] = {p.I1, p.I2, p.I3, p.I4, p.I5, p.I6};
        return counts[kind - 1];
    }
};

TEST_F(SampleDataTest, EveryLevelLoadsWithoutAProblem) {
    EXPECT_GE(CoreLibrary::Levels.size(), 30u);
    EXPECT_EQ(CoreLibrary::maxLevels, static_cast<int>(CoreLibrary::Levels.size()));
    // The load in SetUp has already written its messages, so the log must not be cleared before
    // this check.
    EXPECT_FALSE(engine::LogCapture::contains("JsonReader:")) << "a key was missing or wrong-typed";
    for (const Level& l : CoreLibrary::Levels) {
        EXPECT_FALSE(l.isRejected()) << "level " << l.number << ": " << l.rejectedKey;
        // loadLevel() takes the level's number, which counts from 1, and leaves it in
        // currentLevel.
        EXPECT_NO_THROW(Level::loadLevel(l.number)) << "level " << l.number;
        EXPECT_EQ(CoreLibrary::currentLevel, l.number);
    }
}

TEST_F(SampleDataTest, LevelRulesHold) {
    for (const Level& l : CoreLibrary::Levels) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        EXPECT_GE(l.ObjectiveType, 1);
        EXPECT_LE(l.ObjectiveType, 5);
        EXPECT_GT(l.MovesAvailable, 0);
        EXPECT_GT(l.Target1Star, 0);
        EXPECT_LT(l.Target1Star, l.Target2Star);
        EXPECT_LT(l.Target2Star, l.Target3Star);
        EXPECT_GE(l.Difficulty, 1);
        EXPECT_LE(l.Difficulty, 4);
        // Only the first six flags are colours that can be matched; the two after them must be
        // off.
        const int enabled = static_cast<int>(std::count(l.Tiles.begin(), l.Tiles.begin() + 6, true));
        EXPECT_GE(enabled, 3) << "too few colours for matches";
        EXPECT_FALSE(l.Tiles[6] || l.Tiles[7]);
        // Apart from -1, 0 and 1, codes come in runs of six, one for each colour or item.
        // Subtracting the start of the run gives the index: code 4 is colour 2, so Tiles[2] must
        // be on.
        for (int code : l.GridLayout) {
            const bool known = code == -1 || code == 0 || code == 1 || (code >= 2 && code <= 7) ||
                               (code >= 12 && code <= 17) || (code >= 53 && code <= 58) ||
                               (code >= 203 && code <= 208);
            EXPECT_TRUE(known) << "cell code " << code;
            if (code >= 2 && code <= 7) {
                EXPECT_TRUE(l.Tiles[code - 2]) << "colour off: " << code;
            }
            if ((code >= 12 && code <= 17) || code >= 203) {
                EXPECT_EQ(l.ObjectiveType, 5) << "butterfly or item outside a fill level: " << code;
            }
        }
        for (int8_t b : l.BlockersLayout) {
            // The cast to int makes a failure print a number, since an int8_t would be streamed as
            // a character.
            EXPECT_TRUE(b == 0 || (b >= 1 && b <= 10) || (b >= 102 && b <= 104)) << int(b);
        }
        for (int8_t f : l.FrostLayout) EXPECT_TRUE(f >= 0 && f <= 2) << int(f);
        // Blocker codes above 100, here 102 to 104, are the hazards, and a level that has one also
        // needs a SwirlCount above 0.
        const bool hasHazard = std::any_of(l.BlockersLayout.begin(), l.BlockersLayout.end(),
                                           [](int8_t b) { return b > 100; });
        if (hasHazard) {
            EXPECT_GT(l.SwirlCount, 0);
        }
        for (const WallPosition& w : l.WallLayout) {
            // Cells are numbered row by row, so neighbours differ by 1 within a row or by the grid
            // width between rows. The row comparison is needed: on a board 9 wide, cells 8 and 9
            // differ by 1 but lie at the end of one row and the start of the next.
            const int d = std::abs(w.right - w.left);
            EXPECT_TRUE((d == 1 && w.left / l.GridWidth == w.right / l.GridWidth) ||
                        d == l.GridWidth)
                << "wall between cells that are not neighbours";
        }
        // Scripted drops use another numbering than the grid: colours are 0 to 5 and index Tiles
        // directly, and 10 to 15 are allowed only in fill levels, those with objective 5.
        for (const auto& column : l.cascadeTiles) {
            for (int code : column) {
                EXPECT_TRUE((code >= 0 && code <= 5 && l.Tiles[code]) ||
                            (l.ObjectiveType == 5 && code >= 10 && code <= 15))
                    << "scripted code " << code;
            }
        }
    }
}

TEST_F(SampleDataTest, ObjectiveDataFitsItsKind) {
    for (const Level& l : CoreLibrary::Levels) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        // Objectives 2, 3 and 4 are checked here. Objective 5 has the pattern test below, and
        // objective 1 has no data of its own to check.
        switch (l.ObjectiveType) {
            case 2: {
                // The loop below indexes six entries, so a wrong size has to end the test here.
                ASSERT_EQ(l.collectTileCount.size(), 6u);
                int total = 0;
                for (int c = 0; c < 6; ++c) {
                    total += l.collectTileCount[c];
                    if (l.collectTileCount[c] > 0) {
                        EXPECT_TRUE(l.Tiles[c]) << "target colour off";
                    }
                }
                EXPECT_GT(total, 0);
                break;
            }
            case 3: {
                // PathStart and PathEnd are columns counted from 1, the first in the top row of
                // the layout and the second in its last. On a 9 by 9 board a PathEnd of 5 is index
                // 4 + 9 * 8 = 76. Both cells must have a code of at least 1, which rules out 0 and
                // -1.
                const int start = l.PathStart - 1;
                const int end = l.PathEnd - 1 + l.GridWidth * (l.GridHeight - 1);
                EXPECT_GE(l.GridLayout[start], 1);
                EXPECT_GE(l.GridLayout[end], 1);
                break;
            }
            case 4: {
                ASSERT_FALSE(l.hiddenPatternsLayout.empty());
                // FrostLayout may be empty on other kinds of level, so it must cover the whole
                // board before a pattern position is looked up in it.
                ASSERT_EQ(l.FrostLayout.size(), static_cast<size_t>(cells(l)));
                for (const HiddenPattern& p : l.hiddenPatternsLayout) {
                    EXPECT_GE(p.type, 1);
                    EXPECT_LE(p.type, 9);
                    EXPECT_GT(l.FrostLayout[p.pos], 0) << "pattern anchor not frosted";
                }
                break;
            }
            default:
                break;
        }
    }
}

TEST_F(SampleDataTest, EveryPatternLevelHasItsPattern) {
    // Collects the fill levels so that the check runs both ways: each one needs a pattern, and at
    // the end each entry of the mapping file must name one of them.
    std::set<int> fillLevels;
    for (const Level& l : CoreLibrary::Levels) {
        if (l.ObjectiveType != 5) continue;
        fillLevels.insert(l.number);
        SCOPED_TRACE("level " + std::to_string(l.number));
        SwirletPattern p;
        // Everything below reads p, so a level without a pattern ends the test here.
        ASSERT_TRUE(Utilities::findSwirlet(l.number, p));
        const std::string id = std::to_string(p.SwirletNo);
        // The pattern number appears twice in the path: pattern 3 is read from
        // Swirlets/Swirlet_3/Swirlet_3.json.
        const SwirletCoordinates slots =
            Utilities::loadSwirletCoordinates("Swirlets/Swirlet_" + id + "/Swirlet_" + id + ".json");
        const char* colourKeys[6] = {"B", "R", "O", "G", "Y", "P"};
        int colourTotal = 0;
        for (int c = 0; c < 6; ++c) {
            colourTotal += colourCount(p, c);
            if (colourCount(p, c) > 0) {
                EXPECT_TRUE(l.Tiles[c]) << "pattern colour off: " << c;
            }
            // A pattern that needs 12 pieces of a colour must have at least 12 slots for it; spare
            // slots are allowed.
            EXPECT_GE(slots.forKey(colourKeys[c])->size(), static_cast<size_t>(colourCount(p, c)))
                << colourKeys[c];
        }
        EXPECT_GT(colourTotal, 0);
        bool items = false;
        for (int k = 1; k <= 6; ++k) {
            const std::string key = "I" + std::to_string(k);
            EXPECT_GE(slots.forKey(key.c_str())->size(), static_cast<size_t>(itemCount(p, k))) << key;
            items = items || itemCount(p, k) > 0;
        }
        // The game's own answer must match the pattern: a level is a drop objective exactly when
        // some item count is above zero.
        EXPECT_EQ(Utilities::isDropObjective(l.number), items);
        if (items) {
            EXPECT_FALSE(l.itemSpawnInfo.empty());
            EXPECT_FALSE(l.itemEndInfo.empty());
            EXPECT_GT(l.maxItems, 0);
            EXPECT_LE(l.minItems, l.maxItems);
        }
        // Butterflies and items already on the board must be wanted by the pattern. Code 14 looks
        // up colour 2, the O count, and code 205 looks up item kind 3, the I3 count.
        for (int code : l.GridLayout) {
            if (code >= 12 && code <= 17) {
                EXPECT_GT(colourCount(p, code - 12), 0) << code;
            }
            if (code >= 203) {
                EXPECT_GT(itemCount(p, code - 202), 0) << code;
            }
        }
    }
    // Without a fill level the loop above would have checked nothing and still passed.
    EXPECT_FALSE(fillLevels.empty());
    for (const auto& pair : Utilities::loadLevelSwirletMap(
             Utilities::readFileContents("Swirlets/level_swirlet_map.json"))) {
        EXPECT_EQ(fillLevels.count(pair.first), 1u) << "mapping for level " << pair.first
                                                    << " which is not a fill level";
    }
}

TEST_F(SampleDataTest, MapPiecesCoverEveryLevelOnce) {
    const int pieces = Utilities::getMapCount();
    ASSERT_GT(pieces, 0);
    // Holds the first level not yet covered by a piece. If a piece ends at level 20, the following
    // one must start at 21, and after the last piece the value must be one past the last level.
    int next = 1;
    for (int n = 1; n <= pieces; ++n) {
        SCOPED_TRACE("piece " + std::to_string(n));
        const MapInfo piece = Utilities::loadMap(n);
        EXPECT_EQ(piece.map_index, n);
        EXPECT_EQ(piece.lvl_start, next) << "gap or overlap between pieces";
        // Checked before the length is cast to size_t, where a negative difference would become a
        // huge number.
        ASSERT_GE(piece.lvl_end, piece.lvl_start);
        ASSERT_EQ(piece.nodes.size(), static_cast<size_t>(piece.lvl_end - piece.lvl_start + 1));
        for (size_t k = 0; k < piece.nodes.size(); ++k) {
            EXPECT_EQ(piece.nodes[k].id, piece.lvl_start + static_cast<int>(k));
        }
        EXPECT_LE(piece.lvl_end, CoreLibrary::maxLevels) << "a map node without a level";
        next = piece.lvl_end + 1;
    }
    EXPECT_EQ(next, CoreLibrary::maxLevels + 1) << "levels without a map node";
}

TEST_F(SampleDataTest, MasterPatternsFollowTheLevels) {
    ASSERT_FALSE(CoreLibrary::masterSwirlets.empty());
    // Patterns must follow one another without gaps from level 1. Unlike the map pieces, the last
    // one may end before the last level.
    EXPECT_EQ(CoreLibrary::masterSwirlets.front().start_lvl, 1);
    int previousEnd = 0;
    for (const MasterSwirlet& m : CoreLibrary::masterSwirlets) {
        SCOPED_TRACE(m.title);
        EXPECT_FALSE(m.title.empty());
        EXPECT_FALSE(m.desc.empty());
        EXPECT_EQ(m.start_lvl, previousEnd + 1);
        EXPECT_LE(m.end_lvl, CoreLibrary::maxLevels);
        ASSERT_GT(m.swirlet_count, 0);
        // One milestone for each swirlet, and as the count is above zero, front() and back() below
        // have an element to return.
        ASSERT_EQ(m.milestones.size(), static_cast<size_t>(m.swirlet_count));
        EXPECT_TRUE(std::is_sorted(m.milestones.begin(), m.milestones.end()));
        EXPECT_GE(m.milestones.front(), m.start_lvl);
        EXPECT_EQ(m.milestones.back(), m.end_lvl);
        // Levels are numbered from 1 but stored from index 0, so level n is at n - 1.
        EXPECT_TRUE(CoreLibrary::Levels[m.end_lvl - 1].isMasterSwirletLvl);
        previousEnd = m.end_lvl;
    }
}

// Gathers what all the levels use together and then requires each feature at least once. Removing
// the only level with, say, a closed belt fails here even though the remaining levels are valid.
TEST_F(SampleDataTest, TheSetUsesEveryFeature) {
    std::set<int> kinds, cellCodes, blockerCodes, frost;
    bool walls = false, openBelt = false, closedBelt = false, cascade = false, steps = false,
         premiumStep = false, textSteps = false, animated = false, hazards = false,
         boardPos = false, master = false;
    for (const Level& l : CoreLibrary::Levels) {
        kinds.insert(l.ObjectiveType);
        cellCodes.insert(l.GridLayout.begin(), l.GridLayout.end());
        blockerCodes.insert(l.BlockersLayout.begin(), l.BlockersLayout.end());
        frost.insert(l.FrostLayout.begin(), l.FrostLayout.end());
        walls = walls || !l.WallLayout.empty();
        // The conditional picks which of the two flags is set, so one belt of each sort is needed
        // to set both.
        for (const ConveyerBeltPos& b : l.ConveyerBeltLayout) {
            (b.connected ? closedBelt : openBelt) = true;
        }
        cascade = cascade || !l.cascadeTiles.empty();
        steps = steps || !l.ftueSteps.empty();
        for (const FtueStep& s : l.ftueSteps) premiumStep = premiumStep || s.powerupId != 0;
        textSteps = textSteps || !l.textFtueSteps.empty();
        animated = animated || !l.animatedFtue.filePath.empty();
        hazards = hazards || l.SwirlCount > 0;
        boardPos = boardPos || l.assistanceFactor > 0;
        master = master || l.isMasterSwirletLvl;
    }
    // Comparing whole sets also fails on an objective outside 1 to 5, not just on a missing one.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5}));
    for (int code : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 53, 54, 55, 56, 57, 58, 203, 204, 205, 206, 207, 208}) {
        EXPECT_EQ(cellCodes.count(code), 1u) << "cell code " << code;
    }
    // One code from 12 to 17 is enough, whereas each code in the list above must appear.
    EXPECT_TRUE(std::any_of(cellCodes.begin(), cellCodes.end(), [](int c) { return c >= 12 && c <= 17; }));
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 102, 103, 104}) {
        if (code == 8) continue;  // the unbreakable blocker comes from cell code -1
        EXPECT_EQ(blockerCodes.count(code), 1u) << "blocker code " << code;
    }
    EXPECT_EQ(frost.count(1), 1u);
    EXPECT_EQ(frost.count(2), 1u);
    EXPECT_TRUE(walls);
    EXPECT_TRUE(openBelt);
    EXPECT_TRUE(closedBelt);
    EXPECT_TRUE(cascade);
    EXPECT_TRUE(steps);
    EXPECT_TRUE(premiumStep);
    EXPECT_TRUE(textSteps);
    EXPECT_TRUE(animated);
    EXPECT_TRUE(hazards);
    EXPECT_TRUE(boardPos);
    EXPECT_TRUE(master);
}

TEST_F(SampleDataTest, FirstLevelIsSmallAndABenchmarkBoardExists) {
    const Level& first = CoreLibrary::Levels.front();
    EXPECT_EQ(first.ObjectiveType, 1);
    EXPECT_LE(cells(first), 36);
    EXPECT_TRUE(first.BlockersLayout.empty());
    EXPECT_FALSE(first.ftueSteps.empty());
    // The board must be 9 by 9 with code 1 in each cell and have no blockers, frost, belt or
    // walls.
    const bool benchmark = std::any_of(
        CoreLibrary::Levels.begin(), CoreLibrary::Levels.end(), [](const Level& l) {
            return l.GridWidth == 9 && l.GridHeight == 9 && l.BlockersLayout.empty() &&
                   l.FrostLayout.empty() && !l.hasConveyerBelt && l.WallLayout.empty() &&
                   std::all_of(l.GridLayout.begin(), l.GridLayout.end(), [](int c) { return c == 1; });
        });
    EXPECT_TRUE(benchmark) << "no 9 x 9 board of plain colours";
}

TEST_F(SampleDataTest, LootTablesNamedByTheGameExistWithKnownItems) {
    // Cleared before the manager is fetched, so an error found afterwards was logged from this
    // point on.
    engine::LogCapture::clear();
    LootTableManager* loot = LootTableManager::getInstance();
    EXPECT_FALSE(engine::LogCapture::contains("Loot Table Error")) << "a bad entry was skipped";
    for (const char* name : {"daily_spin_wheel", "LN_Treasure_Chest", "share_it_bronze_v1",
                             "share_it_silver_v1", "share_it_gold_v1", "Treasure_Chest_Bronze",
                             "Treasure_Chest_Silver", "Treasure_Chest_Gold", "holi_starter_pack"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(loot->isValidLootTable(name));
        LootTable table = loot->getLootTable(name);
        // Single entries may have weight 0, but the total must be at least 1 so that there is
        // something to draw from.
        EXPECT_GE(table.totalWeight, 1);
        for (const RewardData& entry : table.entries) {
            EXPECT_GE(entry.weight, 0);
            EXPECT_FALSE(entry.rewards.empty());
            for (Reward* reward : entry.rewards) {
                EXPECT_GT(reward->getQty(), 0);
                // The cast gives null for rewards of other types, so only item rewards have their
                // id looked up; the quantity check applies to all of them.
                if (auto* item = dynamic_cast<ItemReward*>(reward)) {
                    EXPECT_TRUE(ItemManager::getInstance()->isValidId(item->getItemId()))
                        << "item " << item->getItemId() << " is not in config/items.json";
                }
            }
        }
    }
}

TEST_F(SampleDataTest, PriceFileGivesEveryPriceAsTextForEachLocale) {
    rapidjson::Document doc;
    const std::string text = Utilities::readFileContents("config/iap_localization.json");
    doc.Parse(text.c_str(), text.size());
    // A failed parse leaves this fresh document null, so the check catches broken syntax as well
    // as a wrong top-level type.
    ASSERT_TRUE(doc.IsObject());
    EXPECT_TRUE(doc.HasMember("US"));
    for (auto& locale : doc.GetObject()) {
        SCOPED_TRACE(locale.name.GetString());
        ASSERT_TRUE(locale.value.IsObject());
        // HasMember() has to come first, because rapidjson asserts when operator[] is given a key
        // that is not there.
        EXPECT_TRUE(locale.value.HasMember("currency_sym") && locale.value["currency_sym"].IsString());
        ASSERT_TRUE(locale.value.HasMember("product_price") && locale.value["product_price"].IsObject());
        const rapidjson::Value& prices = locale.value["product_price"];
        for (const char* key : {"PRICE_COIN_100", "PRICE_COIN_1000", "PRICE_COIN_5500",
                                "PRICE_COIN_11000", "PRICE_COIN_24000", "PRICE_COIN_140000",
                                "PRICE_HOLI_STARTER_PACK"}) {
            // A price written as a bare number fails, since each one must be text.
            EXPECT_TRUE(prices.HasMember(key) && prices[key].IsString()) << key;
        }
    }
}

}  // namespace
