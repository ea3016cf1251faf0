// The bottom bar with the settings button and the four premium slots, the
// in-level store openers and the continuation after a purchase result.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/DynamicTuningTableManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/ItemManager.h"
#include "game/core/LocalNotifManager.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerLevelLoseTip.h"
#include "game/layers/LayerOutOfLives.h"
#include "game/layers/LayerPurchaseCoin.h"
#include "game/layers/LayerPurchaseLife.h"
#include "game/layers/LayerPurchaseMove.h"
#include "game/layers/LayerPurchasePowerup.h"
#include "game/layers/LayerPurchaseStatus.h"
#include "game/layers/LayerRewardedAdsIntro.h"
#include "game/layers/LayerRewardedAdsReward.h"
#include "game/model/Player.h"
#include "game/scenes/SceneGame.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"

namespace {

// Builds the premium power-up controls of a running level and carries the player through the shops
// that a tap or a lost level can lead to. A tap either toggles a slot or, with none of the item
// owned, opens its shop; selecting sets flags in the scene, the game state and the board, which
// have to change together. Slots are numbered from 1 in calls and stored from index 0. The move
// and life pop-ups leave a return code in pendingReturnCode, and handlePurchaseStatusContinue
// reads it after a purchase to choose the next screen. createBottomControlBar has to run first,
// since it fills the node pointers and counts used by the slot methods.
constexpr float kContinueDelay = 0.6f;
constexpr int kNoHint = 2147483647;

// The board adds the delay to the wall-clock second: the largest delay that
// does not run past the end of its 32-bit clock (which would show the hint
// at once instead of never).
int noHintDelay() {
    const auto now = static_cast<int64_t>(engine::Clock::wallSeconds());
    // With the clock at 1,700,000,000 the result is 447,483,647, so the board's sum lands exactly
    // on the 32-bit maximum. The outer max gives 0 rather than a negative delay once the clock is
    // past that maximum.
    return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(kNoHint, kNoHint - now)));
}

engine::ui::Button* pictureButton(const std::string& normal, const std::string& pressed,
                                  engine::ui::TextureResType type = engine::ui::TextureResType::LOCAL) {
    return engine::ui::Button::create(normal, pressed, pressed, type);
}

// The select particles emit only while shown: hidden, they cost nothing.
void showParticles(engine::ParticleSystem* particles, bool shown) {
    // Leaving early when nothing changes keeps an effect that is already running from being
    // restarted by resetSystem.
    if (shown == particles->isVisible()) return;
    particles->setVisible(shown);
    if (shown) {
        particles->resetSystem();
    } else {
        particles->stopSystem();
    }
}

}  // namespace

// Takes the level as an argument, so it can be asked about a level other than the current one.
// Slot 2 needs level 18: at 17 it is locked, at 18 the answer depends on the catalogue.
bool SceneGame::isPremiumSlotUnlocked(int slot, int lvl) const {
    if (slot < 1 || slot > kPremiumSlots) return false;
    if (lvl < kPremiumUnlockLevels[static_cast<size_t>(slot - 1)]) return false;
    // A slot whose item the catalogue does not know stays locked.
    return ItemManager::getInstance()->isValidId(premiumItemIds[static_cast<size_t>(slot - 1)]);
}

