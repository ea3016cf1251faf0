#pragma once

#include <string>
#include <utility>
#include <vector>

// The neighbour store's calls the sharing garden and the neighbours scene
// make, by the store's own names, on NeighborManager ("contacts_2.db": the
// 28,800 s cool-down, ids unique).
namespace NeighborStoreCalls {

constexpr double kCoolDownSecs = 28800.0;

bool isNeighbor(const std::string& uniqId);
// 0 when stored, -1 when the id is already stored.
int addNeighbor(const std::string& uniqId, int level, long lastGiftTs);
bool canGetGift(const std::string& uniqId);
// -1 when a gift may go now; else whole seconds left (28,800 down to 0).
long getTimeTillNextGift(const std::string& uniqId);
// Answers whether the update failed (false on success), as the store does.
bool setGiftTS(const std::string& uniqId, long time);
// (uniqId, level) of every stored neighbour, highest level first.
std::vector<std::pair<std::string, int>> getAllNeighbors();
long getLastGiftTS(const std::string& uniqId);

// Test seam: forgets every neighbour.
void reset();

}  // namespace NeighborStoreCalls
