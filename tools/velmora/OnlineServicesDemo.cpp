#include "OnlineServicesDemo.h"

#include <cstdio>

#include "engine/platform/HttpClient.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "game/scenes/ScreenHooks.h"
#include "services/AuthManager.h"
#include "services/LeaderboardUtils.h"
#include "services/OnlineNatives.h"
#include "services/QXPManager.h"
#include "services/Storage.h"
#include "tools/maker_services/MakerServices.h"

namespace {

// Salts and key of this local run only; both sides are given the same.
constexpr const char kItemSalt[] = "lcl001";
constexpr const char kCoinSalt[] = "local00001";
constexpr const char kGatewayKey[] = "local-gateway-key";
constexpr int kGrantCoins = 150;

const char kAssignments[] = R"({
  "swirlet_accountkit": {"variant": "phone", "variables": {"ACCOUNTKIT_CONNECT": true}},
  "swirlet_dynamic_tuning": {"variant": "A", "variables": {"DYNAMIC_TUNING_START_LEVEL": 12}},
  "swirlet_server_url": {"variant": "local", "variables": {"HTTP_SERVER_URL": "NA", "WS_SERVER_URL": "NA"}},
  "swirlet_iap_and_economy": {"variant": "B", "variables": {"LEADERBOARD_SET": true, "LEADERBOARD_FETCH": true}}
})";

bool idle() {
    return engine::HttpClient::getInstance()->pendingCount() == 0 &&
           !QXPManager::getInstance()->isWaitingForResult();
}

}  // namespace

void prepareOnlineServicesDemo(maker::MakerServices& services) {
    services.setAssignments(kAssignments);
    services.setGrantSalts(kItemSalt, kCoinSalt);
    services.setGatewayKey(kGatewayKey);
    GameConfig::applySettings(std::string(R"({"ADMIN_INV_GRANT_SALT":")") + kItemSalt +
                              R"(","ADMIN_ECON_GRANT_SALT":")" + kCoinSalt + R"(","AWS_KEY":")" +
                              kGatewayKey + R"("})");
}

bool runOnlineServicesDemo(maker::MakerServices& services,
                           const std::function<bool(const std::function<bool()>&)>& until) {
    // The screens' routes, as the app delegate installs them at launch.
    ScreenHooks::install();
    Player* player = GameManager::getInstance()->getPlayer();
    QXPManager* xp = QXPManager::getInstance();
    until(idle);
    size_t fetched = xp->getExperimentDataMap().size();
    std::printf("experiments: %zu fetched, DYNAMIC_TUNING_START_LEVEL = %d\n", fetched,
                xp->getExperimentVariableInt("DYNAMIC_TUNING_START_LEVEL"));

    const int coins = player->getCoins();
    const int64_t ts = 1000;
    services.grantCoins(GameConfig::Q_GAME_ID, player->getPlayerId(), ts, kGrantCoins);
    Storage::processMetaDataFromServer();
    until([player, coins] { return idle() && player->getCoins() != coins; });
    const bool granted = player->getCoins() == coins + kGrantCoins;
    std::printf("metadata: coin grant %s, coins %d -> %d\n", granted ? "applied" : "not applied",
                coins, player->getCoins());

    AuthManager* auth = AuthManager::getInstance();
    auth->login();
    OnlineNatives::setPlayerRegistered("local-acckit-1", "local-session", "+10000000001");
    bool connected = until([player] { return idle() && player->isAccountKitConnected(); }) &&
                     until([] { return idle(); });
    std::printf("phone login: %s, account %s\n", connected ? "connected" : "not connected",
                player->getQid().c_str());

    auto scoresTaken = [&services] {
        size_t n = 0;
        for (const auto& r : services.requests()) {
            if (r.method == "PUT" && r.path.find("/leaderboards/v2/") == 0 && r.status == 200) ++n;
        }
        return n;
    };
    if (CoreLibrary::maxLevels == 0) Utilities::loadLevels();  // level scores need the list
    LeaderboardUtils::setGlobalLeaderboardScore(1);
    LeaderboardUtils::setLevelLeaderboardScore(1, 1200);
    bool submitted = until([&] { return idle() && scoresTaken() >= 2; });
    std::printf("leaderboards: %zu scores submitted\n", scoresTaken());
    return fetched > 0 && granted && connected && submitted;
}
