/*
 * Builds the screen shown after a won level, hands out items on a first win, and leads on to a
 * replay, an unlocked-item popup or the map. The stars start hidden and are revealed by the first
 * update that has a state. Replay and next both ask takePress before acting, and both leave
 * through leaveThen, which slides the frame out, waits a second and then runs the next step.
 */
#include "game/layers/LayerWonOutro.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/ItemManager.h"
#include "game/core/SoundManager.h"
#include "game/layers/IntroOutroPieces.h"
#include "game/scenes/SceneChange.h"
#include "game/layers/LayerBigIntroOutroFrame.h"
#include "game/layers/LayerPowerupUnlocked.h"
#include "game/layers/LayerStarsBig.h"
#include "game/model/Player.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"

namespace {

Player* player() { return GameManager::getInstance()->getPlayer(); }

// Items given for the first win of a level, up to three ids each; 0 marks an unused slot.
struct FirstWinGrant {
    int level;
    int items[3];
};
const FirstWinGrant kGrants[] = {
    {9, {1, 2, 4}}, {11, {6, 0, 0}}, {17, {3, 0, 0}}, {21, {5, 0, 0}}, {25, {7, 0, 0}},
};
constexpr int kGrantQuantity = 3;

}  // namespace

LayerWonOutro* LayerWonOutro::create(GameState* state) {
    LayerWonOutro* screen = PopupLayer::create<LayerWonOutro>();
    screen->state = state;
    return screen;
}

// Checks the highest target first, so the targets must rise from 1 to 3. Reaching a target exactly
// is enough: with 100, 200 and 300, a score of 200 gives 2 stars and 99 gives none.
int LayerWonOutro::starsFor(int score, int target1, int target2, int target3) {
    if (score >= target3) return 3;
    if (score >= target2) return 2;
    if (score >= target1) return 1;
    return 0;
}

// Names the item to announce in a popup, or 0 for none. Levels 11, 17 and 25 repeat the ids in
// kGrants and must be kept in line with it; levels 9 and 21 grant items without a popup.
int LayerWonOutro::unlockedItemFor(int level) {
    switch (level) {
        case 11: return 6;
        case 17: return 3;
        case 25: return 7;
        default: return 0;
    }
}

// Adds three of each listed item and does not check for repeats itself, so the caller must make
// sure this is the first win.
void LayerWonOutro::grantFreeUnlockedPowerup() {
    for (const FirstWinGrant& grant : kGrants) {
        if (grant.level != CoreLibrary::currentLevel) continue;
        for (int item : grant.items)
            if (item != 0) player()->addItem(item, kGrantQuantity);
    }
}

bool LayerWonOutro::init() {
    if (!PopupLayer::init()) return false;
    container = addContainer();
    const float d = IntroOutroPieces::leaderboardShift();
    const int level = CoreLibrary::currentLevel;

    frame = LayerBigIntroOutroFrame::create();
    frame->init();
    container->addChild(frame);
    if (engine::ui::Button* close = frame->getCloseButton())
        close->addClickEventListener([this](engine::Ref* sender) { exitButton(sender); });

    // A count of 1 means the win just played is the first, so it must already be recorded when
    // init runs. A later win of the same level gives nothing.
    if (player()->getLevelSuccessCount(level) == 1) grantFreeUnlockedPowerup();

    engine::Sprite* on = frame->getFramePicture();
    stars = LayerStarsBig::create(state);
    stars->init();
    stars->setContentSize(on->getContentSize());
    on->addChild(stars, 12);
    stars->setVisibleStars(0);

    engine::Sprite* mascot = engine::Sprite::create(level <= 5 ? "mirel/Mirel_School.png" : "mirel/Mirel_DreamWorld.png");
    mascot->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Taking the same d off each height here and below moves mascot, texts and buttons together,
    // so their spacing holds.
    if (level <= 5) {
        mascot->setScale(2.f);
        IntroOutroPieces::place(mascot, on, engine::Vec2(0.5f, 0.62f - d), 12);
    } else {
        IntroOutroPieces::place(mascot, on, engine::Vec2(0.47f, 0.58f - d), 12);
    }
    IntroOutroPieces::place(IntroOutroPieces::label("Level Complete!", 100, engine::Color3B(220, 198, 146)), on,
                            engine::Vec2(0.5f, 0.49f - d), 12);
    // Without a state the line is left empty instead of showing a score.
    const std::string score = state != nullptr ? "Score: " + std::to_string(state->GetScore()) : "";
    IntroOutroPieces::place(IntroOutroPieces::label(score, 75, engine::Color3B(93, 188, 210)), on,
                            engine::Vec2(0.5f, 0.44f - d), 12);

    replayButton = UIUtils::generateButton(ButtonConfig("Replay", 90, 1, 100));
    replayButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    replayButton->setActionTag(1);
    replayButton->addClickEventListener([this](engine::Ref*) { RetryLevel(); });
    IntroOutroPieces::place(replayButton, on, engine::Vec2(0.32f, 0.34f - d), 12);

    nextButtonNode = UIUtils::generateButton(ButtonConfig(" Next ", 90, 0, 100));
    nextButtonNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    nextButtonNode->setActionTag(kMainActionTag);
    UIUtils::addBounceToObject(nextButtonNode, true);
    nextButtonNode->addClickEventListener([this](engine::Ref*) { nextButton(); });
    IntroOutroPieces::place(nextButtonNode, on, engine::Vec2(0.68f, 0.34f - d), 12);
    return true;
}

