/*
 * Starts the maker services and redirects the game's global settings to them, then undoes this in
 * stop(). The old settings are saved first and replaced only once the server listens, so a failed
 * start() leaves them alone and running_ false. signIn() needs a running server.
 */
#include "support/LocalMakerServices.h"

#include "engine/base/Clock.h"
#include "engine/platform/HttpClient.h"
#include "game/core/GameConfig.h"
#include "game/model/Player.h"

namespace velmora_test {

bool LocalMakerServices::start(const std::string& databasePath, const Options& options) {
    savedApiUrl_ = GameConfig::QAPI_URL;
    savedAwsLink_ = GameConfig::AWS_LINK;
    savedAwsKey_ = GameConfig::AWS_KEY;
    engine::HttpClient::getInstance()->setTimeoutForConnect(5);
    engine::HttpClient::getInstance()->setTimeoutForRead(5);
    services_ = std::make_unique<maker::MakerServices>(databasePath);
    if (options.gameClock) services_->setClock([] { return static_cast<int64_t>(engine::Clock::wallSeconds()); });
    if (!options.gatewayKey.empty()) services_->setGatewayKey(options.gatewayKey);
    // Settled before the server starts, so no request meets half-configured services.
    if (!options.assignments.empty() && !services_->setAssignments(options.assignments)) return false;
    if (services_->start() <= 0) return false;
    running_ = true;
    GameConfig::QAPI_URL = services_->baseUrl();
    if (options.gateway) GameConfig::AWS_LINK = services_->gatewayUrl();
    if (!options.gatewayKey.empty()) GameConfig::AWS_KEY = options.gatewayKey;
    return true;
}

bool LocalMakerServices::signIn(Player* player, const std::string& playerId, int64_t qid) {
    if (!running_) return false;
    maker::MakerServices::SignedIn account = services_->signInNewAccount(qid);
    // A qid of 0 means that no account was made.
    if (account.qid == 0) return false;
    const std::string qidText = std::to_string(account.qid);
    const std::string storageId = playerId.empty() ? qidText : playerId;
    // Assigned before the player is touched, so a refusal leaves the player as it was.
    if (!playerId.empty() && !services_->assignPlayerId(GameConfig::Q_GAME_ID, account.qid, playerId))
        return false;
    player->setQid(qidText);
    player->setPlayerId(storageId);
    player->setSessionToken(account.token);
    player->setPlayerRegistered(true);
    return true;
}

void LocalMakerServices::stop() {
    if (!running_) return;
    // Cleared first, so the destructor's call after an explicit stop() does nothing.
    running_ = false;
    // The client goes first: nothing of the game is still on its way to them.
    engine::HttpClient::destroyInstance();
    services_->stop();
    GameConfig::QAPI_URL = savedApiUrl_;
    GameConfig::AWS_LINK = savedAwsLink_;
    GameConfig::AWS_KEY = savedAwsKey_;
}

}  // namespace velmora_test
