#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "game/core/Neighbor.h"

struct sqlite3;

// The players this device has met, kept in "contacts_2.db" with the time of
// the last gift sent to each; a neighbour may get one gift every 8 hours.
class NeighborManager {
public:
    static constexpr int kGiftCooldownSeconds = 28800;

    static NeighborManager* InitList();
    // Test seam: closes the store; the next InitList opens it again.
    static void destroyInstance();

    static std::string getDBPath();
    void populateNeighborList();
    std::unordered_map<std::string, Neighbor> getAllNeighbors() const;
    void resetNeighborData();
    const Neighbor* getNeighbor(const std::string& uniqId) const;
    bool isNeighbor(const std::string& uniqId) const;
    bool isNeighbor(const Neighbor& neighbor) const { return isNeighbor(neighbor.getUniqId()); }
    // 0 when stored, the SQLite code when the insert failed, -1 for an id
    // already stored. The store takes the neighbour only on success.
    int addNeighbor(const Neighbor& neighbor);
    bool canGetGift(const std::string& uniqId) const;
    int getTimeTillNextGift(const std::string& uniqId) const;
    // Answers true when the database update FAILED (the stored form's sense).
    bool setGiftTS(const std::string& uniqId, long time);

    ~NeighborManager();

private:
    NeighborManager();
    void logPath() const;

    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Neighbor>> m_neighbors;
};