void LayerWonOutro::onEnter() {
    PopupLayer::onEnter();
    scheduleUpdate();
}

void LayerWonOutro::onExit() { PopupLayer::onExit(); }

// Works once. While state is null the flag stays unset, so the reveal is tried again on the next
// frame.
void LayerWonOutro::update(float) {
    if (starsShown || state == nullptr) return;
    starsShown = true;
    stars->setVisibleStars(
        starsFor(state->GetScore(), CoreLibrary::Target1Star, CoreLibrary::Target2Star, CoreLibrary::Target3Star));
}

void LayerWonOutro::onBackPressed() {
    if (frame != nullptr) frame->closeOverlay();
}

void LayerWonOutro::showLeaderboardData(std::string data, std::string extra) {
    if (frame != nullptr) frame->showLeaderboardData(std::move(data), std::move(extra));
}

// The reference keeps the frame alive until it has been told to slide out. The runner must stay on
// stage for the whole second, since its actions stop when it is removed and next would then not
// run.
void LayerWonOutro::leaveThen(engine::Node* runner, std::function<void()> next) {
    engine::RefPtr<LayerBigIntroOutroFrame> slid(frame);
    runner->runAction(engine::Sequence::create(
        engine::CallFunc::create([slid]() { UIUtils::removeSlidingChild(slid.get(), false, nullptr); }),
        engine::DelayTime::create(1.f), engine::CallFunc::create([next]() { next(); }), nullptr));
}

void LayerWonOutro::RetryLevel() {
    if (!takePress()) return;
    CoreLibrary::isLeaderboardAlive = false;
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    SceneGame* scene = Utilities::loadGameSceneWithLevel(CoreLibrary::currentLevel);
    if (scene == nullptr) {
        // No scene to replay: offer lives instead.
        if (auto* game = dynamic_cast<SceneGame*>(engine::Director::getInstance()->getRunningScene()))
            game->showLayerOutOfLives();
        // The player stays on this screen, so the press is released and the buttons can be used
        // again.
        pressed_ = false;
        return;
    }
    scene->init();
    unscheduleUpdate();
    // Nothing else here holds the new scene during the one-second wait, so the captured reference
    // keeps it alive until the fade.
    engine::RefPtr<SceneGame> held(scene);
    leaveThen(this, [held]() { SceneChange::fadeTo(held.get()); });
}

void LayerWonOutro::nextButton() {
    if (!takePress()) return;
    declined_ = false;
    const int level = CoreLibrary::currentLevel;
    const int unlocked = unlockedItemFor(level);
    // The same first-win test as in init, so the popup appears only for items that were just
    // granted.
    if (unlocked != 0 && player()->getLevelSuccessCount(level) == 1) {
        Item* item = ItemManager::getInstance()->getItem(unlocked);
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        // The steps run on the scene rather than on this layer, and the reference keeps the layer
        // valid for the unlockedPopup access afterwards.
        engine::RefPtr<LayerWonOutro> self(this);
        leaveThen(running, [self, item]() {
            if (self->unlockedPopup != nullptr) return;
            // Looked up again because a second has passed since the press and another scene may be
            // running.
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            LayerPowerupUnlocked* popup = LayerPowerupUnlocked::create();
            popup->init(item);
            self->unlockedPopup = popup;
            UIUtils::addSlidingChild(scene, popup, true, engine::Vec2::ZERO);
        });
        return;
    }
    CoreLibrary::isLeaderboardAlive = false;
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    // Created before the slide begins and held through the wait, like the replay scene above.
    engine::RefPtr<engine::Scene> map(SceneMap::create());
    leaveThen(this, [map]() { SceneChange::fadeTo(map.get()); });
}

// Closing the screen counts as pressing next, so a due unlock popup is still shown.
void LayerWonOutro::exitButton(engine::Ref*) { nextButton(); }
