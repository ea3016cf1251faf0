#pragma once

namespace engine {
class Layer;
class Ref;
}  // namespace engine

class LayerIntro;
class SceneGame;

// The one entry to a level: builds the level's game scene, then shows the
// out-of-lives pop-up, the daily spin wheel (first try of level 11 on the
// map), nothing (level 1) or the level intro, and switches to the game scene
// when Play is pressed.
class GameIntroOutroUIUtils {
public:
    GameIntroOutroUIUtils() = delete;

    // False when no level start happens (beyond the last level, or no scene).
    static bool startNewGame(int level, bool retry, bool suggest);
    // Play's handler (and level 1's direct start): switches to nextScreen.
    static void displayNextScreen(engine::Ref* sender);
    static LayerIntro* getLayerIntro() { return m_intro; }
    static void removeLayerIntro() { m_intro = nullptr; }
    // The intro's frame was closed: back to the map.
    static void removeLevelIntro();
    // Removes the last out-of-lives pop-up from the running scene.
    static void removeOutroOverlay();
    // Lets go of the game scene built for an intro that will not be shown.
    static void releaseNextScreen();

    // Lets go of everything held here (a run's end, tests).
    static void reset();

    static LayerIntro* m_intro;
    // Retained while kept here.
    static SceneGame* nextScreen;
    // Retained while kept here.
    static engine::Layer* outOfLives;
    // A switch to a game scene is under way: Play presses are ignored.
    static bool levelOpened;
};
