#pragma once

namespace engine {
class Layer;
}

// The store pop-ups' call-outs to the social screens: each answers the
// built layer carrying the name and tag its callers rely on.
namespace StorePopupNeighbours {
extern const char* const kFriendSelector;  // "LayerMultiFriendSelector"
// LayerMultiFriendSelector in its life-request mode, tag 1.
engine::Layer* createFriendSelectorForLives();
}  // namespace StorePopupNeighbours