// Works in two passes: the first makes each slot's count badge and plus button, the second makes
// the slot buttons and attaches them. Locks are decided from CoreLibrary::currentLevel, not from
// the scene's own level member, so that value has to be set beforehand.
void SceneGame::createBottomControlBar() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    const float sf = UIUtils::getScaleFactor();

    bottomBar = engine::Node::create();
    bottomBar->setAnchorPoint(engine::Vec2(0.f, 1.f));
    bottomBar->setPositionNormalized(engine::Vec2(0.f, 0.f));
    bottomBar->setCascadeOpacityEnabled(true);
    // The bar starts fully transparent and, through the cascade, so do its children; it stays
    // unseen until its opacity is raised elsewhere.
    bottomBar->setOpacity(0);
    addChild(bottomBar, 51);

    auto* settings =
        pictureButton("button_setting.png", "button_setting_pressed.png", engine::ui::TextureResType::PLIST);
    settings->setName("SettingsButton");
    settings->setScale(sf * 1.1f);
    settings->setAnchorPoint(engine::Vec2(1.f, 0.f));
    settings->setPosition(origin.x + 165 * sf, origin.y - 75 * sf);
    settings->setActionTag(1);
    settings->addClickEventListener([this](engine::Ref* sender) { settingsButtonPresses(sender); });
    bottomBar->addChild(settings, 100);

    player = GameManager::getInstance()->getPlayer();
    // These lists are filled with push_back and read by slot index, so a second build has to start
    // from empty lists or the indexes would find the earlier bar's nodes. The fixed arrays are
    // simply overwritten.
    premiumButtons.clear();
    glowSprites.clear();
    selectParticles.clear();
    iconSprites.clear();

    for (int slot = 1; slot <= kPremiumSlots; ++slot) {
        const size_t i = static_cast<size_t>(slot - 1);
        const int item = premiumItemIds[i];
        auto* badge = pictureButton("buttons/common/blue_button.png", "buttons/common/blue_button.png");
        badge->setCascadeOpacityEnabled(true);
        badge->setScale(1.1f);
        // Badge and plus button share this position, so their visibility decides which of them the
        // player sees. Both start hidden until the second pass knows the slot's lock and stock.
        badge->setPosition(120, 130);
        badge->setVisible(false);
        engine::Label* count = UIUtils::createLabel(std::to_string(player->getItemCount(item)), Constants::UIFont, 40);
        count->setAlignment(engine::TextHAlignment::CENTER);
        count->setColor(engine::Color3B::WHITE);
        count->setPositionNormalized(engine::Vec2(0.46f, 0.52f));
        badge->addChild(count);
        auto* plus = pictureButton("buttons/common/add_button.png", "buttons/common/add_button_pressed.png");
        plus->setScale(1.1f);
        plus->setPosition(120, 130);
        plus->setVisible(false);
        // Badge and plus lie on top of the slot button and would otherwise leave part of it
        // without a response, so both lead to the same handler. Slot and item are captured by
        // value because the handler outlives the loop.
        badge->addClickEventListener([this, slot, item](engine::Ref* s) { onPowerupsTap(s, slot, item); });
        plus->addClickEventListener([this, slot, item](engine::Ref* s) { onPowerupsTap(s, slot, item); });
        premiumCountBadges[i] = badge;
        premiumCountLabels[i] = count;
        premiumPlusButtons[i] = plus;
    }

    for (int slot = 1; slot <= kPremiumSlots; ++slot) {
        const size_t i = static_cast<size_t>(slot - 1);
        const int item = premiumItemIds[i];
        engine::Sprite* glow = engine::Sprite::create("buttons/prem_powerups/Img_PremiumSelectWhiteGlow.png");
        glow->setPosition(70, 70);
        glow->setScale(0.9f);
        glow->setVisible(false);
        engine::ParticleSystem* particles =
            engine::ParticleSystem::create("particle_systems/PremiumPowerUpsFX/FX_PremTileSelectDark.plist");
        // When the effect file gives no system, an empty one with no particles takes its place, so
        // selectParticles keeps one usable entry per slot.
        if (!particles) particles = engine::ParticleSystem::createWithTotalParticles(0);
        particles->setPosition(70, 70);
        particles->setScale(0.9f);
        particles->setVisible(false);
        particles->setStartSize(230);
        particles->setEndSize(400);
        particles->stopSystem();  // emits only while shown
        engine::Sprite* icon = engine::Sprite::create(kPremiumIcons[i]);
        icon->setPosition(70, 70);
        icon->setScale(0.8f);
        glowSprites.push_back(glow);
        selectParticles.push_back(particles);
        iconSprites.push_back(icon);

        // An unlocked slot gets the container picture and a tap handler; a locked one gets the
        // lock picture and no handler.
        const bool unlocked = isPremiumSlotUnlocked(slot, CoreLibrary::currentLevel);
        engine::ui::Button* button = nullptr;
        if (unlocked) {
            button = pictureButton("buttons/prem_powerups/Img_PremiumSelectLightContainer.png",
                                   "buttons/prem_powerups/Img_PremiumSelectLightContainer.png");
            button->addClickEventListener([this, slot, item](engine::Ref* s) { onPowerupsTap(s, slot, item); });
        } else {
            button = pictureButton("button_lock.png", "button_lock.png", engine::ui::TextureResType::PLIST);
        }
        button->setName("PremiumSlot" + std::to_string(slot));
        button->setCascadeOpacityEnabled(true);
        button->setScale(sf);
        // Each slot sits 30 units plus a seventh of the visible width right of the one before.
        // With a width of 1080 and an origin of 0, slot 3 (i = 2) is at 200 + 60 + 308.6 = 568.6.
        button->setPosition(200 + 30 * static_cast<float>(i) + origin.x + static_cast<float>(i) * size.width / 7,
                            origin.y + 25);
        button->setAnchorPoint(engine::Vec2(0.f, 0.f));
        const int owned = player->getItemCount(item);
        // The starting point for updatePremiumPowerCount, which refreshes a slot only when its
        // count differs from this one.
        lastPremiumCounts[i] = owned;
        button->addChild(glow);
        button->addChild(particles);
        bottomBar->addChild(button, 100);
        premiumButtons.push_back(button);
        premiumSlotButtons[i] = button;
        button->addChild(premiumPlusButtons[i], 123);
        button->addChild(premiumCountBadges[i], 123);
        if (unlocked) {
            button->addChild(icon);
            if (owned == 0) premiumPlusButtons[i]->setVisible(true);
            if (owned > 0) premiumCountBadges[i]->setVisible(true);
        }
    }

    darkOverlay = engine::Sprite::create("bg/blackOverlay.png");
    darkOverlay->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    darkOverlay->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    const engine::Size pic = darkOverlay->getContentSize();
    // Stretches the picture over the visible area, each axis on its own: a 10-unit-wide picture in
    // a 1080-wide view is scaled by 108. The check avoids a division by zero for a picture without
    // a size.
    if (pic.width > 0 && pic.height > 0) darkOverlay->setScale(size.width / pic.width, size.height / pic.height);
    darkOverlay->setOpacity(180);
    darkOverlay->setVisible(false);
    addChild(darkOverlay, 110);
    currentPremiumSlot = -1;
}

