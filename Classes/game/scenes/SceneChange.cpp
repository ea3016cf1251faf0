/*
 * Fades to the given scene through SceneHandOver, or runs it directly when it is the first; null
 * is ignored.
 */
#include "game/scenes/SceneChange.h"

#include "engine/director/Director.h"
#include "game/scenes/SceneHandOver.h"

namespace SceneChange {

void fadeTo(engine::Scene* next) {
    if (!next) return;
    if (!engine::Director::getInstance()->getRunningScene()) {
        SceneHandOver::runFirst(next);
        return;
    }
    SceneHandOver::replace(next, kFadeSeconds);
}

}  // namespace SceneChange
