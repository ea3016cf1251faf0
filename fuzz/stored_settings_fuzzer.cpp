// Stored setting values at game start: values of the keys the game reads, as
// another build, a damaged store or a hand-edited device may leave them; the
// game starts over them and reads them through its typed accessors.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "FuzzInput.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/DeviceInfo.h"
#include "services/KVStorage.h"

namespace {

// An input picks keys by their position here, so inserting or moving one changes what existing
// inputs store. With 18 keys one byte is enough: 20 modulo 18 gives 2, player_data.
const char* const kKeys[] = {
    "game_level",       "life_last_regen",   "player_data",          "player_data_checksum",
    "player_data_previous", "player_data_previous_checksum", "install_time", "first_run_time",
    "coppa_blocked",    "anon_user_id",      "player_profile_pic",   "transaction_id_local",
    "playerid_updated", "phonenum_encrypted", "contactDB_encrypted", "playerID_anon_removed",
    "DEVICE_GPS_ADID",  "LEADERBOARD_SET",
};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velmora_fuzz::bootOnce();
    Utilities::loadLevels();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    velmora_fuzz::resetGame();
    velmora_fuzz::FuzzInput in(data, size);
    // Fetched after the reset, which destroys the earlier instance.
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    // Each round takes the key from the input's end and the text from its front, until the two
    // meet or 12 values are stored. A key may come up more than once.
    for (int i = 0; i < 12 && in.remaining() > 0; ++i) {
        const char* key = kKeys[in.consumeIndex(kKeyCount)];
        store->setStringForKey(key, in.consumeText(256));
    }

    // The player is asked for only after the store is filled, so that it loads from these values.
    Player* p = GameManager::getInstance()->getPlayer();
    p->checkAndRegenLife();
    (void)p->timeTillNextLife();
    (void)p->timeTillFullLife();
    (void)p->getCurrentLevel();
    (void)p->getInstallTime();
    (void)p->getFirstRunTime();
    (void)p->isCoppaBlocked();
    (void)DeviceInfo::getGPSAdid();
    (void)p->isNewPlayer();
    (void)p->getNewTransactionId();
    p->checkAndUpdateAppVersionCode();
    // Reads each key as every type, whatever it normally holds, so arbitrary text also meets the
    // number and flag conversions.
    for (const char* key : kKeys) {
        (void)KVStorage::getInt(key);
        (void)KVStorage::getBool(key, false);
        (void)KVStorage::getDouble(key);
        (void)KVStorage::getString(key);
        (void)store->getInt64ForKey(key, 0);
        (void)store->getFloatForKey(key, 0.f);
    }
    // A player loaded from odd values has to survive being saved as well.
    p->persistData(false);
    return 0;
}
