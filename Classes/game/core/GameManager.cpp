#include "game/core/GameManager.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "game/model/Player.h"
#include "services/AuthManager.h"
#include "services/ConnectionTestManager.h"
#include "services/PushNotifications.h"
#include "services/QXPManager.h"
#include "services/Storage.h"

namespace {
GameManager* sGameManager = nullptr;
constexpr double kCloudSaveSpacingMinutes = 15.0;
}  // namespace

GameManager* GameManager::getInstance() {
    if (!sGameManager) sGameManager = new GameManager();
    return sGameManager;
}

void GameManager::destroyInstance() {
    delete sGameManager;
    sGameManager = nullptr;
    AuthManager::destroyInstance();
    ConnectionTestManager::destroyInstance();
    Player::destroyInstance();
}

GameManager::GameManager() {
    // Set before the player exists: a save during its restore may ask us.
    sGameManager = this;
    m_player = Player::initPlayer();
    m_authManager = AuthManager::getInstance();
    m_connectionTests = ConnectionTestManager::getInstance();
}

void GameManager::onAuthSessionInit() {
    m_authManager->setSessionInit(true);
    // ---- online services of a ready session ----
    m_player->updateLeaderboards();
    QXPManager::getInstance()->fetchExperiments();
    Storage::processMetaDataFromServer();
    PushNotificationsUtils::saveContact();
    m_authManager->updateCrashalyticsUserName();
}

void GameManager::startConnectionRequest() {
    m_connectionTests->startWebSocketConnection();
    m_connectionTests->startHttpRequest();
}

void GameManager::setSessionStartTime() {
    m_sessionStartTime = static_cast<int>(engine::Clock::wallSeconds());
}

bool GameManager::canSyncBlob() const {
    double minutes = std::fabs(engine::Clock::wallSeconds() - m_lastBlobSyncSeconds) / 60.0;
    return minutes >= kCloudSaveSpacingMinutes;
}

void GameManager::blobSynced() {
    m_lastBlobSyncSeconds = engine::Clock::wallSeconds();
}
