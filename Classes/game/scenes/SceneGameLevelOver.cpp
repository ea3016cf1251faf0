// The end of a level: the result handed to the player and saved, the win's
// fade, overlay and fireworks, the result screens, and the ways a lost level
// continues.
#include <map>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerIntro.h"
#include "game/layers/LayerLoseOutro.h"
#include "game/layers/LayerLoseOverlay.h"
#include "game/layers/LayerWinOverlay.h"
#include "game/layers/LayerWonOutro.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/Player.h"
#include "game/objectives/Objective.h"
#include "game/scenes/LevelFrames.h"
#include "game/scenes/SceneGame.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/StatsManager.h"

namespace {

// Inclusive: level 10 still forces a stats sync in LevelOver, level 11 does not.
constexpr int kLastLevelWithForcedSend = 10;
// Just above the win's fade overlay at 150 and below the rockets at 200 and 201.
constexpr float kResultZ = 151.f;

// One firework's flight, in absolute positions within the container; burst is the particle file
// played at end.
struct Rocket {
    engine::Color3B colour;
    engine::Vec2 start, control1, control2, end;
    const char* burst;
};

// Expects components from 0 to 1, as a larger product would not fit a byte. The cast drops the
// fraction: 0.5 gives 127.5, stored as 127.
engine::Color3B toColour3B(const engine::Color4F& c) {
    return engine::Color3B(static_cast<uint8_t>(c.r * 255.f), static_cast<uint8_t>(c.g * 255.f),
                           static_cast<uint8_t>(c.b * 255.f));
}

// Any index other than 0 and 1 gets the third rocket, so none fails. Rocket 0's first control
// point lies on its start, so it sets off slowly: halfway through the curve it is at (362.5, 675),
// less than half of the 800 across.
Rocket rocket(int index) {
    switch (index) {
        case 0:
            return {toColour3B(Constants::blue),
                    {0, 0},
                    {0, 0},
                    {700, 1350},
                    {800, 1350},
                    "particle_systems/NewFireworksFX/FX_Firework_Blue.plist"};
        case 1:
            return {toColour3B(Constants::green),
                    {950, -80},
                    {1000, 0},
                    {400, 1650},
                    {300, 1600},
                    "particle_systems/NewFireworksFX/FX_Firework_Green.plist"};
        default:
            return {engine::Color3B(255, 83, 83),
                    {500, -80},
                    {400, 0},
                    {500, 1700},
                    {600, 1750},
                    "particle_systems/NewFireworksFX/FX_Firework_MultiColor.plist"};
    }
}

// BezierTo starts from wherever its node stands, so the node must be placed at r.start first. Each
// call builds a new action because one instance can drive only one node, and addRocket flies two.
engine::BezierTo* flight(const Rocket& r) {
    engine::BezierConfig config;
    config.controlPoint_1 = r.control1;
    config.controlPoint_2 = r.control2;
    config.endPosition = r.end;
    return engine::BezierTo::create(0.75f, config);
}

}  // namespace

