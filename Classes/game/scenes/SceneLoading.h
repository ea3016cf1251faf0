#pragma once

#include <functional>

#include "engine/scene/Scene.h"

class Player;

namespace engine {
class Node;
namespace ui {
class EditBox;
}
}  // namespace engine

// The first scene of every cold start, and where the game falls back to when
// a level cannot be built: a blue splash with the maker's logo while it
// decides where the player goes (the account-blocked scene, straight into a
// level, the map, or the title scene). It requests exactly one destination.
// Built directly by its creators (no create(), no init()).
class SceneLoading : public engine::Scene {
public:
    // Constructs it (demo mode 2, every flag clear) and hands it to the
    // autorelease pool, as every scene is; init() is not run.
    static SceneLoading* build();

    // Never run by the creators: engine init, then the loading preloads.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Loads the level list once.
    void update(float dt) override;

    // 0 for a new player (whose first run is recorded), else 1.
    int getDemoMode(Player* player);
    static bool isWithinDemoTime() { return true; }
    bool StartNewGame(int level);
    void goToSceneMap();
    void goToSceneStart();
    void goToSceneCoppa();

    int demoMode() const { return m_demoMode; }
    bool isNewPlayer() const { return m_newPlayer; }
    bool isLapsedRewardLevel() const { return m_lapsedRewardLevel; }
    bool isLapsedRewardMap() const { return m_lapsedRewardMap; }

    static constexpr double kLapsedSeconds = 172800;      // 2 days
    static constexpr double kLongLapsedSeconds = 518400;  // 6 days

protected:
    SceneLoading();

private:
    void loadLevelsOnce();
    void runAfter(float seconds, std::function<void()> step);
    void titleStep();
    void mapStep();
    void coppaStep();
    void levelStartStep(int level);

    int m_demoMode = 2;
    // The contact-page step that would fill it is not built: it would put a
    // typed e-mail address into analytics.
    engine::ui::EditBox* m_emailBox = nullptr;
    bool m_newPlayer = false;
    bool m_levelsLoaded = false;
    bool m_titleRequested = false;
    bool m_accountBlocked = false;
    bool m_gameRequested = false;
    bool m_lapsedRewardLevel = false;
    bool m_lapsedRewardMap = false;
    engine::Node* m_container = nullptr;
};
