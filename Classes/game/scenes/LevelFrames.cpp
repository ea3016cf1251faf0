/*
 * Finds a frame by comparing addresses with the scene's direct children, so the pointer being
 * tested is never dereferenced. A frame nested deeper, or a null argument, counts as not found.
 */
#include "game/scenes/LevelFrames.h"

#include "engine/scene/Scene.h"
#include "game/layers/LayerIntro.h"
#include "game/utils/GameIntroOutroUIUtils.h"

namespace LevelFrames {

bool isChildOf(const engine::Scene* scene, const engine::Node* node) {
    if (scene == nullptr || node == nullptr) return false;
    for (const engine::Node* child : scene->getChildren())
        if (child == node) return true;
    return false;
}

LayerIntro* openIntro(const engine::Scene* scene) {
    LayerIntro* intro = GameIntroOutroUIUtils::getLayerIntro();
    return isChildOf(scene, intro) ? intro : nullptr;
}

}  // namespace LevelFrames
