/*
 * Builds and tears down the root singleton with the player and the service managers, and spaces
 * out cloud saves. The player is created before the managers. blobSynced stamps the time
 * canSyncBlob measures from, so a caller asks the one before a save and reports to the other after
 * it.
 */
#include "game/core/GameManager.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "game/economy/PurchaseManager.h"
#include "game/model/Player.h"
#include "game/core/GiftManager.h"
#include "game/core/NeighborManager.h"
#include "game/core/ContactsManager.h"
#include "services/AuthManager.h"
#include "services/ConnectionTestManager.h"
#include "services/QadeManager.h"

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
    // From here on getInstance would build a new manager, so the teardown calls below must not ask
    // for it.
    sGameManager = nullptr;
    PurchaseManager::destroyInstance();
    QadeManager::destroyInstance();
    AuthManager::destroyInstance();
    ConnectionTestManager::destroyInstance();
    Player::destroyInstance();
    NeighborManager::destroyInstance();
    ContactsManager::destroyInstance();
    GiftManager::destroyInstance();
}

GameManager::GameManager() {
    // Set before the player exists: a save during its restore may ask us.
    sGameManager = this;
    m_player = Player::initPlayer();
    // ---- start-up and app lifecycle: the managers, in this order ----
    m_neighborManager = NeighborManager::InitList();
    m_authManager = AuthManager::getInstance();
    m_qadeManager = QadeManager::getInstance();
    m_purchaseManager = PurchaseManager::getInstance();
    m_connectionTestManager = ConnectionTestManager::getInstance();
    m_sessionStartTime = -1;
}

AuthManager* GameManager::getAuthManager() const {
    // The stored pointer only tells whether the constructor has got this far; the object returned
    // is the singleton's current one. While Player::initPlayer runs the answer is still null.
    return m_authManager != nullptr ? AuthManager::getInstance() : nullptr;
}

QadeManager* GameManager::getQadeManager() const {
    return m_qadeManager != nullptr ? QadeManager::getInstance() : nullptr;
}

PurchaseManager* GameManager::getPurchaseManager() const {
    return m_purchaseManager != nullptr ? PurchaseManager::getInstance() : nullptr;
}

void GameManager::setSessionStartTime() {
    m_sessionStartTime = static_cast<int>(engine::Clock::wallSeconds());
}

bool GameManager::canSyncBlob() const {
    // The absolute value lets a clock that was set back count as elapsed time: one hour back gives
    // 60 minutes and allows a save. Exactly 15 minutes is enough.
    double minutes = std::fabs(engine::Clock::wallSeconds() - m_lastBlobSyncSeconds) / 60.0;
    return minutes >= kCloudSaveSpacingMinutes;
}

void GameManager::blobSynced() {
    m_lastBlobSyncSeconds = engine::Clock::wallSeconds();
}
