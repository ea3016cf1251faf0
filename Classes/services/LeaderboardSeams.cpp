/*
 * Finds the screen that should draw a board by testing the running scene and its nodes with
 * dynamic_cast, so callers need no pointer to it. The global board goes straight to the map scene,
 * while a level's board goes to the first fitting frame in the node tree. When nothing fits, the
 * call has no effect.
 */
#include "services/LeaderboardSeams.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/layers/LayerIntro.h"
#include "game/layers/LayerLoseOutro.h"
#include "game/layers/LayerWonOutro.h"
#include "game/scenes/SceneMap.h"

namespace LeaderboardSeams {
namespace {

// The first level intro or result screen under the node, depth first.
bool handToFrame(engine::Node* node, const std::string& body, const std::string& customData) {
    // A match ends the search: the frame's own children are not visited, and a second open frame
    // gets nothing.
    if (auto* intro = dynamic_cast<LayerIntro*>(node)) {
        intro->showLeaderboardData(body, customData);
        return true;
    }
    if (auto* won = dynamic_cast<LayerWonOutro*>(node)) {
        won->showLeaderboardData(body, customData);
        return true;
    }
    if (auto* lost = dynamic_cast<LayerLoseOutro*>(node)) {
        lost->showLeaderboardData(body, customData);
        return true;
    }
    // A hit at any depth returns true through all callers, which stops the remaining siblings from
    // being searched.
    for (engine::Node* child : node->getChildren())
        if (handToFrame(child, body, customData)) return true;
    return false;
}

}  // namespace

void showGlobalLeaderBoard() {
    if (auto* map = dynamic_cast<SceneMap*>(engine::Director::getInstance()->getRunningScene()))
        map->showGlobalLeaderBoard();
}

void showLevelLeaderboardData(const std::string& body, const std::string& customData) {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) handToFrame(scene, body, customData);
}

}  // namespace LeaderboardSeams
