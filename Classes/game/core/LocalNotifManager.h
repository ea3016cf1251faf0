#pragma once

#include <string>
#include <vector>

class Player;

// Decides which local notifications the Java notification manager shows
// while the app is in the background (lives refilled, come-back reminders);
// the texts and the reminders' real delays belong to the Java side.
class LocalNotifManager {
public:
    LocalNotifManager() = delete;

    static const char LN_MANAGER_CLASS[];  // "com/quorvex/swirlet/notifications/LNManager"
    static const std::string LN_FTUE_QXP;        // "ftue_ln_toggle"
    static const std::string LN_REWARD_QXP;      // "reward_ln_toggle"
    static const std::string LN_ENGAGEMENT_QXP;  // "engagement_ln_toggle"
    static const int LN_REWARD_EXTRA_MOVES;      // 10

    // Delay of a re-post that clears a notification: ten 365-day years.
    static const int CLEAR_DELAY_SECONDS;  // 315360000

    static void scheduleLocalNotifsJNI(int id, int delay, int arg);

    static void scheduleSingleLifeNotif(Player* player);
    static void scheduleFullLifeNotif(Player* player);
    static void scheduleNewPlayerNotifs(Player* player);
    static void scheduleReengagementNotif(Player* player);
    static void scheduleLapserNotif(Player* player);
    static void scheduleLevelLapserNotif(Player* player);

    // The background step: every group the player's state and the experiment
    // switches allow.
    static void scheduleNotifs(Player* player);
    // The foreground step.
    static void clearAllNotifs();
    // Admin tool: every id, 2 s apart.
    static void triggerAllLNsAdmin(Player* player);

    static std::vector<int> getAllLnIds();
};