// The outcome flags are set first, which is all a simulated play gets; then the result is saved
// and the screens are queued. The display steps read levelWon, so it must be set before they run.
void SceneGame::LevelOver(bool won) {
    if (!won && board) board->unscheduleHightlightTiles();
    SoundManager::pauseBackgroundMusic();
    settingsEnabled = false;
    premiumTapsEnabled = false;
    if (gameState) gameState->SetLevelWon(won);
    levelOver = true;
    levelWon = won;
    if (CoreLibrary::simulation) return;

    unscheduleUpdate();
    Player* p = GameManager::getInstance()->getPlayer();
    // A missing gameState, board or objective is reported as zeros or empty maps, so the player
    // still gets the result. This comes before persistData so that the save follows what the
    // player records here.
    p->onLevelOver(level, won, gameState ? gameState->GetMovesLeft() : 0, gameState ? gameState->GetScore() : 0,
                   board ? std::map<int32_t, int32_t>(board->createdPowerupCounts) : std::map<int32_t, int32_t>{},
                   board ? std::map<int32_t, int32_t>(board->triggeredPowerupCounts) : std::map<int32_t, int32_t>{},
                   objective ? objective->getLevelCompletionPercentage() : 0);
    if (hud) hud->setVisible(false);
    if (bottomBar) bottomBar->setVisible(false);
    for (engine::ui::Button* b : premiumSlotButtons)
        if (b) b->setVisible(false);
    p->persistData(false);
    if (CoreLibrary::currentLevel <= kLastLevelWithForcedSend) StatsManager::getInstance()->forceSyncStats(false);

    if (won) {
        fadeOverlay = engine::Sprite::create("bg/blackOverlay.png");
        fadeOverlay->setName("FadeOverlay");
        fadeOverlay->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
        fadeOverlay->setScale(4.f);
        fadeOverlay->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        fadeOverlay->setOpacity(0);
        fadeOverlay->setGlobalZOrder(150);
        if (container) container->addChild(fadeOverlay);
        fadeOverlay->runAction(engine::FadeIn::create(0.35f));
        // Counted from the win: overlay and objective cleanup at 0.2 s, then the fireworks, the
        // fade-out at 2.7 s and the result screen at 3.0 s.
        runAction(engine::Sequence::create(
            engine::DelayTime::create(0.2f), engine::CallFunc::create([this]() { displayResultOverlay(this); }),
            engine::CallFunc::create([this]() {
                if (objectivePanel) objectivePanel->setVisible(false);
                if (objective) objective->levelFinishCleanup();
            }),
            engine::DelayTime::create(0.f), engine::CallFunc::create([this]() { displayFireworks(this); }),
            engine::DelayTime::create(2.5f), engine::CallFunc::create([this]() {
                // Takes 0.35 s while the next step waits 0.3 s, so the result screen opens during
                // the last 0.05 s of the fade.
                if (fadeOverlay) fadeOverlay->runAction(engine::FadeOut::create(0.35f));
            }),
            engine::DelayTime::create(0.3f), engine::CallFunc::create([this]() {
                // A win on level 1 shows no result screen and goes straight on to level two.
                if (CoreLibrary::currentLevel == 1) {
                    // Out of this action's own step: the scene's actions and
                    // children are rebuilt.
                    scheduleOnce([this](float) { continueToLevelTwo(); }, 0.f, "SceneGame.levelTwo");
                } else {
                    displayResultScreen(this);
                }
            }),
            nullptr));
    } else {
        runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                           engine::CallFunc::create([this]() { displayResultScreen(this); }), nullptr));
    }
    // Takes effect at once for both outcomes, since runAction above only queues its steps.
    if (board) board->setVisible(false);
    if (objectivePanel) objectivePanel->setVisible(false);
}

// The node argument is unused: the overlay is added to this scene. levelWon picks the layer, and
// LevelOver calls this only after a win.
void SceneGame::displayResultOverlay(engine::Node*) {
    SoundManager::playEffects(EFFECT_INTERMISSION_SCREEN);
    engine::Layer* overlay = levelWon ? static_cast<engine::Layer*>(LayerWinOverlay::create())
                                      : static_cast<engine::Layer*>(LayerLoseOverlay::create());
    if (!overlay) return;
    resultOverlay = overlay;
    overlay->init();
    UIUtils::addSlidingChild(this, overlay, true, engine::Vec2(0, 0));
}

// Flies a streak and a glow as separate nodes along the same curve, so trail and head stay
// together. Returns null without a container, and also when the streak could not be made, though
// the glow still flies then.
engine::Node* SceneGame::addRocket(int index) {
    const Rocket r = rocket(index);
    if (!container) return nullptr;
    engine::MotionStreak* streak =
        engine::MotionStreak::create(0.5f, 3.f, 20.f, r.colour, "streaks/movesConvert/white_glow.png");
    if (streak) {
        streak->setName("FireworkStreak");
        streak->setPosition(r.start);
        streak->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
        streak->setGlobalZOrder(200);
        streak->setCascadeColorEnabled(true);
        container->addChild(streak);
        // Copied for the lambda, which runs after the 0.75 s flight, when r no longer exists.
        const std::string burstFile = r.burst;
        const engine::Vec2 end = r.end;
        engine::Node* holder = container;
        streak->runAction(
            engine::Sequence::create(flight(r), engine::CallFunc::create([holder, burstFile, end]() {
                                         engine::ParticleSystem* burst = engine::ParticleSystem::create(burstFile);
                                         if (!burst) return;
                                         burst->setName("FireworkBurst");
                                         burst->setPosition(end);
                                         burst->setPositionType(engine::ParticleSystem::PositionType::FREE);
                                         burst->setGlobalZOrder(201);
                                         // Added to the container, not the streak, so that end
                                         // means the same point for the burst as for the flight.
                                         holder->addChild(burst);
                                     }),
                                     nullptr));
    }
    engine::Sprite* glow = engine::Sprite::create("streaks/movesConvert/leading_white_glow1.png");
    glow->setPosition(r.start);
    glow->setGlobalZOrder(201);
    glow->setScale(1.5f);
    container->addChild(glow);
    glow->runAction(engine::Sequence::create(flight(r), engine::RemoveSelf::create(), nullptr));
    return streak;
}

