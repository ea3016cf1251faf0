#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"

void Utilities::setMapIndexForSceneMap() {
    Player* player = GameManager::getInstance()->getPlayer();
    int level = player->getCurrentLevel();
    // A won current level below the last one moves the player on first.
    if (player->getLevelSuccessCount(level) != 0 && level < CoreLibrary::maxLevels) {
        ++level;
        player->setCurrentLevel(level);
    }
    setMapIndexForLevel(level);
}

int Utilities::currentMasterSwirletMapId() {
    return masterSwirletMapIdForLevel(GameManager::getInstance()->getPlayer()->getCurrentLevel());
}
