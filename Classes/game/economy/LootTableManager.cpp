/*
 * Loads weighted loot tables from JSON and draws rewards from them. The first getInstance() reads
 * the file, and parsing turns each usable entry into a weight plus pointers to rewards that the
 * manager owns. Both rewardItem() overloads check the table with drawableTable() and choose one
 * entry with pickEntry(). The shorter one only reports what would fit, while the other grants the
 * rewards. Tables are handed out as copies, but their reward pointers stay valid only while the
 * manager lives.
 */
#include "game/economy/LootTableManager.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <rapidjson/document.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManager.h"
#include "game/economy/CoinReward.h"
#include "game/economy/ItemReward.h"
#include "game/economy/LifeReward.h"
#include "game/economy/nullLootTableException.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"

const char* const LootTableManager::kLootTablesFile = "config/loottables.json";

namespace {
LootTableManager* sManager = nullptr;

// Used both for the total and in pickEntry(). The two sums must agree, or a draw could run past
// the last entry.
int effectiveWeight(const RewardData& entry) { return std::max(0, entry.weight); }

// Call this before reading a member with [], which rapidjson does not allow for a missing key.
// IsInt() also turns down strings, fractions and numbers too large for an int.
bool isIntMember(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsInt();
}

// One reward element into a reward; false for an element the entry cannot
// use. An unknown type is logged and leaves `out` empty.
bool makeReward(const rapidjson::Value& element, std::unique_ptr<Reward>& out) {
    if (!element.IsObject()) return false;
    std::string type;
    auto typeIt = element.FindMember("type");
    // A missing type is not an error at this point: the text stays empty and ends in the
    // unknown-type branch, whereas a type that is not a string rejects the element.
    if (typeIt != element.MemberEnd()) {
        if (!typeIt->value.IsString()) return false;
        type = typeIt->value.GetString();
    }
    if (!isIntMember(element, "qty")) return false;
    const int qty = element["qty"].GetInt();
    if (type == "item") {
        if (!isIntMember(element, "id")) return false;
        out = std::make_unique<ItemReward>(element["id"].GetInt(), qty);
    } else if (type == "coin") {
        out = std::make_unique<CoinReward>(qty);
    } else if (type == "life") {
        out = std::make_unique<LifeReward>(qty);
    } else {
        engine::log("Loot Table Error: Unknown type: %s", type.c_str());
    }
    // Also reached for an unknown type, with `out` still empty. The caller then leaves out that
    // one reward and keeps the rest of the entry.
    return true;
}
}  // namespace

LootTableManager* LootTableManager::getInstance() {
    if (!sManager) {
        sManager = new LootTableManager();
        sManager->initTable();
    }
    return sManager;
}

// Frees the rewards too, so pointers from rewardItem() or from copied tables must not be used
// afterwards. The next getInstance() reads the file again.
void LootTableManager::destroyInstance() {
    delete sManager;
    sManager = nullptr;
}

void LootTableManager::initTable() {
    parseLootTableData(Utilities::readFileContents(kLootTablesFile));
}

// Adds to the tables already present without clearing them. A table whose name exists replaces the
// old one, and empty or unparsable text changes nothing.
void LootTableManager::parseLootTableData(const std::string& text) {
    if (text.empty()) return;
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::log("Loot Table Error: %s is not a JSON object", kLootTablesFile);
        return;
    }
    for (auto& member : doc.GetObject()) {
        const std::string name = member.name.GetString();
        const rapidjson::Value& table = member.value;
        if (!table.IsObject() || !table.HasMember("items")) continue;
        if (!table["items"].IsArray()) {
            engine::log("Loot Table Error: %s has no list of entries", name.c_str());
            continue;
        }
        LootTable loot;
        int index = -1;
        for (const auto& entry : table["items"].GetArray()) {
            // Counted before any skip, so the number in the log is the entry's zero-based position
            // in the file.
            ++index;
            if (!entry.IsObject() || !entry.HasMember("item")) continue;
            const rapidjson::Value& item = entry["item"];
            bool usable = item.IsArray() &&
                          (!entry.HasMember("weight") || entry["weight"].IsInt());
            // Holds the rewards until the whole entry has proved usable. If a later element is
            // rejected, those already made are freed here and never reach the manager.
            std::vector<std::unique_ptr<Reward>> made;
            if (usable) {
                for (const auto& element : item.GetArray()) {
                    std::unique_ptr<Reward> reward;
                    if (!makeReward(element, reward)) {
                        usable = false;
                        break;
                    }
                    if (reward) made.push_back(std::move(reward));
                }
            }
            if (!usable) {
                engine::log("Loot Table Error: entry %d of %s skipped", index, name.c_str());
                continue;
            }
            RewardData data;
            // An entry without a weight counts as 1, so a table with no weights at all draws its
            // entries evenly.
            data.weight = entry.HasMember("weight") ? entry["weight"].GetInt() : 1;
            for (auto& reward : made) {
                // The plain pointer must be taken before the move on the next line, which leaves
                // `reward` null. The object itself stays put, so the pointer remains good when
                // m_rewards grows.
                data.rewards.push_back(reward.get());
                m_rewards.push_back(std::move(reward));
            }
            // A negative weight counts as none: it must not lower the total.
            loot.totalWeight += effectiveWeight(data);
            loot.entries.push_back(std::move(data));
        }
        m_tables[name] = std::move(loot);
    }
}

bool LootTableManager::isValidLootTable(const std::string& name) const {
    return m_tables.count(name) > 0;
}

