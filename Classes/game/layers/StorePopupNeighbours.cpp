/*
 * Builds the friend selector in its buy-lives mode and hands it back initialised, named and
 * tagged, ready to be added.
 */
#include "game/layers/StorePopupNeighbours.h"

#include "game/social/LayerMultiFriendSelector.h"

namespace StorePopupNeighbours {

const char* const kFriendSelector = "LayerMultiFriendSelector";

engine::Layer* createFriendSelectorForLives() {
    LayerMultiFriendSelector* picker = LayerMultiFriendSelector::create(MFS_BUY_LIVES);
    picker->init();
    picker->setName(kFriendSelector);
    picker->setTag(1);
    return picker;
}

}  // namespace StorePopupNeighbours
