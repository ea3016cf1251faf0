/*
 * Forwards plain function calls to the single neighbour store, so callers need not handle the
 * manager or its Neighbor objects. The store is fetched anew on each call, and no state is kept
 * here.
 */
#include "game/social/NeighborStoreCalls.h"

#include <algorithm>

#include "game/core/Neighbor.h"
#include "game/core/NeighborManager.h"

namespace NeighborStoreCalls {
namespace {
NeighborManager* store() { return NeighborManager::InitList(); }
}  // namespace

bool isNeighbor(const std::string& uniqId) { return store()->isNeighbor(uniqId); }

int addNeighbor(const std::string& uniqId, int level, long lastGiftTs) {
    return store()->addNeighbor(Neighbor(uniqId, level, lastGiftTs));
}

bool canGetGift(const std::string& uniqId) { return store()->canGetGift(uniqId); }

long getTimeTillNextGift(const std::string& uniqId) { return store()->getTimeTillNextGift(uniqId); }

bool setGiftTS(const std::string& uniqId, long time) { return store()->setGiftTS(uniqId, time); }

std::vector<std::pair<std::string, int>> getAllNeighbors() {
    std::vector<std::pair<std::string, int>> all;
    for (const auto& entry : store()->getAllNeighbors()) all.emplace_back(entry.first, entry.second.getLevel());
    // Equal levels fall back to the id, which makes the order repeatable: b at 5, a at 5 and c at
    // 9 come out as c, a, b.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return all;
}

long getLastGiftTS(const std::string& uniqId) {
    const Neighbor* neighbor = store()->getNeighbor(uniqId);
    // An unknown id gives 0, the same as a neighbour stored with a time of 0.
    return neighbor != nullptr ? neighbor->getLastGiftTS() : 0;
}

void reset() { store()->resetNeighborData(); }

}  // namespace NeighborStoreCalls
