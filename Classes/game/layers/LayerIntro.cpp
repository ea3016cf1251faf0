/*
 * Builds the level intro popup and carries the player's power-up picks into the play state. create
 * stores the state, and init then lays the goal, slots and play button on the frame's picture, so
 * the retry flag and the suggested item have to be set before init. Taps that select or deselect
 * change per-slot arrays that share one index, 0 to 2. The picks reach GameState in onExit, which
 * hands over the slots still selected. A tap on an unselected slot without stock closes the popup
 * and opens the purchase layer on the running scene instead.
 */
#include "game/layers/LayerIntro.h"

#include <exception>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/ItemManager.h"
#include "game/core/RulesAnalytics.h"
#include "game/core/SoundManager.h"
#include "game/layers/LevelStartMap.h"
#include "game/layers/IntroOutroPieces.h"
#include "game/layers/LayerBigIntroOutroFrame.h"
#include "game/layers/LayerStarsBig.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/scenes/SceneGame.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"

namespace {

// This array and the two below are parallel, indexed by slot. A slot is not an item id: slot 2
// holds item 4, so the two must not be mixed up in lookups.
const char* const kSlotIcons[LayerIntro::kSlots] = {"buttons/powerups/HUD_BijliWBorder.png",
                                                    "buttons/powerups/HUD_RocketChakraWBorder.png",
                                                    "buttons/powerups/HUD_FlowerpotWBorder.png"};
const float kSlotX[LayerIntro::kSlots] = {0.3f, 0.5f, 0.7f};
const int kSlotItems[LayerIntro::kSlots] = {1, 2, 4};
constexpr int kSlotUnlockLevel = 10;
// The selected mark, the count badge and the plus button share this spot on a slot, so the code
// switches their visibility instead of moving them.
const engine::Vec2 kBadgeAt(130.f, 125.f);

engine::Sprite* fileSprite(const std::string& file, float scale) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setScale(scale);
    s->setPosition(kBadgeAt);
    s->setVisible(false);
    return s;
}

}  // namespace

// Stores the state without using it; init passes it to the star row, so it has to be set by then.
LayerIntro* LayerIntro::create(GameState* state) {
    LayerIntro* intro = PopupLayer::create<LayerIntro>();
    intro->state = state;
    return intro;
}

// Each y is kSlotY less the shift: a shift of 0.05 puts the row at 0.395.
std::map<int, powerupUIInfo> LayerIntro::slotTable(float shift) {
    std::map<int, powerupUIInfo> table;
    for (int i = 0; i < kSlots; ++i)
        table[i] = powerupUIInfo{kSlotIcons[i], kSlotX[i], kSlotY - shift, kSlotItems[i], kSlotUnlockLevel};
    return table;
}

std::vector<engine::Vec2> LayerIntro::collectGoalPositions(int n, float y) {
    switch (n) {
        case 0: return {};
        case 1: return {{0.5f, y}};
        case 2: return {{0.4f, y}, {0.6f, y}};
        case 3: return {{0.3f, y}, {0.5f, y}, {0.7f, y}};
        case 4: return {{0.3f, y}, {0.433f, y}, {0.566f, y}, {0.7f, y}};
        default: {
            // More targets than the designs plan for: spread evenly over the same row.
            std::vector<engine::Vec2> out;
            // The first target lands at 0.2 and the last at 0.8; five targets give 0.2, 0.35, 0.5,
            // 0.65 and 0.8. The divisor cannot be zero because an n of 1 has its own case, and a
            // negative n skips the loop and returns an empty list.
            for (int i = 0; i < n; ++i) out.emplace_back(0.2f + 0.6f * static_cast<float>(i) / (n - 1), y);
            return out;
        }
    }
}