// Handles three cases in turn: the tapped slot is already selected and gets deselected, another
// slot is selected and the tap is dropped, or nothing is selected and the slot is either activated
// or offered for sale. The lock is checked here too, so the method also holds when called from
// elsewhere than a slot's button.
void SceneGame::onPowerupsTap(engine::Ref*, int slot, int itemId) {
    if (!premiumTapsEnabled || levelOver || !isPremiumSlotUnlocked(slot, CoreLibrary::currentLevel)) return;
    const size_t i = static_cast<size_t>(slot - 1);
    if (premiumSelected[i]) {
        // Once the swap's partner is chosen the power-up can no longer be cancelled, so the
        // selection stays as it is.
        if (board && board->premiumSwapPartnerChosen) return;
        settingsEnabled = true;
        if (board) {
            board->removeSwapSelectionAnimation();
            // Puts a short hint delay back in place of the practically endless one set on
            // selection.
            board->changeHighlightTime(5);
        }
        if (premiumSlotButtons[i]) premiumSlotButtons[i]->setLocalZOrder(100);
        changeDarkOverlayVisibility(false);
        disablePremiumPowerupAnimation(static_cast<int>(i));
        premiumMode = false;
        if (board) board->setPremPowerupMode(false);
        premiumSelected[i] = false;
        // The game state keeps its own copy of the flag; clearing just one would leave scene and
        // state disagreeing about the active power-up.
        if (gameState) gameState->premiumSelected[i] = false;
        currentPremiumSlot = -1;
        // Selecting hid the count badge, so it comes back here, provided the player still owns at
        // least one.
        if (player && player->getItemCount(itemId) >= 1 && premiumCountBadges[i])
            premiumCountBadges[i]->setVisible(true);
        return;
    }
    // One power-up at a time: while another slot is selected, this tap changes nothing, and the
    // player has to deselect that slot first.
    for (bool selected : premiumSelected)
        if (selected) return;
    // Settings and the board's hint are held back on both paths below, for the shop as well as for
    // the selection.
    settingsEnabled = false;
    if (board) board->changeHighlightTime(noHintDelay());
    if (!player || player->getItemCount(itemId) < 1) {
        // Clears a return code left by an earlier pop-up. Otherwise a coin purchase made from this
        // shop would continue to that pop-up's follow-up instead of just enabling the board and
        // buttons again.
        pendingReturnCode = kReturnNothing;
        Utilities::runAfterDelay(this, engine::CallFunc::create([this, itemId]() {
                                     openPurchasePowerupLayer(ItemManager::getInstance()->getItem(itemId));
                                 }),
                                 0.1f);
        return;
    }
    // Raises the button above the other slots and the settings button, which are at 100 in the
    // bar; deselecting puts it back to 100.
    if (premiumSlotButtons[i]) premiumSlotButtons[i]->setLocalZOrder(120);
    changeDarkOverlayVisibility(true);
    premiumMode = true;
    if (board) {
        board->setPremPowerupMode(true);
        // The board receives the slot number, 1 to 4, not the catalogue id: for slot 1 it gets 1,
        // although the item id is 6.
        board->setPremPowerupId(slot);
    }
    currentPremiumSlot = slot;
    premiumSelected[i] = true;
    if (gameState) gameState->premiumSelected[i] = true;
    if (premiumCountBadges[i]) premiumCountBadges[i]->setVisible(false);
    if (i < glowSprites.size()) glowSprites[i]->setVisible(true);
    if (i < selectParticles.size()) showParticles(selectParticles[i], true);
    if (premiumTutorialActive) {
        // During the tutorial the slot button is switched off after this tap, so a second tap on
        // it cannot undo the selection while the board goes on to its next step.
        if (premiumSlotButtons[i]) premiumSlotButtons[i]->setEnabled(false);
        if (board) board->handlePowerupClickedForFtue();
    }
}

