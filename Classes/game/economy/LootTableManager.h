#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/economy/LootTable.h"

class Reward;

// The loot tables of "config/loottables.json", read once on first use. Every
// prize that is not a plain coin amount is drawn from one of them.
class LootTableManager {
public:
    static const char* const kLootTablesFile;  // "config/loottables.json"

    static LootTableManager* getInstance();
    // Ends the manager (tests start from a fresh read with it).
    static void destroyInstance();

    void initTable();
    // Adds the tables of a loot file's text; empty text adds nothing.
    void parseLootTableData(const std::string& text);
    bool isValidLootTable(const std::string& name) const;
    // A copy; throws nullLootTableException for an unknown name.
    LootTable getLootTable(const std::string& name) const;

    // Draws one entry for the caller to grant: its item rewards that fit the
    // player's caps whole, and its other rewards when includeNonItems.
    std::vector<Reward*> rewardItem(const std::string& name, bool includeNonItems);
    // Draws and grants (itemId -1) or grants one unit of itemId. Answers
    // [items that did not fit, what was granted]; non-item rewards are
    // recorded from key 1000 when recordNonItems.
    std::vector<std::map<int, int>> rewardItem(std::string name, int itemId, bool recordNonItems);

    // The entry a random number picks: R mod total, walked in file order.
    // Answers -1 when the table has no weight.
    static int pickEntry(const LootTable& table, long r);

    static constexpr int kNonItemKeyBase = 1000;

    // The rewards of the entry the last granting draw picked (empty when it
    // picked none); owned by the manager.
    const std::vector<Reward*>& lastGrantedRewards() const { return m_lastGranted; }

private:
    LootTableManager() = default;
    LootTableManager(const LootTableManager&) = delete;
    LootTableManager& operator=(const LootTableManager&) = delete;

    // The table, or false (logged) when it is unknown or has no weight.
    bool drawableTable(const std::string& name, LootTable& out) const;
    // The caller's draw reseeds by time; it has a generator of its own so that
    // the shared sequence of the board and the other draw is left alone.
    long callerRandom();

    std::map<std::string, LootTable> m_tables;
    std::vector<std::unique_ptr<Reward>> m_rewards;
    std::vector<Reward*> m_lastGranted;
    unsigned short m_callerState[3] = {0x330E, 0, 0};
};
