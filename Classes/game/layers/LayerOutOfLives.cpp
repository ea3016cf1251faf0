/*
 * Builds and runs the notice shown when the player has no lives left. init() lays out the panel
 * once, and update() rewrites the countdown label from the player on each tick, which starts once
 * onEnter() has scheduled it. The three ways out, the close button, the back key and "Get Life!",
 * claim the popup through takePress(), so a second tap while it is going away does nothing. What
 * follows a close to the map or a life offer is handed to closeThenOnScene() as a step that uses
 * nothing of this layer.
 */
#include "game/layers/LayerOutOfLives.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/layers/GameStoreHost.h"
#include "game/layers/LifeTimerText.h"
#include "game/layers/MapStoreHost.h"
#include "game/model/Player.h"
#include "game/scenes/SceneChange.h"
#include "game/scenes/SceneMap.h"
#include "services/QXPManager.h"
#include "services/StatsManager.h"

namespace {
const engine::Color3B kNoticeBlue{93, 188, 210};
const engine::Color3B kTimerOrange{236, 142, 70};
const engine::Color3B kTitleGold{220, 198, 146};
}  // namespace

bool LayerOutOfLives::init() {
    if (!StorePopupLayer::init()) return false;
    // A panel that exists means the popup was built by an earlier init(); returning true here
    // keeps a repeated call from adding a second set of labels and buttons.
    if (content_ != nullptr) return true;
    makeContent(engine::Size(950.f, 800.f), "", 100);
    addText("Out Of Lives!", 100, engine::Vec2(0.5f, 0.85f), kTitleGold)->setName("title");
    addText("Wait for the next one! ", 70, engine::Vec2(0.5f, 0.65f), kNoticeBlue);
    addText("Time till next Life: ", 60, engine::Vec2(0.36f, 0.38f), kNoticeBlue);
    addPicture("icon_heart.png", engine::Vec2(0.64f, 0.38f));
    // The first text is made with a step of 0, so the right time shows before the first update()
    // without moving the countdown on.
    timer_ = addText(LifeTimerText::forPlayer(GameManager::getInstance()->getPlayer(), 0.f), 60,
                     engine::Vec2(0.76f, 0.38f), kTimerOrange);
    timer_->setName("timer");
    auto* mirel = engine::SkeletonAnimation::createWithJsonFile(
        "Animations/Mirel_Out_of_Moves/Mirel_OutOfMoves.json", "Animations/Mirel_Out_of_Moves/Mirel_OutOfMoves.atlas",
        0.5f);
    // The mascot is optional: if its animation can't be created, the rest of the panel is still
    // built.
    if (mirel != nullptr) {
        mirel->setAnimation(0, "animation4", true);
        mirel->setPositionNormalized(engine::Vec2(0.5f, 0.515f));
        mirel->setScale(5.f);
        content_->addChild(mirel);
    }
    auto* closeButton = engine::ui::Button::create("button_close.png", "button_close_pressed.png",
                                                   "button_close_pressed.png", engine::ui::TextureResType::PLIST);
    closeButton->setName("close");
    closeButton->setPositionNormalized(engine::Vec2(1.f, 1.f));
    closeButton->addClickEventListener([this](engine::Ref* sender) { closeButtonPressed(sender); });
    content_->addChild(closeButton);
    QXPManager* xp = QXPManager::getInstance();
    // Either experiment alone is enough to show the button; with both off, the notice only informs
    // and can be closed.
    if (xp->getExperimentVariableBool("FBLOGIN_CONNECT") || xp->getExperimentVariableBool("IAP_AND_ECONOMY_FIXED"))
        addButton(ButtonConfig("Get Life!"), engine::Vec2(0.5f, 0.15f), kGetLifeTag);
    frame(false, true, true);
    return true;
}

void LayerOutOfLives::onEnter() {
    StorePopupLayer::onEnter();
    scheduleUpdate();
}

// The frame time is passed on with the player, so the label's text is worked out afresh each frame
// and no count is kept here.
void LayerOutOfLives::update(float dt) {
    if (timer_ != nullptr) timer_->setString(LifeTimerText::forPlayer(GameManager::getInstance()->getPlayer(), dt));
}

void LayerOutOfLives::onButtonReleased(engine::ui::Button* button) {
    if (button->getActionTag() == kGetLifeTag) getALifeButton();
}

// fromLevel_ picks the way out: false simply closes and leaves the current scene as it is, true
// also fades to a new map scene after kToMapDelay.
void LayerOutOfLives::closeButtonPressed(engine::Ref*) {
    if (!takePress()) return;
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    if (!fromLevel_) {
        close();
        return;
    }
    closeThenOnScene([]() { SceneChange::fadeTo(SceneMap::create()); }, kToMapDelay);
}

// Back is ignored after a press or while this layer is still running an action, such as a slide;
// otherwise it takes the same path as the close button.
void LayerOutOfLives::onBackPressed() {
    if (pressed_ || getNumberOfRunningActions() > 0) return;
    closeButtonPressed(this);
}

void LayerOutOfLives::getALifeButton() {
    if (!takePress()) return;
    declined_ = false;
    closeThenOnScene([]() {
        // The host is looked up when the step runs, not at the press. The map is tried first and
        // is the only branch that records the "life_added" event; with neither host the step does
        // nothing.
        if (MapStoreHost* map = mapHost()) {
            StatsManager::count("dialog", "life_added", "view", "map", std::to_string(CoreLibrary::currentLevel),
                                "life", 1, "", "", StatsPriority(1));
            map->purchaseLifeOverlay();
        } else if (GameStoreHost* game = gameHost()) {
            game->purchaseLifeOverlay();
        }
    });
}

void LayerOutOfLives::displayNextScreen(engine::Ref*) {
    if (!takePress() || next_ == nullptr) return;
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    // The kept scene is initialised here, just before the fade, and the life is taken last.
    next_->init();
    SceneChange::fadeTo(next_);
    GameManager::getInstance()->getPlayer()->deductLife(1);
}