// Changes just the two copies of the flag. Glow, dark overlay, premiumMode and currentPremiumSlot
// are left alone, so a caller ending a selection has to reset those through the other methods.
void SceneGame::setPremPowerUpSelected(int slot, bool selected) {
    if (slot < 1 || slot > kPremiumSlots) return;
    premiumSelected[static_cast<size_t>(slot - 1)] = selected;
    if (gameState) gameState->premiumSelected[slot - 1] = selected;
}

void SceneGame::setInPremPowerupMode(bool on) {
    premiumMode = on;
    // Settings open whether the mode is switched on or off. onPowerupsTap sets premiumMode
    // directly instead, which keeps settings closed during a selection.
    settingsEnabled = true;
}

void SceneGame::changeDarkOverlayVisibility(bool visible) {
    if (darkOverlay) darkOverlay->setVisible(visible);
}

// Takes an index from 0, unlike the neighbouring methods that take a slot from 1. An index outside
// the built slots is ignored, which also covers a call before the bar exists.
void SceneGame::disablePremiumPowerupAnimation(int index) {
    if (index < 0 || index >= static_cast<int>(glowSprites.size())) return;
    glowSprites[static_cast<size_t>(index)]->setVisible(false);
    showParticles(selectParticles[static_cast<size_t>(index)], false);
}

// Besides stopping the effects it opens the settings gate, but it does not touch the selection
// flags or currentPremiumSlot.
void SceneGame::disableAllPremiumPowerupAnimation() {
    for (int i = 0; i < static_cast<int>(glowSprites.size()); ++i) disablePremiumPowerupAnimation(i);
    settingsEnabled = true;
}

// Refreshes one slot whether or not its count changed, for instance to bring back a badge hidden
// by a selection. The count is recorded too, so updatePremiumPowerCount does not treat the same
// change as new.
void SceneGame::updatePremPowerUpIcon(int slot) {
    if (slot < 1 || slot > kPremiumSlots || !player) return;
    const size_t i = static_cast<size_t>(slot - 1);
    const int count = player->getItemCount(premiumItemIds[i]);
    lastPremiumCounts[i] = count;
    if (count < 1) {
        if (premiumPlusButtons[i]) premiumPlusButtons[i]->setVisible(true);
        if (premiumCountBadges[i]) premiumCountBadges[i]->setVisible(false);
        return;
    }
    if (auto* label = dynamic_cast<engine::Label*>(premiumCountLabels[i])) label->setString(std::to_string(count));
    if (premiumCountBadges[i]) premiumCountBadges[i]->setVisible(true);
}

