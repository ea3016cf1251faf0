#include "game/social/NeighborStoreCalls.h"

#include <algorithm>
#include <map>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace NeighborStoreCalls {

namespace {

struct Entry {
    int level = 0;
    long lastGiftTs = 0;
};

std::map<std::string, Entry>& store() {
    static std::map<std::string, Entry> neighbours;
    return neighbours;
}

double now() { return engine::Clock::wallSeconds(); }

}  // namespace

bool isNeighbor(const std::string& uniqId) { return store().count(uniqId) > 0; }

int addNeighbor(const std::string& uniqId, int level, long lastGiftTs) {
    if (isNeighbor(uniqId)) {
        engine::log("Can't add %s as neighbor, they are already neighbors", uniqId.c_str());
        return -1;
    }
    (void)lastGiftTs;  // a new row always starts never gifted
    store()[uniqId] = Entry{level, 0};
    return 0;
}

bool canGetGift(const std::string& uniqId) {
    auto it = store().find(uniqId);
    if (it == store().end() || it->second.lastGiftTs == 0) return true;
    return now() - static_cast<double>(it->second.lastGiftTs) > kCoolDownSecs;
}

long getTimeTillNextGift(const std::string& uniqId) {
    if (canGetGift(uniqId)) return -1;
    const long lastTs = store()[uniqId].lastGiftTs;
    return lastTs - static_cast<long>(now()) + static_cast<long>(kCoolDownSecs);
}

bool setGiftTS(const std::string& uniqId, long time) {
    auto it = store().find(uniqId);
    if (it != store().end()) it->second.lastGiftTs = time;
    return false;
}

long getLastGiftTS(const std::string& uniqId) {
    auto it = store().find(uniqId);
    return it == store().end() ? 0 : it->second.lastGiftTs;
}

std::vector<std::pair<std::string, int>> getAllNeighbors() {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [id, entry] : store()) out.emplace_back(id, entry.level);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

void reset() { store().clear(); }

}  // namespace NeighborStoreCalls
