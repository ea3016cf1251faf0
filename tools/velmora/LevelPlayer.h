#pragma once

#include "engine/director/Director.h"

class SceneGame;

// What the play and map modes share: the virtual clock pumped frame by frame,
// the level intro's Play pressed, a level played in its game scene through
// the board's input with random legal moves, and the result screens' ways on.
// Each step prints what it shows.
namespace LevelPlayer {

// Seconds on the virtual clock.
double now();
// Runs the engine for `seconds` of frames.
void pump(double seconds);
// Runs frames until done() holds or `limit` seconds passed; answers done().
template <typename Pred>
bool pumpUntil(Pred done, double limit) {
    constexpr double kFrame = 1.0 / 60.0;
    engine::Director* director = engine::Director::getInstance();
    for (double t = 0; t < limit; t += kFrame) {
        if (done()) return true;
        director->mainLoop(kFrame);
    }
    return done();
}

// The panels the intro and result screens lay their buttons on, at the
// sheets' sizes, so a button is pressed where it is drawn.
void addPanelFrames();

// The daily wheel the level start (or the map) opened, as a player takes it:
// "Stop" tapped, then "Claim" once the wheel rests; each step printed.
// Answers false when a wheel shows but cannot be taken to its end.
bool followDailyWheel();

// The intro the level start opened (printed), with Play (or Retry) pressed;
// the power-up tutorial over it (level 10's first try) is first closed with
// its "Continue";
// then the game scene it switches to, once it runs. Level 1 has no intro.
// Null when no intro or no game scene came.
SceneGame* pressIntroPlay(int level);

// Plays the running game scene with random legal moves until it ends.
// Answers 0 when it was played to its end, 1 when it stalled.
int playScene(SceneGame* scene, int maxMoves);

// The won screen over the scene, printed; with `takeRoad`, its " Next "
// pressed (and a power-up unlocked pop-up claimed) until the map runs.
// Answers whether the map was reached (or the screen shown, without the road).
bool nextFromWonScreen(SceneGame* scene, bool takeRoad);

// The lost screen over the scene, printed; with `takeRoad`, closed (and the
// lose tip) and the level's intro Retry pressed. Answers the retry's game
// scene, or null.
SceneGame* retryFromLostScreen(SceneGame* scene, int level, bool takeRoad);

}  // namespace LevelPlayer

