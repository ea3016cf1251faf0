// Utilities: leaving the game and starting it over.
#include "engine/director/Director.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/scenes/SceneHandOver.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneStart.h"
#include "game/utils/Utilities.h"

// The background handler runs first, while the director has not yet been told to end.
void Utilities::ExitGame() {
    GameManager::getInstance()->onAppEnteringBackground(true);
    engine::Director::getInstance()->end();
}

void Utilities::ResetGame() {
    // The player is reset before the title scene is built, so anything the build reads from the
    // player is already in its reset state.
    GameManager::getInstance()->getPlayer()->resetData();
    SceneMap::resetStaticPointer();
    SceneStart* title = SceneStart::build();
    Constants::_previousScene = nullptr;
    SceneHandOver::replace(title, 0.5f, SceneHandOver::Record::CurrentOnly);
}