// Compares each slot's stock with the last one recorded and skips slots without a change. Going
// from 0 to 3 hides the plus and shows the badge with 3; going from 3 to 2 rewrites just the
// number.
void SceneGame::updatePremiumPowerCount() {
    if (!player) return;
    for (size_t i = 0; i < kPremiumSlots; ++i) {
        const int count = player->getItemCount(premiumItemIds[i]);
        if (count == lastPremiumCounts[i]) continue;
        if (auto* label = dynamic_cast<engine::Label*>(premiumCountLabels[i])) label->setString(std::to_string(count));
        if (lastPremiumCounts[i] == 0) {
            if (premiumPlusButtons[i]) premiumPlusButtons[i]->setVisible(false);
            if (premiumCountBadges[i]) premiumCountBadges[i]->setVisible(true);
        }
        lastPremiumCounts[i] = count;
    }
}

// Gives a slot the look of a selected one without selecting it: no flag, mode or overlay changes.
// The raised global order stays until releasePremiumSlot sets it back to 0, so the two calls
// belong together.
void SceneGame::highlightPremiumSlot(int slot) {
    if (slot < 1 || slot > kPremiumSlots) return;
    const size_t i = static_cast<size_t>(slot - 1);
    if (i >= glowSprites.size()) return;
    for (engine::Node* n : {static_cast<engine::Node*>(glowSprites[i]), static_cast<engine::Node*>(selectParticles[i]),
                            static_cast<engine::Node*>(iconSprites[i])})
        n->setGlobalZOrder(160);
    glowSprites[i]->setVisible(true);
    showParticles(selectParticles[i], true);
}

// Hides the glow and particles even if the slot is selected at that moment, because the selection
// flags are not consulted.
void SceneGame::releasePremiumSlot(int slot) {
    if (slot < 1 || slot > kPremiumSlots) return;
    const size_t i = static_cast<size_t>(slot - 1);
    if (i >= glowSprites.size()) return;
    for (engine::Node* n : {static_cast<engine::Node*>(glowSprites[i]), static_cast<engine::Node*>(selectParticles[i]),
                            static_cast<engine::Node*>(iconSprites[i])})
        n->setGlobalZOrder(0);
    glowSprites[i]->setVisible(false);
    showParticles(selectParticles[i], false);
}

// Before the bar is built the slot's pointer is null and the call does nothing. This switches the
// button itself, apart from the premiumTapsEnabled gate that onPowerupsTap checks.
void SceneGame::setPremiumSlotEnabled(int slot, bool on) {
    if (slot < 1 || slot > kPremiumSlots) return;
    if (engine::ui::Button* b = premiumSlotButtons[static_cast<size_t>(slot - 1)]) b->setEnabled(on);
}

// ---- pop-ups --------------------------------------------------------------

namespace {

// Runs the popup's init without arguments, so whatever the popup needs to know has to be handed
// over before this call. The popup must not be null.
void slideIn(SceneGame* scene, engine::Layer* popup) {
    popup->init();
    UIUtils::addSlidingChild(scene, popup, true, engine::Vec2(0, 0));
}

}  // namespace

void SceneGame::purchaseMoveOverlay() {
    engine::Layer* popup = LayerPurchaseMove::create();
    if (!popup) return;
    buyMovesPopup = popup;
    // Records where to come back to: after a coin purchase started from here,
    // handlePurchaseStatusContinue opens this pop-up again. The code is set only once the pop-up
    // exists, so a failed create leaves the earlier one in place.
    pendingReturnCode = kReturnBuyMoves;
    slideIn(this, popup);
}

void SceneGame::purchaseLifeOverlay() {
    engine::Layer* popup = LayerPurchaseLife::create();
    if (!popup) return;
    buyLivesPopup = popup;
    // After a coin purchase this code leads back to the life pop-up, but after a failed one to the
    // result screen.
    pendingReturnCode = kReturnBuyLives;
    slideIn(this, popup);
}

// Leaves pendingReturnCode untouched on purpose of the return path: the code still names the
// screen that led to the store, and the purchase result is continued from there.
void SceneGame::purchaseCoinOverlay() {
    engine::Layer* popup = LayerPurchaseCoin::create();
    if (!popup) return;
    coinStore = popup;
    disableGameGridAndBottomButtons();
    slideIn(this, popup);
}

