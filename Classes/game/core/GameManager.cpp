#include "game/core/GameManager.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "game/model/Player.h"
#include "services/AuthManager.h"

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
    Player::destroyInstance();
}

GameManager::GameManager() {
    // Set before the player exists: a save during its restore may ask us.
    sGameManager = this;
    m_player = Player::initPlayer();
    m_authManager = AuthManager::getInstance();
}

void GameManager::onAuthSessionInit() {
    m_authManager->setSessionInit(true);
    m_authManager->updateCrashalyticsUserName();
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
