#include "game/layers/StorePopupNeighbours.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"

namespace StorePopupNeighbours {

const char* const kFriendSelector = "LayerMultiFriendSelector";

engine::Layer* createFriendSelectorForLives() {
    engine::log("StorePopupNeighbours: %s::create (life requests; not built yet: a bare layer)", kFriendSelector);
    engine::Layer* layer = engine::Layer::create();
    layer->setName(kFriendSelector);
    layer->setTag(1);
    return layer;
}

}  // namespace StorePopupNeighbours