void SceneGame::openPurchasePowerupLayer(Item* item) {
    LayerPurchasePowerup* popup = LayerPurchasePowerup::create();
    // The item goes in before slideIn, which runs the init without arguments.
    popup->init(item);
    disableGameGridAndBottomButtons();
    slideIn(this, popup);
}

void SceneGame::showLayerOutOfLives() {
    LayerOutOfLives* popup = LayerOutOfLives::create();
    // Has to be set before slideIn, because that call initialises the popup.
    popup->setFromLevel(true);
    slideIn(this, popup);
}

void SceneGame::showLevelLoseTip() {
    Item* item = ItemManager::getInstance()->getItem(DynamicTuningTableManager::suggestedItemId);
    // No item suggested yet: the tip's own pick.
    if (!item) item = DynamicTuningTableManager::getItemToSuggestForTip();
    LayerLevelLoseTip* popup = LayerLevelLoseTip::create();
    // If the tip cannot be set up for this item, nothing is shown and loseTipPopup keeps its
    // earlier value.
    if (!popup->init(item)) return;
    loseTipPopup = popup;
    slideIn(this, popup);
}

void SceneGame::showRewardedAdsIntro() {
    slideIn(this, LayerRewardedAdsIntro::create());
}

void SceneGame::showFinalRewardedAdsScreen(int coins) {
    LayerRewardedAdsReward* popup = LayerRewardedAdsReward::create();
    popup->init(coins);
    slideIn(this, popup);
}

// ---- purchases and rewards ------------------------------------------------

void SceneGame::purchaseMoveSuccess() {
    // The lost level resumes half a second later, not within this call, so callers must not expect
    // the board to be playable on return.
    Utilities::runAfterDelay(this, engine::CallFunc::create([this]() { resumeLostLevel(); }), 0.5f);
}

void SceneGame::showPurchaseConfirmation(int status, engine::Layer*) {
    // Set at once rather than when the popup appears, so getPurchaseResultState already reports a
    // result during the 0.3 second wait. handlePurchaseStatusContinue sets it back.
    purchaseResultCode = kPurchaseResultShowing;
    Utilities::runAfterDelay(this, engine::CallFunc::create([this, status]() {
                                 LayerPurchaseStatus* popup = LayerPurchaseStatus::create();
                                 popup->init(status);
                                 disableGameGridAndBottomButtons();
                                 slideIn(this, popup);
                             }),
                             0.3f);
}

void SceneGame::onCoinPurchaseResult(int status) {
    engine::Layer* opener = nullptr;
    if (pendingReturnCode == kReturnBuyMoves) opener = buyMovesPopup;
    if (pendingReturnCode == kReturnBuyLives) opener = buyLivesPopup;
    if (pendingReturnCode == kReturnLoseTip) opener = loseTipPopup;
    showPurchaseConfirmation(status, opener);
}

// Picks the next step from two values: the purchase status and the return code left by the screen
// that led to the purchase. With the code for buying lives, CoinsBought reopens the life pop-up
// after 0.6 seconds, while PurchaseFailed shows the result screen after the same wait. The code
// for buying moves reopens its pop-up at once in both cases.
void SceneGame::handlePurchaseStatusContinue(int status) {
    purchaseResultCode = kPurchaseResultNone;
    const int code = pendingReturnCode;
    // The step runs after this method has returned, so it must not hold references to locals; the
    // steps below capture just the scene.
    auto later = [this](std::function<void()> step) {
        Utilities::runAfterDelay(this, engine::CallFunc::create(std::move(step)), kContinueDelay);
    };
    auto reenable = [this]() { enableGameGridAndBottomButtons(); };
    switch (status) {
        case CoinsBought:
        case PurchaseFailed:
            if (code == kReturnBuyMoves) {
                purchaseMoveOverlay();
            } else if (code == kReturnBuyLives) {
                if (status == CoinsBought) {
                    later([this]() { purchaseLifeOverlay(); });
                } else {
                    later([this]() { displayResultScreen(this); });
                }
            } else if (code == kReturnLevelIntro) {
                GameIntroOutroUIUtils::startNewGame(CoreLibrary::currentLevel, true, false);
            } else if (code == kReturnLoseTip) {
                later([this]() { showLevelLoseTip(); });
            } else {
                // No screen to go back to, as after a power-up shop opened from the bar: the board
                // and bottom buttons are simply enabled again.
                later(reenable);
            }
            break;
        // Refilled lives start the level again whatever the return code says.
        case LivesRefilled:
            retryLevel();
            break;
        case PurchaseStatus4:
            later([this]() { displayResultScreen(this); });
            break;
        // An unknown status starts no follow-up; just the result state has been reset by then.
        default:
            break;
    }
}

