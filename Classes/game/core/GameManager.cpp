#include "game/core/GameManager.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "game/economy/PurchaseManager.h"
#include "game/model/Player.h"
#include "services/AdjustUtils.h"
#include "services/AuthManager.h"
#include "services/QadeManager.h"
#include "services/StatsManager.h"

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
    PurchaseManager::destroyInstance();
    QadeManager::destroyInstance();
    AuthManager::destroyInstance();
    Player::destroyInstance();
}

GameManager::GameManager() {
    // Set before the player exists: a save during its restore may ask us.
    sGameManager = this;
    m_player = Player::initPlayer();
    m_authManager = AuthManager::getInstance();
    QadeManager::getInstance();
    PurchaseManager::getInstance();
}

QadeManager* GameManager::getQadeManager() const { return QadeManager::getInstance(); }

PurchaseManager* GameManager::getPurchaseManager() const { return PurchaseManager::getInstance(); }

void GameManager::initSession() {
    m_player->setSessionCount(m_player->getSessionCount() + 1);
    getQadeManager()->initQade();
    m_authManager->initSession();
    getPurchaseManager()->init();
    // GiftManager (and its poller) joins here once the friend gifts exist.
    engine::log("GameManager: friend-gift manager not part of this build");
    StatsManager::demographicData(StatsPriority(1));
}

void GameManager::onAuthSessionInit() {
    m_authManager->setSessionInit(true);
    m_authManager->updateCrashalyticsUserName();
    AdjustUtils::getInstance()->trackDevice();
    getQadeManager()->setQadeUserAuth();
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