// target only carries the timing; the rockets go into container. They launch at 0, 0.3 and 0.6 s,
// so the last bursts at 1.35 s, inside the 2.5 s LevelOver waits before fading out.
void SceneGame::displayFireworks(engine::Node* target) {
    if (!target) return;
    target->runAction(
        engine::Sequence::create(engine::CallFunc::create([this]() { addRocket(0); }), engine::DelayTime::create(0.3f),
                                 engine::CallFunc::create([this]() { addRocket(1); }), engine::DelayTime::create(0.3f),
                                 engine::CallFunc::create([this]() { addRocket(2); }), nullptr));
}

void SceneGame::displayResultScreen(engine::Node*) {
    SoundManager::playEffects(EFFECT_INTERMISSION_SCREEN);
    ChangeResultWidget(levelWon ? winFactory : loseFactory);
    // ChangeResultWidget hands its widget back through lastWidget, which is null when the factory
    // is empty or yields nothing.
    resultScreen = lastWidget;
    if (resultScreen) resultScreen->setGlobalZOrder(kResultZ);
    Utilities::backButtonEnable();
}

void SceneGame::ChangeResultWidget(const WidgetFactory& factory) {
    if (!factory) {
        lastWidget = nullptr;
        return;
    }
    lastWidget = factory(gameState);
    if (!lastWidget) return;
    lastWidget->init();
    UIUtils::addSlidingChild(this, lastWidget, true, engine::Vec2(0, 0));
}

// After a win the won screen has first claim on the data, then an open intro, then the lost
// screen. With none of them present the data is dropped.
void SceneGame::showLevelLeaderboardData(const std::string& body, const std::string& customData) {
    // Checks that the screen is still in this scene before the casts below read it, as
    // resultScreen may outlast its place there.
    engine::Layer* result = LevelFrames::isChildOf(this, resultScreen) ? resultScreen : nullptr;
    LayerIntro* intro = LevelFrames::openIntro(this);
    if (levelWon) {
        if (auto* won = dynamic_cast<LayerWonOutro*>(result)) return won->showLeaderboardData(body, customData);
    }
    if (intro != nullptr) return intro->showLeaderboardData(body, customData);
    if (auto* lost = dynamic_cast<LayerLoseOutro*>(result)) lost->showLeaderboardData(body, customData);
}

// Only hides the overlay: it stays a child of the scene and resultOverlay keeps pointing at it.
void SceneGame::removeResultOverlay() {
    if (resultOverlay) resultOverlay->setVisible(false);
}

// Takes back what LevelOver did for a loss: board, HUD, bar and premium buttons return, levelOver
// is cleared and the paused music resumes if the player has sound on.
void SceneGame::resumeLostLevel() {
    if (board) {
        // The lost outcome is taken back: bought moves play on.
        if (board->levelOutcome < 0) board->levelOutcome = 0;
        // The turn that lost the level never handed the board back, and its
        // detonated tiles are gone: the next turn must not read them.
        board->detonatedTiles.clear();
        if (board->turnInProgress) board->toggleGamePlay(true);
        // Nor did it look for the board's moves: the hint's list is refreshed
        // (and an unwinnable board reshuffled) as a turn's end would.
        board->getMovesAvailable();
        board->setEnableTouchListener(true);
    }
    if (hud) hud->setVisible(true);
    if (bottomBar) bottomBar->setVisible(true);
    for (engine::ui::Button* b : premiumSlotButtons)
        if (b) b->setVisible(true);
    enableGameGridAndBottomButtons();
    levelOver = false;
    Player* p = GameManager::getInstance()->getPlayer();
    if (p && p->getSoundOn()) SoundManager::resumeBackgroundMusic();
}

void SceneGame::removeOutroOverlay() {
    if (board) board->setEnableTouchListener(true);
    // Sets the count rather than adding to it, and does so before resumeLostLevel reopens play, so
    // the level continues with exactly 5 moves.
    if (gameState) gameState->SetMoves(5);
    if (fadeOverlay) {
        fadeOverlay->removeFromParent();
        fadeOverlay = nullptr;
    }
    resumeLostLevel();
}