void SceneGame::rewardPlayer(const std::string& placement) {
    // Rewards are granted for the coin placement alone; a different placement neither pays out nor
    // counts as a watched ad.
    if (placement != Constants::rewardedAdszoneCoin) return;
    EconomyManager::rewardPlayer(placement.c_str());
    if (Player* p = GameManager::getInstance()->getPlayer()) p->incrementAdsIncentivizationCount();
}

// Nests two layers: the outer one is what slides in and out, the inner one holds the contents.
// Children are placed by fractions of the inner layer, so the button at 0.15 of a height that is
// 0.6 of the design height sits 0.09 of the design height above the inner layer's lower edge.
void SceneGame::showLNMovesRewardLayer() {
    const float sf = UIUtils::getScaleFactor();
    const engine::Size cs(UIUtils::kDesignWidth, UIUtils::kDesignHeight);
    engine::Layer* outer = engine::Layer::create();
    outer->setName("LNMovesReward");
    outer->setContentSize(cs);
    outer->setScale(sf);
    engine::Layer* inner = engine::Layer::create();
    inner->setContentSize(engine::Size(cs.width * 0.8f, cs.height * 0.6f));
    inner->setScale(sf);
    engine::Label* title = UIUtils::createLabel("Here's your reward..", Constants::DefaultFont, 80);
    title->setPositionNormalized(engine::Vec2(0.5f, 0.8f));
    title->setColor(engine::Color3B(97, 190, 198));
    inner->addChild(title);
    engine::Sprite* glow = engine::Sprite::create("overlays/shareit/chest_glow.png");
    glow->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    glow->setScale(1.6f);
    // The negative order keeps the glow behind the moves picture, which shares its centre.
    inner->addChild(glow, -1);
    // The picture is a fixed file, while the amount granted comes from
    // LocalNotifManager::LN_REWARD_EXTRA_MOVES; a change to one calls for a look at the other.
    engine::Sprite* moves = engine::Sprite::create("overlays/generic/plus_10_moves.png");
    moves->setScale(1.7f);
    moves->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    moves->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    inner->addChild(moves);
    engine::ui::Button* collect = UIUtils::generateButton(ButtonConfig("  Collect  ", 80, 0, 100));
    collect->setName("Collect");
    collect->setPositionNormalized(engine::Vec2(0.5f, 0.15f));
    collect->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Captures the outer layer because that is the one added as the sliding child, and so the one
    // to remove on collecting.
    collect->addClickEventListener([this, outer](engine::Ref* s) { collectLNRewardMoves(s, outer); });
    inner->addChild(collect);
    UIUtils::addGenericOverlay(outer, inner, "", 0, 0, false, "      Gifts      ", 70, true, true,
                               "overlays/generic/corner_deco.png");
    UIUtils::addSlidingChild(this, outer, true, engine::Vec2(0, 0));
}

void SceneGame::collectLNRewardMoves(engine::Ref*, engine::Layer* layer) {
    // The button can be tapped again while the layer slides away; the flag, set before the moves
    // are added, makes the reward count once.
    if (extraMovesRewardCollected) return;
    extraMovesRewardCollected = true;
    if (gameState) gameState->SetMoves(gameState->GetMovesLeft() + LocalNotifManager::LN_REWARD_EXTRA_MOVES);
    if (layer) UIUtils::removeSlidingChild(layer, true, nullptr);
    // Board and panel are shown one second later, after the layer has been told to slide out. Both
    // pointers are checked when the step runs, since they may have changed by then.
    Utilities::runAfterDelay(this, engine::CallFunc::create([this]() {
                                 if (board) board->setVisible(true);
                                 if (objectivePanel) objectivePanel->setVisible(true);
                             }),
                             1.f);
}
