// The saved-player loader at start-up: "player_data" (with or without its
// checksum, with a previous save beside it) as a device may hold it. A player
// that loaded must save and load back to the same state.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/model/SaveChecksum.h"
#include "game/utils/Utilities.h"
#include "services/Base64.h"

namespace {

std::string encode(const std::string& bytes) {
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned int>(bytes.size()));
}

engine::SettingsStore& store() { return *engine::SettingsStore::getInstance(); }

Player* player() { return GameManager::getInstance()->getPlayer(); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velmora_fuzz::bootOnce();
    Utilities::loadLevels();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    velmora_fuzz::resetGame();
    const int mode = data[0] % 3;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (mode) {
        case 0:  // the stored text itself, as an older build left it
            store().setStringForKey(Player::kPlayerDataKey, rest);
            break;
        case 1:  // the message bytes, saved with their checksum
            store().setStringForKey(Player::kPlayerDataKey, encode(rest));
            store().setStringForKey(Player::kPlayerDataChecksumKey, saveChecksum(rest));
            break;
        default: {  // a save whose checksum fails, and a previous one beside it
            const std::string current = rest.substr(0, rest.size() / 2);
            const std::string previous = rest.substr(rest.size() / 2);
            store().setStringForKey(Player::kPlayerDataKey, encode(current));
            store().setStringForKey(Player::kPlayerDataChecksumKey, saveChecksum(previous));
            store().setStringForKey(Player::kPreviousPlayerDataKey, encode(previous));
            store().setStringForKey(Player::kPreviousPlayerDataChecksumKey, saveChecksum(previous));
            break;
        }
    }

    Player* p = player();
    p->checkAndRegenLife();
    (void)p->timeTillNextLife();
    (void)p->timeTillFullLife();
    (void)p->hasInfiniteLife();
    (void)p->getInfiniteLifeTimeLeft();
    velmora_fuzz::require(p->getLivesLeft() >= 0 && p->getLivesLeft() <= p->getMaxLife(),
                          "lives outside 0..max after a load");
    for (const auto& item : p->getInventory()) {
        velmora_fuzz::require(item.second >= 0, "negative item count after a load");
    }
    for (const auto& level : p->getAllLevelData()) {
        velmora_fuzz::require(level.first >= 1 && level.first <= CoreLibrary::maxLevels,
                              "level record outside the levels after a load");
    }

    // Saved and loaded again, the player is the same.
    const int coins = p->getCoins();
    const int lives = p->getLivesLeft();
    const int level = p->getCurrentLevel();
    const auto inventory = p->getInventory();
    const size_t records = p->getAllLevelData().size();
    p->persistData(false);
    velmora_fuzz::endGame();
    Player* again = player();
    velmora_fuzz::require(again->getCoins() == coins, "coins changed by a save and load");
    velmora_fuzz::require(again->getLivesLeft() == lives, "lives changed by a save and load");
    velmora_fuzz::require(again->getCurrentLevel() == level, "level changed by a save and load");
    velmora_fuzz::require(again->getInventory() == inventory, "inventory changed by a save and load");
    velmora_fuzz::require(again->getAllLevelData().size() == records,
                          "level records changed by a save and load");
    return 0;
}