// The order matters: player and frame are set before addGoal and addSlot need them, and slots is
// filled before it is walked. The shift f moves the goal, the slot row and the play button by the
// same amount, so an element added among them has to subtract it too.
bool LayerIntro::init() {
    if (!PopupLayer::init()) return false;
    player = GameManager::getInstance()->getPlayer();
    const float f = IntroOutroPieces::leaderboardShift();
    container = addContainer();

    frame = LayerBigIntroOutroFrame::create();
    frame->init();
    container->addChild(frame, 11);
    engine::Sprite* on = frame->getFramePicture();

    LayerStarsBig* stars = LayerStarsBig::create(state.get());
    stars->init();
    stars->setContentSize(on->getContentSize());
    on->addChild(stars, 12);
    stars->setVisibleStars(0);

    addGoal(on, f);

    engine::Label* powerUps = IntroOutroPieces::label("Power Ups", 55);
    powerUps->enableOutline(engine::Color4B(172, 156, 126, 255), 5);
    IntroOutroPieces::place(powerUps, on, engine::Vec2(0.5f, 0.52f - f), 12);

    // Kept as a member because later calls depend on it: the tap handler reads the unlock level,
    // and updatePowerupCount and onExit read the item ids.
    slots = slotTable(f);
    for (const auto& [slot, info] : slots) addSlot(on, slot, info);

    // The word is chosen once here, so calling setRetry after init leaves the button as it is.
    const std::string word = retry ? "Retry" : "Play";
    playButton = UIUtils::generateButton(ButtonConfig("     " + word + "     ", 80, 0, 100));
    playButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    playButton->setSwallowTouches(true);
    UIUtils::addBounceToObject(playButton, true);
    IntroOutroPieces::place(playButton, on, engine::Vec2(0.5f, 0.34f - f), 12);

    // This heading takes no shift, unlike the elements above, and is added only while the
    // leaderboard fetch is on.
    if (LayerBigIntroOutroFrame::leaderboardFetchOn()) {
        engine::Label* top = IntroOutroPieces::label("Top Friends", 60);
        top->enableOutline(engine::Color4B(169, 93, 36, 180), 5);
        IntroOutroPieces::place(top, on, engine::Vec2(0.5f, 0.255f), 2);
    }

    // 10 is also kSlotUnlockLevel, so the hint comes on the level where the slots open; if one
    // changes, the other has to follow. The test for one try keeps the hint away once the count
    // has moved on.
    if (CoreLibrary::currentLevel == 10 && player->getLevelTries(10) == 1) showPowerUpUnlockedFtue();
    return true;
}

// The picture gets a default place first, then the objective type may move it or add to it. Types
// without a case keep the default. An empty IntroSprite leaves picture null, which is why the
// cases below test it before use.
void LayerIntro::addGoal(engine::Node* on, float f) {
    if (engine::Sprite* info = engine::Sprite::createWithSpriteFrameName("goal_info.png")) {
        info->setAnchorPoint(engine::Vec2(0.5f, 1.f));
        IntroOutroPieces::place(info, on, engine::Vec2(0.5f, 0.745f - f), 12);
    }
    IntroOutroPieces::place(IntroOutroPieces::label("Goal", 60, engine::Color3B(194, 159, 91)), on,
                            engine::Vec2(0.5f, 0.72f - f), 12);
    engine::Sprite* picture = nullptr;
    if (!CoreLibrary::IntroSprite.empty()) {
        picture = engine::Sprite::create(CoreLibrary::IntroSprite);
        picture->setAnchorPoint(engine::Vec2(0.5f, 1.f));
        IntroOutroPieces::place(picture, on, engine::Vec2(0.5f, 0.67f - f), 12);
    }
    switch (CoreLibrary::ObjectiveType) {
        case 5:
            if (picture) {
                picture->setPositionNormalized(engine::Vec2(0.5f, 0.7f - f));
                picture->setScale(0.9f);
            }
            break;
        case 4:
            if (picture) picture->setPositionNormalized(engine::Vec2(0.5f, 0.7f - f));
            break;
        case 1:
            if (picture) {
                // The picture moves left to make room for the text, which is its child: an x of
                // 1.2 lies a fifth of the picture's width beyond its right edge, and the left
                // anchor lets longer text grow to the right.
                picture->setPositionNormalized(engine::Vec2(0.35f, 0.65f - f));
                engine::Label* text = IntroOutroPieces::label(CoreLibrary::IntroText, 60, engine::Color3B(93, 188, 210));
                text->setAnchorPoint(engine::Vec2(0.f, 0.5f));
                IntroOutroPieces::place(text, picture, engine::Vec2(1.2f, 0.5f), 12);
            }
            break;
        case 2: {
            std::vector<int> targets;
            // Levels count from 1 and the vector from 0. An index out of range leaves targets
            // empty, so no positions are made either.
            const int index = CoreLibrary::currentLevel - 1;
            if (index >= 0 && index < static_cast<int>(CoreLibrary::Levels.size()))
                targets.assign(CoreLibrary::Levels[index].collectTileCount.begin(),
                               CoreLibrary::Levels[index].collectTileCount.end());
            // Places are counted only for targets of at least 1. Counts of 0, 12 and 8 give shown
            // = 2 and x positions 0.4 and 0.6, while the full list, zero included, is passed along
            // with them.
            int shown = 0;
            for (int t : targets)
                if (t >= 1) ++shown;
            UIUtils::addCollectObjectiveGoal(on, targets, collectGoalPositions(shown, 0.65f - f), 0);
            break;
        }
        default:
            break;
    }
}

