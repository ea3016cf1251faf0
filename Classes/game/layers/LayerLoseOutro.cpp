/*
 * Shows the result of a lost level and routes the player onward. create stores the game state and
 * init builds the screen from it, so init has to come second. From there "+5 Moves" leads to the
 * scene's move purchase, while the frame's close button leads to mapButton, which either shows the
 * lose tip or starts the level again. Both handlers pass takePress before they act and put their
 * follow-up into closeThen, so it belongs to the closing of this screen.
 */
#include "game/layers/LayerLoseOutro.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/core/CoreLibrary.h"
#include "game/core/DynamicTuningTableManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/SoundManager.h"
#include "game/layers/IntroOutroPieces.h"
#include "game/layers/LayerBigIntroOutroFrame.h"
#include "game/layers/LayerLevelLoseTip.h"
#include "game/layers/LayerStarsBig.h"
#include "game/model/Player.h"
#include "game/scenes/SceneGame.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/UIUtils.h"

namespace {
Player* player() { return GameManager::getInstance()->getPlayer(); }
}  // namespace

LayerLoseOutro* LayerLoseOutro::create(GameState* state) {
    LayerLoseOutro* screen = PopupLayer::create<LayerLoseOutro>();
    screen->state = state;
    return screen;
}

bool LayerLoseOutro::init() {
    if (!PopupLayer::init()) return false;
    container = addContainer();
    // Subtracted from the heights of the mascot, the two text lines and the button, so they move
    // down together and keep their spacing.
    const float d = IntroOutroPieces::leaderboardShift();

    frame = LayerBigIntroOutroFrame::create();
    frame->init();
    container->addChild(frame);
    if (engine::ui::Button* close = frame->getCloseButton())
        close->addClickEventListener([this](engine::Ref* sender) { mapButton(sender); });

    engine::Sprite* on = frame->getFramePicture();
    // The picture is the parent of the stars, so they take its content size. The lost screen asks
    // for 0 visible stars whatever the score is.
    LayerStarsBig* stars = LayerStarsBig::create(state);
    stars->init();
    stars->setContentSize(on->getContentSize());
    on->addChild(stars, 12);
    stars->setVisibleStars(0);

    engine::SkeletonAnimation* mascot = engine::SkeletonAnimation::createWithJsonFile(
        "Animations/Mirel_Out_of_Moves/Mirel_OutOfMoves.json", "Animations/Mirel_Out_of_Moves/Mirel_OutOfMoves.atlas",
        0.5f);
    if (mascot != nullptr) {
        mascot->setAnimation(0, "animation4", true);
        mascot->setTimeScale(1.f);
        mascot->setScale(3.5f);
        IntroOutroPieces::place(mascot, on, engine::Vec2(0.52f, 0.52f - d), 12);
    }
    SoundManager::playEffects(EFFECT_LEVEL_LOST);

    IntroOutroPieces::place(IntroOutroPieces::label("So close!", 100, engine::Color3B(220, 198, 146)), on,
                            engine::Vec2(0.5f, 0.46f - d), 12);
    // Without a state the label is still placed, with an empty text.
    const std::string score = state != nullptr ? "Score: " + std::to_string(state->GetScore()) : "";
    IntroOutroPieces::place(IntroOutroPieces::label(score, 75, engine::Color3B(93, 188, 210)), on,
                            engine::Vec2(0.5f, 0.42f - d), 12);

    movesButton = UIUtils::generateButton(ButtonConfig("+5 Moves", 70, 1, 100));
    movesButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    movesButton->setActionTag(kMainActionTag);
    movesButton->addClickEventListener([this](engine::Ref*) { getExtraMoves(); });
    IntroOutroPieces::place(movesButton, on, engine::Vec2(0.5f, 0.34f - d), 12);

    if (LayerBigIntroOutroFrame::leaderboardFetchOn()) {
        engine::Label* top = IntroOutroPieces::label("Top Friends", 80);
        top->enableOutline(engine::Color4B(169, 93, 36, 180), 5);
        IntroOutroPieces::place(top, on, engine::Vec2(0.5f, 0.255f), 2);
    }
    return true;
}

void LayerLoseOutro::onEnter() {
    PopupLayer::onEnter();
    player()->persistData(false);
    scheduleUpdate();
}

void LayerLoseOutro::onExit() { PopupLayer::onExit(); }

// Back is handed to the frame's own closing and does not call mapButton directly.
void LayerLoseOutro::onBackPressed() {
    if (frame != nullptr) frame->closeOverlay();
}

void LayerLoseOutro::showLeaderboardData(std::string data, std::string extra) {
    if (frame != nullptr) frame->showLeaderboardData(std::move(data), std::move(extra));
}

// The sound comes before takePress, so a press that is refused is still heard. The callback looks
// up the running scene when it runs and does nothing if that is not a SceneGame.
void LayerLoseOutro::getExtraMoves() {
    SoundManager::playEffects(EFFECT_ASK_MOVES);
    if (!takePress()) return;
    declined_ = false;
    closeThen([]() {
        if (auto* game = dynamic_cast<SceneGame*>(engine::Director::getInstance()->getRunningScene()))
            game->purchaseMoveOverlay();
    });
}

// The fail count has to equal the threshold, not just reach it: with a threshold of 3, the third
// failure offers the tip and the second and fourth do not. A level that was ever won, a level
// whose tip was the last one shown, or a player without a life gets none.
bool LayerLoseOutro::tipOffered() {
    const int level = CoreLibrary::currentLevel;
    const PlayerLevelData data = player()->getLevelData(level);
    return data.failCount == DynamicTuningTableManager::failCountForTip && data.succCount == 0 &&
           DynamicTuningTableManager::lastTipShownLevel != level && player()->hasLife();
}

void LayerLoseOutro::mapButton(engine::Ref*) {
    if (!takePress()) return;
    declined_ = false;
    GameIntroOutroUIUtils::levelOpened = false;
    if (tipOffered()) {
        // Recorded before the tip is shown, so tipOffered is false for this level until a tip for
        // another level replaces the number.
        DynamicTuningTableManager::lastTipShownLevel = CoreLibrary::currentLevel;
        // The closing screen is the node the tip slides in from, so the callback holds a reference
        // to it until it has run.
        engine::RefPtr<LayerLoseOutro> self(this);
        closeThen([self]() {
            LayerLevelLoseTip* tip = LayerLevelLoseTip::create();
            // init fails when there is no item to suggest; the level then starts as if no tip had
            // been due, so the player is not left without a screen.
            if (!tip->init(DynamicTuningTableManager::getItemToSuggestForTip())) {
                GameIntroOutroUIUtils::startNewGame(CoreLibrary::currentLevel, true, false);
                return;
            }
            UIUtils::addSlidingChild(self.get(), tip, true, engine::Vec2::ZERO);
        });
        return;
    }
    // No tip is shown on this path, so an item suggested earlier is cleared before the level
    // starts.
    DynamicTuningTableManager::suggestedItemId = -1;
    closeThen([]() { GameIntroOutroUIUtils::startNewGame(CoreLibrary::currentLevel, true, false); });
}