LootTable LootTableManager::getLootTable(const std::string& name) const {
    auto it = m_tables.find(name);
    if (it == m_tables.end()) throw nullLootTableException();
    return it->second;
}

// Maps a non-negative random number to an entry by running total. With weights 3, -2 and 5 the
// total is 8: r = 10 gives target 2, and the first sum, 3, exceeds it, so entry 0 is picked. r =
// 11 gives target 3, the sums run 3, 3, 8, and entry 2 is picked. An entry of zero or negative
// weight never raises the sum and so is never chosen.
int LootTableManager::pickEntry(const LootTable& table, long r) {
    if (table.totalWeight < 1) return -1;
    const long target = r % table.totalWeight;
    long sum = 0;
    for (size_t i = 0; i < table.entries.size(); ++i) {
        sum += effectiveWeight(table.entries[i]);
        if (sum > target) return static_cast<int>(i);
    }
    return -1;
}

// Turns the exception for an unknown name into a logged false, so that both draws can simply
// return an empty result. It also refuses a table whose total is 0, which pickEntry() could not
// divide by.
bool LootTableManager::drawableTable(const std::string& name, LootTable& out) const {
    try {
        out = getLootTable(name);
    } catch (const std::exception& e) {
        engine::log("Loot Table %s not found. Exception: %s", name.c_str(), e.what());
        return false;
    }
    if (out.totalWeight < 1) {
        engine::log("Loot table %s has total weight < 0", name.c_str());
        return false;
    }
    return true;
}

// Seeds anew on each call, so calls made while the clock shows the same second return the same
// number, and leaves the shared random sequence untouched.
long LootTableManager::callerRandom() {
    // The srand48 seeding rule on our own state: the same numbers lrand48
    // would give after srand48(now).
    const auto seed = static_cast<uint32_t>(static_cast<int64_t>(engine::Clock::wallSeconds()));
    m_callerState[0] = 0x330E;
    m_callerState[1] = static_cast<unsigned short>(seed & 0xffff);
    m_callerState[2] = static_cast<unsigned short>(seed >> 16);
    return nrand48(m_callerState);
}

// Draws an entry but grants nothing. The returned pointers belong to the manager and must not be
// deleted.
std::vector<Reward*> LootTableManager::rewardItem(const std::string& name, bool includeNonItems) {
    std::vector<Reward*> result;
    LootTable table;
    if (!drawableTable(name, table)) return result;
    const int picked = pickEntry(table, callerRandom());
    if (picked < 0) return result;
    Player* player = GameManager::getInstance()->getPlayer();
    for (Reward* reward : table.entries[picked].rewards) {
        if (auto* item = dynamic_cast<ItemReward*>(reward)) {
            const Item* def = ItemManager::getInstance()->getItem(item->getItemId());
            const int cap = def ? def->maxCap : 0;
            // An item is kept only if its full quantity fits: with a cap of 5 and 4 held, a
            // quantity of 1 stays and 2 is left out. An id missing from the item table gets a cap
            // of 0.
            if (item->getQty() + player->getItemCount(item->getItemId()) <= cap)
                result.push_back(reward);
        } else if (includeNonItems) {
            result.push_back(reward);
        }
    }
    return result;
}

// Draws and grants at once. Map 0 of the result holds the units beyond the cap by item id, and map
// 1 the quantities handed out. Both maps exist even when nothing is drawn, so callers can index
// them without checking the size.
std::vector<std::map<int, int>> LootTableManager::rewardItem(std::string name, int itemId,
                                                             bool recordNonItems) {
    std::vector<std::map<int, int>> result(2);
    LootTable table;
    if (!drawableTable(name, table)) return result;
    // Taken before the branch below, so the shared random sequence moves on by one even when the
    // caller names the item.
    const long r = engine::Random::lrand48();
    Player* player = GameManager::getInstance()->getPlayer();
    // Any value but -1 names an item to give directly, one unit of it. The table must still be
    // drawable, but its entries are not used and m_lastGranted keeps its earlier content.
    if (itemId != -1) {
        player->addItem(itemId, 1);
        result[1].emplace(itemId, 1);
        return result;
    }
    engine::log("start Incentivizing player");
    const int picked = pickEntry(table, r);
    // Cleared before the check on the pick, so a draw that finds no entry does not leave the
    // previous rewards behind.
    m_lastGranted.clear();
    if (picked < 0) return result;
    m_lastGranted = table.entries[picked].rewards;
    int nonItems = 0;
    for (Reward* reward : table.entries[picked].rewards) {
        if (auto* item = dynamic_cast<ItemReward*>(reward)) {
            const int id = item->getItemId();
            const Item* def = ItemManager::getInstance()->getItem(id);
            const int cap = def ? def->maxCap : 0;
            // Must be worked out before grantReward(), which changes the count. With 4 held, a
            // quantity of 3 and a cap of 5, the excess is 2; map 1 still records the full 3.
            const int over = player->getItemCount(id) + item->getQty() - cap;
            if (over > 0) result[0].emplace(id, over);
            result[1].emplace(id, item->getQty());
            reward->grantReward();
        } else {
            reward->grantReward();
            // Rewards without an item id get keys counted up from kNonItemKeyBase. The counter
            // also moves on when nothing is recorded, so it follows the position among the
            // non-item rewards.
            if (recordNonItems) result[1].emplace(kNonItemKeyBase + nonItems, reward->getQty());
            ++nonItems;
        }
    }
    return result;
}