void LayerIntro::addSlot(engine::Node* on, int slot, const powerupUIInfo& info) {
    selectedMarks[slot] = fileSprite("buttons/common/selected_button.png", 1.1f);
    engine::Sprite* badge = fileSprite("buttons/common/blue_button.png", 1.1f);
    countBadges[slot] = badge;
    const int count = player->getItemCount(info.itemId);
    // Baseline for updatePowerupCount, which redraws a slot only when its stock differs from this
    // number.
    lastCounts[slot] = count;
    countLabels[slot] = IntroOutroPieces::label(std::to_string(count), 40);
    IntroOutroPieces::place(countLabels[slot], badge, engine::Vec2(0.46f, 0.52f), 0);
    engine::ui::Button* plus = engine::ui::Button::create(
        "buttons/common/add_button.png", "buttons/common/add_button_pressed.png", "buttons/common/add_button_pressed.png");
    plus->setScale(1.1f);
    plus->setPosition(kBadgeAt);
    plus->setVisible(false);
    plusButtons[slot] = plus;

    const std::string box = "buttons/prem_powerups/Img_PremiumSelectLightContainer.png";
    engine::ui::Button* button = engine::ui::Button::create(box, box, box);
    // Copied so that the click lambda holds its own id rather than a reference into the slot
    // table, which onExit clears.
    const int itemId = info.itemId;
    button->addClickEventListener(
        [this, itemId, slot](engine::Ref* sender) { onPremPowerupsPreSelect(sender, itemId, slot); });
    // The unlock level itself counts as open: with 10, level 9 shows the lock and level 10 shows
    // the power-up.
    const bool locked = CoreLibrary::currentLevel < info.unlockLevel;
    engine::Sprite* icon = engine::Sprite::create(locked ? "buttons/common/LockIcon.png" : info.icon);
    icon->setPosition(slot == 1 ? engine::Vec2(70.f, 70.f) : engine::Vec2(67.f, 70.f));
    icon->setScale(slot == 0 ? 0.8f : 0.9f);
    button->addChild(icon, 121);
    if (!locked) {
        button->addChild(selectedMarks[slot], 250);
        button->addChild(plus, 250);
        button->addChild(badge, 250);
        if (count == 0) {
            plus->setVisible(true);
        } else {
            badge->setVisible(true);
        }
        // A suggested item starts out selected without a tap; the default of -1 matches none of
        // the slots. The arrays are set together because onExit goes by selected while
        // updatePowerupCount goes by chosenForCounting.
        if (info.itemId == suggestedItem) {
            selected[slot] = true;
            chosenItems[slot] = info.itemId;
            chosenForCounting[slot] = true;
            badge->setVisible(false);
            selectedMarks[slot]->setVisible(true);
        }
    }
    button->setScale(1.1f);
    slotButtons[slot] = button;
    IntroOutroPieces::place(button, on, engine::Vec2(info.x, info.y), 12);
}

void LayerIntro::onEnter() {
    PopupLayer::onEnter();
    scheduleUpdate();
}

// Loads the game scene's assets on the first update rather than in init or onEnter. The flag makes
// later updates return at once.
void LayerIntro::update(float) {
    if (assetsLoaded) return;
    Utilities::loadSceneGameAssets();
    assetsLoaded = true;
}

void LayerIntro::onExit() {
    // Dropped only if the registered intro is still this one, so that another intro registered in
    // the meantime keeps its place.
    if (GameIntroOutroUIUtils::getLayerIntro() == this) GameIntroOutroUIUtils::removeLayerIntro();
    for (const auto& [slot, info] : slots) {
        // Handing over at exit lets the player change picks freely, as the state sees only the
        // final choice. With slots 0 and 2 selected it receives items 1 and 4. Clearing the flag
        // here and the table below means a second exit adds nothing.
        if (!selected[slot]) continue;
        if (state) state->addIntroPowerupSelected(info.itemId);
        selected[slot] = false;
    }
    slots.clear();
    PopupLayer::onExit();
}

void LayerIntro::onBackPressed() {
    if (frame != nullptr) frame->closeOverlay();
}

