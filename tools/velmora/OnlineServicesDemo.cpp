#include "OnlineServicesDemo.h"

#include <httplib.h>

#include <cstdio>
#include <string>

#include <rapidjson/document.h>

#include "engine/platform/HttpClient.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"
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

// One call to the services behind a base URL ("http://host:port/path/"),
// outside the game: what the Java side's login provider or an operator does.
httplib::Result callServices(const std::string& base, const std::string& path, const std::string& body,
                             const httplib::Headers& headers) {
    const size_t hostEnd = base.find('/', base.find("://") + 3);
    httplib::Client client(base.substr(0, hostEnd));
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    const std::string prefix = hostEnd == std::string::npos ? "/" : base.substr(hostEnd);
    return client.Post((prefix + path).c_str(), headers, body, "application/json");
}

// The session the phone login hands the game, issued by the gateway.
std::string phoneLoginSession(const std::string& accKitId) {
    auto r = callServices(GameConfig::AWS_LINK, "login-session", R"({"snId":"45","uid":")" + accKitId + "\"}",
                          {{"X-API-KEY", GameConfig::AWS_KEY}});
    rapidjson::Document answer;
    if (!r || r->status != 200 || answer.Parse(r->body.c_str()).HasParseError() || !answer.IsObject() ||
        !answer.HasMember("session") || !answer["session"].IsString())
        return {};
    return answer["session"].GetString();
}

// A coin grant in the player's server metadata: in-process, or through the
// admin route with the admin key from the game's settings.
bool grantCoins(maker::MakerServices* local, const std::string& playerId, int64_t ts, int coins) {
    if (local) return local->grantCoins(GameConfig::Q_GAME_ID, playerId, ts, coins);
    const std::string key = GameConfig::setting("MAKER_ADMIN_KEY", "");
    if (key.empty()) return false;
    auto r = callServices(GameConfig::QAPI_URL,
                          "admin/v1/app/" + std::to_string(GameConfig::Q_GAME_ID) + "/user/" + playerId + "/metadata",
                          R"({"coins":{"ts":)" + std::to_string(ts) + R"(,"coins":)" + std::to_string(coins) + "}}",
                          {{"X-Admin-Key", key}});
    return r && r->status == 200;
}

// Whether the server holds a score of the player on the board, asked with
// the player's own session.
bool scoreKept(const std::string& board, const std::string& qid, const std::string& token) {
    auto r = callServices(GameConfig::QAPI_URL,
                          "leaderboards/v2/app/" + std::to_string(GameConfig::Q_GAME_ID) + "/leaderboard/" + board +
                              "/ids/get",
                          R"({"ids":[")" + qid + "\"]}", {{"Authorization", "token " + token}});
    return r && r->status == 200 && r->body.find("\"" + qid + "\":{\"score\"") != std::string::npos;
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

bool runOnlineServicesDemo(maker::MakerServices* local,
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
    bool granted = false;
    if (grantCoins(local, player->getPlayerId(), ts, kGrantCoins)) {
        Storage::processMetaDataFromServer();
        until([player, coins] { return idle() && player->getCoins() != coins; });
        granted = player->getCoins() == coins + kGrantCoins;
        std::printf("metadata: coin grant %s, coins %d -> %d\n", granted ? "applied" : "not applied", coins,
                    player->getCoins());
    } else if (local) {
        std::printf("metadata: coin grant not written\n");
    } else {
        granted = true;  // nothing asked of the game
        std::printf("metadata: coin grant skipped (no MAKER_ADMIN_KEY in the settings)\n");
    }

    // The phone-login id is new for each device, so that a run against a
    // server that is kept never meets an account of an earlier run.
    const std::string accKitId = "acckit-" + player->getQid();
    AuthManager* auth = AuthManager::getInstance();
    auth->login();
    const std::string session = phoneLoginSession(accKitId);
    if (!session.empty()) OnlineNatives::setPlayerRegistered(accKitId, session, "+10000000001");
    bool connected = !session.empty() &&
                     until([player] { return idle() && player->isAccountKitConnected(); }) &&
                     until([] { return idle(); });
    std::printf("phone login: %s, account %s\n", connected ? "connected" : "not connected",
                player->getQid().c_str());

    // A forced save (as on going to the background) copies the progress to
    // the cloud at once.
    ProgressManager* progress = ProgressManager::getInstance();
    const std::string casBefore = progress->getCAS();
    player->persistData(true);
    const bool saved = until([&] { return idle() && progress->getCAS() != casBefore; });
    std::printf("progress: %s, player %s\n", saved ? "saved to the cloud" : "not saved", player->getPlayerId().c_str());

    if (CoreLibrary::maxLevels == 0) Utilities::loadLevels();  // level scores need the list
    LeaderboardUtils::setGlobalLeaderboardScore(1);
    LeaderboardUtils::setLevelLeaderboardScore(1, 1200);
    auto scoresKept = [player] {
        int n = 0;
        for (const std::string& board :
             {LeaderboardUtils::getLeaderboardName(LeaderboardUtils::GLOBAL, 1),
              LeaderboardUtils::getLeaderboardName(LeaderboardUtils::LEVEL, 1)})
            n += scoreKept(board, player->getQid(), player->getSessionToken());
        return n;
    };
    int kept = 0;
    until([&] { return idle() && (kept = scoresKept()) == 2; });
    std::printf("leaderboards: %d scores submitted\n", kept);
    return fetched > 0 && granted && connected && saved && kept == 2;
}
