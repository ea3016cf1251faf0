/*
 * Passes scene and fade time to SceneHandOver::replace, leaving its record argument at the
 * default.
 */
#include "game/scenes/SceneSwitch.h"

#include "game/scenes/SceneHandOver.h"

namespace SceneSwitch {

void replaceWithBlackFade(engine::Scene* next, float seconds) { SceneHandOver::replace(next, seconds); }

}  // namespace SceneSwitch