// A tap on an open slot ends in one of three ways: a selected slot is deselected, a slot with
// stock is selected, and a slot without stock leads to the purchase layer.
void LayerIntro::onPremPowerupsPreSelect(engine::Ref*, int itemId, int slot) {
    auto found = slots.find(slot);
    // Locked slots have the click listener too, so this level test is what keeps them from being
    // chosen. An empty table, as after onExit, ends the call here as well.
    if (found == slots.end() || CoreLibrary::currentLevel < found->second.unlockLevel) return;
    SoundManager::playEffects(EFFECT_POWERUP_SELECTION);
    // Tested before the stock, so that a selected slot can be released whatever the count is now.
    if (selected[slot]) {
        selected[slot] = false;
        slotButtons[slot]->setOpacity(255);
        chosenItems[slot] = 0;
        selectedMarks[slot]->setVisible(false);
        countBadges[slot]->setVisible(true);
        chosenForCounting[slot] = false;
        return;
    }
    // Selecting only reads the stock; nothing is deducted here.
    if (player->getItemCount(itemId) >= 1) {
        selected[slot] = true;
        slotButtons[slot]->setOpacity(120);
        chosenItems[slot] = itemId;
        countBadges[slot]->setVisible(false);
        selectedMarks[slot]->setVisible(true);
        chosenForCounting[slot] = true;
        return;
    }
    // The callback captures the id and not this, so it does not depend on the popup still
    // existing. It asks for the running scene when it is called, and does nothing if there is none
    // or its tag is neither MAP nor GAME.
    closeThen([itemId]() {
        Item* item = ItemManager::getInstance()->getItem(itemId);
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running == nullptr) return;
        if (running->getTag() == ESceneTags::MAP) {
            if (auto* map = dynamic_cast<LevelStartMap*>(running)) {
                // The two casts are separate, so a map that does not take return codes still opens
                // the purchase layer. The code is set before that layer opens, as in the game
                // branch.
                if (auto* codes = dynamic_cast<PendingReturnScene*>(running))
                    codes->setPendingReturnCode(PendingReturnScene::kReturnLevelIntro);
                map->openPurchasePowerupLayer(item);
            }
        } else if (running->getTag() == ESceneTags::GAME) {
            if (auto* game = dynamic_cast<SceneGame*>(running)) {
                game->setPendingReturnCode(PendingReturnScene::kReturnLevelIntro);
                game->openPurchasePowerupLayer(item);
            }
        }
    });
}

// Brings the slots in line with the stock, for example after a purchase: a slot that showed the
// plus at 0 and now has 3 gets the text 3, its badge shown and its plus hidden.
void LayerIntro::updatePowerupCount() {
    if (frame != nullptr) frame->setChildPopupOpen(false);
    try {
        for (int slot = 0; slot < kSlots; ++slot) {
            // at throws std::out_of_range when onExit has already emptied the table; the handlers
            // below count that in error_log and the call ends normally.
            const powerupUIInfo& info = slots.at(slot);
            const int count = player->getItemCount(info.itemId);
            // A chosen slot is skipped before lastCounts is touched. Its badge therefore does not
            // cover the selected mark, and a changed stock is still noticed by a later call once
            // the slot is deselected.
            if (chosenForCounting[slot] || count == lastCounts[slot]) continue;
            lastCounts[slot] = count;
            countLabels[slot]->setString(std::to_string(count));
            countBadges[slot]->setVisible(true);
            plusButtons[slot]->setVisible(false);
        }
    } catch (const std::exception& e) {
        RulesAnalytics::count("error_log", "swirlet_838", std::to_string(CoreLibrary::currentLevel), e.what(), "",
                              "", 1, "", "", 1);
    } catch (...) {
        RulesAnalytics::count("error_log", "swirlet_838", std::to_string(CoreLibrary::currentLevel),
                              "unknown exception", "", "", 1, "", "", 1);
    }
}

void LayerIntro::showLeaderboardData(std::string data, std::string extra) {
    if (frame != nullptr) frame->showLeaderboardData(std::move(data), std::move(extra));
}

