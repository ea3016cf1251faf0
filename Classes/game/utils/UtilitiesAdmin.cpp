// Utilities: the admin scene's helpers and the back-key switch.
#include "game/utils/Utilities.h"

#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"

namespace {

// Both ends are inclusive: the loops below visit ids 1 to 7, so an item with an id outside this
// range is neither granted nor removed by them.
constexpr int kFirstItemId = 1;
constexpr int kLastItemId = 7;

// Fetched anew on each call and possibly null, which is why the helpers below test it before use.
Player* player() { return GameManager::getInstance()->getPlayer(); }

}  // namespace

void Utilities::backButtonDisable() { CoreLibrary::isBackButtonDisabled = true; }

void Utilities::backButtonEnable() { CoreLibrary::isBackButtonDisabled = false; }

// Going down clears the records above the target before the level is set. From level 8 to level 5,
// levels 6, 7 and 8 are reset and 5 keeps its record. Going up resets nothing.
void Utilities::adminSetLevel(int level) {
    Player* p = player();
    if (p == nullptr) return;
    // A level the player refuses would otherwise cost the records of every
    // level above it and leave the current level where it was.
    if (level < 1 || (CoreLibrary::maxLevels > 0 && level > CoreLibrary::maxLevels)) return;
    int current = p->getCurrentLevel();
    if (level < current) {
        for (int later = level + 1; later <= current; ++later) p->resetLevelData(later);
    }
    p->setCurrentLevelForce(level);
}

// Zero and negative amounts are ignored, so this can only add.
void Utilities::addXToAllPowerup(int x) {
    Player* p = player();
    if (p == nullptr || x <= 0) return;
    for (int id = kFirstItemId; id <= kLastItemId; ++id) p->addItem(id, x);
}

// Empties each item by removing exactly the count the player holds at that moment.
void Utilities::removeAllPowerups() {
    Player* p = player();
    if (p == nullptr) return;
    for (int id = kFirstItemId; id <= kLastItemId; ++id) p->removeItem(id, p->getItemCount(id));
}

void Utilities::adminAddLife() {
    if (Player* p = player()) p->addLife(1);
}

void Utilities::adminDeductLife() {
    if (Player* p = player()) p->deductLife(1);
}

void Utilities::adminAddCoins(int n) {
    if (Player* p = player()) p->addCoins(n, false);
}

void Utilities::adminRemoveAllCoins() {
    if (Player* p = player()) p->setCoins(0, false);
}

void Utilities::lockAllLevels() {
    if (Player* p = player()) p->resetLevel();
}

void Utilities::unlock10Levels() {
    if (Player* p = player()) p->unlock10Levels();
}

void Utilities::unlockAllLevels() {
    if (Player* p = player()) p->unlockAllLevels();
}
