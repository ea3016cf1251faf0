/*
 * Tests how the item table is read from JSON text. fromText builds a table keyed by id, and the
 * tests look items up in it and search the captured log for complaints. Bad input is handled at
 * three levels: an unusable text gives an empty table, an entry that is no object is skipped, and
 * a bad key gets a default value while the rest of its entry is kept.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/core/ItemManager.h"
#include "support/EngineTest.h"

namespace {

using engine::LogCapture;

class ItemManagerTest : public velmora_test::EngineTest {};

// Id 3 is written before id 1 on purpose, so that the test of the order can tell sorting by id
// from the order in the file.
const char* kTwoItems = R"({"items": [
  {"id": 3, "name": "roll", "display_name": "Row Rocket", "coins": 50, "is_intro_powerup": false,
   "can_purchase": true, "maxCap": 50, "imgPath": "a.png", "imgPathWithBorder": "b.png"},
  {"id": 1, "name": "bijli", "display_name": "Lightning", "coins": 33, "is_intro_powerup": true,
   "can_purchase": false, "maxCap": 99, "imgPath": "c.png", "imgPathWithBorder": "d.png"}
]})";

TEST_F(ItemManagerTest, ReadsEveryFieldInIdOrder) {
    ItemManager m = ItemManager::fromText(kTwoItems);
    auto list = m.getItemList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.begin()->first, 1);
    const Item* roll = m.getItem(3);
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->id, 3);
    EXPECT_EQ(roll->name, "roll");
    EXPECT_EQ(roll->display_name, "Row Rocket");
    EXPECT_EQ(roll->coins, 50);
    EXPECT_FALSE(roll->is_intro_powerup);
    EXPECT_TRUE(roll->can_purchase);
    EXPECT_EQ(roll->maxCap, 50);
    EXPECT_EQ(roll->imgPath, "a.png");
    EXPECT_EQ(roll->imgPathWithBorder, "b.png");
    const Item* bijli = m.getItem(1);
    ASSERT_NE(bijli, nullptr);
    EXPECT_TRUE(bijli->is_intro_powerup);
    EXPECT_FALSE(bijli->can_purchase);
    // A well-formed text must not log a complaint about the file.
    EXPECT_FALSE(LogCapture::contains("config/items.json"));
}

TEST_F(ItemManagerTest, UnknownIdsAreAbsent) {
    ItemManager m = ItemManager::fromText(kTwoItems);
    // getItem answers an unknown id with a null pointer, so callers have to check the result or
    // ask isValidId first.
    EXPECT_EQ(m.getItem(2), nullptr);
    EXPECT_FALSE(m.isValidId(2));
    EXPECT_TRUE(m.isValidId(3));
    EXPECT_FALSE(m.isValidId(0));
}

TEST_F(ItemManagerTest, LaterEntryWithSameIdReplacesEarlier) {
    ItemManager m = ItemManager::fromText(R"({"items": [
        {"id": 5, "name": "first", "coins": 10, "can_purchase": true, "maxCap": 5, "is_intro_powerup": false},
        {"id": 5, "name": "second", "coins": 20, "can_purchase": true, "maxCap": 5, "is_intro_powerup": false}]})");
    ASSERT_NE(m.getItem(5), nullptr);
    EXPECT_EQ(m.getItem(5)->name, "second");
    EXPECT_EQ(m.getItem(5)->coins, 20);
    // The second entry takes the place of the first instead of being added beside it.
    EXPECT_EQ(m.getItemList().size(), 1u);
}

TEST_F(ItemManagerTest, NewItemDefaults) {
    Item item;
    // These are the values of an item that was not read from a file. An entry that lacks its
    // display name reads as an empty text instead.
    EXPECT_EQ(item.name, "n/a");
    EXPECT_EQ(item.display_name, "n/a");
    EXPECT_EQ(item.coins, 0);
    EXPECT_FALSE(item.can_purchase);
    EXPECT_TRUE(item.imgPath.empty());
}

// Each bad entry reads its defaults and logs one line naming the file and key.
TEST_F(ItemManagerTest, BadKeysReadDefaultsWithALogLine) {
    struct Case {
        const char* entry;
        const char* key;
        int coins;
        bool canPurchase;
        const char* displayName;
    };
    // Values are not converted to the wanted type. The text "5" and the fraction 5.5 both give 0
    // coins, not 5, and the number 1 or the text "true" does not make an item purchasable.
    const Case cases[] = {
        // a missing display name is empty, not "n/a"
        {R"({"id": 9, "coins": 5, "can_purchase": true, "maxCap": 3, "is_intro_powerup": false, "name": "x"})",
         "display_name", 5, true, ""},
        {R"({"id": 9, "coins": "5", "can_purchase": true, "maxCap": 3, "is_intro_powerup": false, "display_name": "X"})",
         "coins", 0, true, "X"},
        {R"({"id": 9, "coins": 5.5, "can_purchase": true, "maxCap": 3, "is_intro_powerup": false, "display_name": "X"})",
         "coins", 0, true, "X"},
        // a Boolean is true only for the literal true
        {R"({"id": 9, "coins": 5, "can_purchase": 1, "maxCap": 3, "is_intro_powerup": false, "display_name": "X"})",
         "can_purchase", 5, false, "X"},
        {R"({"id": 9, "coins": 5, "can_purchase": "true", "maxCap": 3, "is_intro_powerup": false, "display_name": "X"})",
         "can_purchase", 5, false, "X"},
        {R"({"id": 9, "coins": 5, "maxCap": 3, "is_intro_powerup": false, "display_name": "X"})",
         "can_purchase", 5, false, "X"},
        {R"({"id": 9, "coins": 5, "can_purchase": true, "maxCap": 3, "is_intro_powerup": false, "display_name": 7})",
         "display_name", 5, true, ""},
    };
    for (const Case& c : cases) {
        LogCapture::clear();
        // The entry becomes the sole element of the array, which is why the expected log line
        // names items[0].
        ItemManager m = ItemManager::fromText(std::string(R"({"items": [)") + c.entry + "]}");
        const Item* item = m.getItem(9);
        ASSERT_NE(item, nullptr) << c.entry;
        EXPECT_EQ(item->coins, c.coins) << c.entry;
        EXPECT_EQ(item->can_purchase, c.canPurchase) << c.entry;
        EXPECT_EQ(item->display_name, c.displayName) << c.entry;
        // The entries lack other keys too, such as imgPath. The line is built up to the quote
        // after the key, so complaints about those keys do not add to the count.
        const std::string line = std::string("config/items.json, key \"items[0].") + c.key + "\"";
        EXPECT_EQ(LogCapture::count(line), 1u) << c.entry;
    }
}

TEST_F(ItemManagerTest, UnusableTextsGiveAnEmptyTable) {
    // These cover an empty text, broken JSON, a top level that is no object, a missing list, a
    // list that is an object, and a list without a single object in it.
    const char* texts[] = {
        "", "not json", "[1, 2]", R"({"things": []})", R"({"items": {"id": 1}})", R"({"items": [1, "x", null]})",
    };
    for (const char* text : texts) {
        ItemManager m = ItemManager::fromText(text);
        EXPECT_TRUE(m.getItemList().empty()) << text;
        EXPECT_EQ(m.getItem(1), nullptr) << text;
    }
}

TEST_F(ItemManagerTest, ABadEntryDoesNotStopTheRest) {
    // The bad element still takes up index 0, which the log line names. The item behind it is read
    // as usual.
    ItemManager m = ItemManager::fromText(R"({"items": ["junk",
        {"id": 2, "name": "ok", "coins": 40, "can_purchase": true, "maxCap": 9, "is_intro_powerup": true}]})");
    ASSERT_NE(m.getItem(2), nullptr);
    EXPECT_EQ(m.getItem(2)->coins, 40);
    EXPECT_TRUE(LogCapture::contains("config/items.json, key \"items[0]\": is not an object"));
}

}  // namespace