// The dark overlay goes on the container and the panel on a sliding layer of its own, so one can
// fade while the other slides.
void LayerIntro::showPowerUpUnlockedFtue() {
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::CallFunc::create([this]() {
            engine::Layer* layer = engine::Layer::create();
            layer->setContentSize(container->getContentSize());
            layer->setName("PowerUpUnlockedFtue");
            engine::Sprite* hole = engine::Sprite::create("bg/BlackHole_Overlay.png");
            hole->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            hole->setPosition(container->getContentSize().width / 2.f, container->getContentSize().height / 2.f);
            container->addChild(hole, 1000);
            UIUtils::fadeInAfterDelay(hole, 0);

            const float sf = UIUtils::getScaleFactor();
            engine::Sprite* panel = IntroOutroPieces::frameSprite("frame_intro.png", engine::Size(800.f, 600.f));
            // The 800 by 600 panel comes out at 640 by 360 times sf. The text's scale of 1.25 and
            // 1.6667 is 1/0.8 and 1/0.6, which cancels the uneven squash and keeps the letters in
            // proportion; change one pair and the other has to follow.
            panel->setScale(0.8f * sf, 0.6f * sf);
            panel->setPositionNormalized(engine::Vec2(0.5f, 0.65f));
            engine::Label* text = UIUtils::createLabel("You can now start the level\nwith these powerups!",
                                                       Constants::DefaultFont, 50);
            text->setHorizontalAlignment(engine::TextHAlignment::CENTER);
            text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            text->setScale(1.25f, 1.6667f);
            text->setColor(engine::Color3B(97, 190, 198));
            IntroOutroPieces::place(text, panel, engine::Vec2(0.5f, 0.5f), 0);
            engine::ui::Button* go = UIUtils::generateButton(ButtonConfig("  Continue  ", 80, 0, 100));
            go->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            IntroOutroPieces::place(go, panel, engine::Vec2(0.5f, 0.1f), 0);
            layer->addChild(panel, 1001);

            auto* touches = engine::EventListenerTouchOneByOne::create();
            touches->setSwallowTouches(true);
            // Returning true claims the touch, and with swallowing on it is not passed to
            // listeners that rank below the overlay.
            touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
            hole->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, hole);

            tutorialClosing = false;
            go->addClickEventListener([this, layer, hole](engine::Ref*) { closeTutorial(layer, hole); });
            auto* keys = engine::EventListenerKeyboard::create();
            keys->onKeyReleased = [this, layer, hole](engine::EventKeyboard::KeyCode code, engine::Event* event) {
                if (code != engine::EventKeyboard::KeyCode::KEY_BACK || CoreLibrary::isBackButtonDisabled) return;
                // Keeps the same key release from reaching further listeners, which could act on
                // the back key a second time.
                event->stopPropagation();
                closeTutorial(layer, hole);
            };
            layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
            UIUtils::addSlidingChild(this, layer, false, engine::Vec2::ZERO);
        }),
        nullptr));
}

// Both Continue and the back key lead here; the flag lets only the first through, so the layer is
// not removed twice. The overlay is killed at 1 s, later than the 0.8 s passed to its fade.
void LayerIntro::closeTutorial(engine::Node* layer, engine::Node* hole) {
    if (tutorialClosing) return;
    tutorialClosing = true;
    UIUtils::removeSlidingChild(layer, false, nullptr);
    UIUtils::fadeOutAfterDelay(hole, 0.8f);
    Utilities::killAfterDelay(hole, 1.f);
}

// Needs init to have run, since it reads the frame and the third slot's button. The overlay comes
// 0.75 s after the call and the hand at 1.5 s.
void LayerIntro::showSharingGardenFtue() {
    sharingGardenFtue = true;
    if (playButton != nullptr) playButton->setEnabled(false);
    engine::Node* on = frame->getFramePicture();
    engine::ui::Button* third = slotButtons[2];
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.75f), engine::CallFunc::create([this, on, third]() {
            engine::Sprite* hole = engine::Sprite::create("bg/BlackHole_Overlay.png");
            hole->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // The button is a child of the same frame picture, so its position serves the overlay
            // and the hand without conversion.
            hole->setPosition(third->getPosition());
            hole->setScale(1.6f);
            on->addChild(hole, 1000);
            UIUtils::fadeInAfterDelay(hole, 0);
            tutorialNodes.push_back(hole);
        }),
        engine::DelayTime::create(0.75f), engine::CallFunc::create([this, on, third]() {
            engine::SkeletonAnimation* hand = engine::SkeletonAnimation::createWithJsonFile(
                "Animations/Hand_FTUE/Hand_Swap.json", "Animations/Hand_FTUE/Hand_Swap.atlas", 0.5f);
            if (hand == nullptr) return;
            hand->setAnimation(0, "animation", true);
            hand->setTimeScale(1.f);
            hand->setPosition(third->getPosition() + engine::Vec2(25.f, -25.f));
            hand->setScale(1.3f);
            hand->setRotation(-45.f);
            // Starts transparent so that the FadeIn below has a visible effect.
            hand->setOpacity(0);
            on->addChild(hand, 1200);
            hand->runAction(engine::FadeIn::create(0.3f));
            tutorialNodes.push_back(hand);
        }),
        nullptr));
}
