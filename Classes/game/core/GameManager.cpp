#include "game/core/GameManager.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "game/core/StartupServices.h"
#include "game/model/Player.h"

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
    Player::destroyInstance();
}

GameManager::GameManager() {
    // Set before the player exists: a save during its restore may ask us.
    sGameManager = this;
    m_player = Player::initPlayer();
    // ---- start-up and app lifecycle: the managers, in this order ----
    StartupServices& services = StartupServices::get();
    m_neighborManager = services.neighborManagerInitList();
    m_authManager = services.authManagerGetInstance();
    m_qadeManager = services.qadeManagerGetInstance();
    m_purchaseManager = services.purchaseManagerGetInstance();
    m_connectionTestManager = services.connectionTestManagerGetInstance();
    m_sessionStartTime = -1;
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
