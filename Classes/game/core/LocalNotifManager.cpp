/*
 * Picks notification ids from the player's lives, level and sessions, and posts them through one
 * static Java method. scheduleNotifs runs the group methods; each group checks its own condition
 * and hands its ids to scheduleLocalNotifsJNI. Clearing and the admin trigger walk the full id
 * list instead, so both depend on getAllLnIds being complete.
 */
#include "game/core/LocalNotifManager.h"

#include "engine/standins/JniBridge.h"
#include "game/model/Player.h"
#include "services/JavaQuery.h"
#include "services/QXPManager.h"

namespace {

// Notification ids and their groups.
enum LN_ID {
    LN_NEW_PLAYER = 1,
    LN_REENGAGEMENT_1 = 2,
    LN_REENGAGEMENT_2 = 3,
    LN_REENGAGEMENT_3 = 4,
    // Ids 6 to 8 have no names here but belong to the same group, which is posted as the range 5
    // to 9.
    LN_LAPSER_1 = 5,
    LN_LAPSER_5 = 9,
    LN_LEVEL_LAPSER = 10,
    LN_SINGLE_LIFE = 11,
    LN_FULL_LIFE = 12,
};

constexpr int kUnknownDelay = -1;  // the Java side picks the delay
constexpr int kLifeArg = 1;

bool experimentOn(const std::string& name) {
    return QXPManager::getInstance()->getExperimentVariableBool(name);
}

// Both ends are included, so the ids of a group must stay consecutive.
void scheduleRange(int first, int last, int level) {
    for (int id = first; id <= last; ++id) {
        LocalNotifManager::scheduleLocalNotifsJNI(id, kUnknownDelay, level);
    }
}

}  // namespace

const char LocalNotifManager::LN_MANAGER_CLASS[] = "com/quorvex/swirlet/notifications/LNManager";
const std::string LocalNotifManager::LN_FTUE_QXP = "ftue_ln_toggle";
const std::string LocalNotifManager::LN_REWARD_QXP = "reward_ln_toggle";
const std::string LocalNotifManager::LN_ENGAGEMENT_QXP = "engagement_ln_toggle";
const int LocalNotifManager::LN_REWARD_EXTRA_MOVES = 10;
const int LocalNotifManager::CLEAR_DELAY_SECONDS = 315360000;

void LocalNotifManager::scheduleLocalNotifsJNI(int id, int delay, int arg) {
    // Without the Java method the request is dropped quietly, so callers needn't test for it.
    if (!java_query::exists(LN_MANAGER_CLASS, "showLocalNotification", "(III)V")) return;
    engine::JniBridge::callStaticVoidMethod(LN_MANAGER_CLASS, "showLocalNotification", "(III)V",
                                            id, delay, arg);
}

void LocalNotifManager::scheduleSingleLifeNotif(Player* player) {
    // Posted only when the player is out of lives; with one in hand there is nothing to wait for.
    if (player == nullptr || player->hasLife()) return;
    scheduleLocalNotifsJNI(LN_SINGLE_LIFE, player->timeTillNextLife(), kLifeArg);
}

void LocalNotifManager::scheduleFullLifeNotif(Player* player) {
    // Unlike the single-life notice, this one is also posted while some lives are left, as long as
    // they are not full.
    if (player == nullptr || player->isLifeFull()) return;
    scheduleLocalNotifsJNI(LN_FULL_LIFE, player->timeTillFullLife(), kLifeArg);
}

void LocalNotifManager::scheduleNewPlayerNotifs(Player* player) {
    if (player == nullptr) return;
    int level = player->getCurrentLevel();
    // Both limits must hold: a player in the first session who has already reached level 5 gets
    // nothing.
    if (player->getSessionCount() <= 1 && level <= 4) {
        scheduleLocalNotifsJNI(LN_NEW_PLAYER, kUnknownDelay, level);
    }
}

void LocalNotifManager::scheduleReengagementNotif(Player* player) {
    if (player == nullptr) return;
    scheduleRange(LN_REENGAGEMENT_1, LN_REENGAGEMENT_3, player->getCurrentLevel());
}

void LocalNotifManager::scheduleLapserNotif(Player* player) {
    if (player == nullptr) return;
    scheduleRange(LN_LAPSER_1, LN_LAPSER_5, player->getCurrentLevel());
}

void LocalNotifManager::scheduleLevelLapserNotif(Player* player) {
    if (player == nullptr) return;
    int level = player->getCurrentLevel();
    if (player->hasExceededOptimalLevelTries()) {
        scheduleLocalNotifsJNI(LN_LEVEL_LAPSER, kUnknownDelay, level);
    }
}

void LocalNotifManager::scheduleNotifs(Player* player) {
    if (player == nullptr) return;
    // The two life notices depend on the player's state alone; the groups after them also need
    // their experiment switch.
    scheduleSingleLifeNotif(player);
    scheduleFullLifeNotif(player);
    if (experimentOn(LN_FTUE_QXP)) scheduleNewPlayerNotifs(player);
    if (experimentOn(LN_ENGAGEMENT_QXP)) scheduleReengagementNotif(player);
    // One switch covers two groups, and the level one still applies its own test of the tries
    // used.
    if (experimentOn(LN_REWARD_QXP)) {
        scheduleLapserNotif(player);
        scheduleLevelLapserNotif(player);
    }
}

std::vector<int> LocalNotifManager::getAllLnIds() {
    // A new id has to be added here too, or clearAllNotifs and the admin trigger will pass it by.
    // The order matters only to the admin trigger, which spaces the ids by position.
    return {LN_SINGLE_LIFE, LN_FULL_LIFE, LN_NEW_PLAYER, 2, 3, 4, LN_LEVEL_LAPSER, 5, 6, 7, 8, 9};
}

void LocalNotifManager::clearAllNotifs() {
    java_query::callVoid(LN_MANAGER_CLASS, "clearAllNotifications", "()V");
    // After the Java-side clear, each id is posted again with the far-off delay, which replaces
    // its earlier schedule.
    for (int id : getAllLnIds()) scheduleLocalNotifsJNI(id, CLEAR_DELAY_SECONDS, 1);
}

void LocalNotifManager::triggerAllLNsAdmin(Player* player) {
    if (player == nullptr) return;
    int level = player->getCurrentLevel();
    int k = 0;
    // The counter rises before use, so the first id, 11, gets 2 s and the twelfth, 9, gets 24 s.
    for (int id : getAllLnIds()) scheduleLocalNotifsJNI(id, 2 * ++k, level);
}
