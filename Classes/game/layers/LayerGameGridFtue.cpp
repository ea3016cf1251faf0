// The board tutorial: the level's tutorial steps, one at a time, over a dark
// overlay: a banner text, a hand over the cells to swap, only the allowed
// tiles touchable, and a skip button; a step that teaches a premium power-up
// opens the premium bar instead.
#include <algorithm>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManager.h"
#include "game/core/RulesAnalytics.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridPremiumHost.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/model/FtueStep.h"
#include "game/model/Player.h"
#include "game/objectives/Objective.h"
#include "game/tiles/TileBase.h"
#include "game/tiles/TileBlock.h"
#include "game/tiles/TileHazard.h"
#include "game/tiles/TileItem.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"

namespace {

// Runs the tutorial as a queue in CoreLibrary::ftueSteps whose front entry is the step on screen.
// showFtue checks that entry, darkens the board, locks the tiles and adds the banner, hand and
// listeners; ftueStepShown then raises and unlocks what the step needs. clearFtue undoes this,
// reports the step and takes it off the queue, after which showFtue can be called for the next
// one. The flag ftueShowing ties the two together: showFtue returns while it is set, and clearFtue
// returns while it is not. Nodes to fade out later are gathered in ftueNodes.
constexpr int kRegular = 1;
constexpr int kPowerup = 2;
constexpr int kBlocker = 3;
constexpr int kHazard = 4;
constexpr int kItem = 7;
constexpr int kPinwheel = 1;
constexpr int kIceSpawner = 2;
constexpr int kPathObjective = 3;
constexpr int kPremiumSlots = 4;
// Added to the current time this puts the next hint more than eleven days ahead, which in practice
// turns hints off during a step.
constexpr int kHideHintSeconds = 999999;
constexpr int kHintWaitSeconds = 5;
constexpr float kFadeSeconds = 0.6f;

// Drawing orders while a step shows, and restored.
namespace Z {
// The overlay at 130 is the dividing line: the shown values lie above it and the restored ones at
// or below it. A new value has to keep to its side, or a picture stays dark during a step or
// covers the overlay when it should not.
constexpr float kOverlay = 130, kCellShown = 140, kCellRestored = 95;
constexpr float kFrostShown = 146, kFrostRestored = 99;
constexpr float kBeltPathShown = 146, kBeltPathRestored = 100;
constexpr float kLeafShown = 147, kLeafRestored = 101;
constexpr float kPictureShown = 148, kPictureRestored = 110;
constexpr float kDecorShown = 150, kSparkleRestored = 120, kPowerupRestored = 110, kWallRestored = 130;
constexpr float kBlockerShown = 151, kBlockerRestored = 112;
constexpr float kHazardShown = 151, kIceRestored = 122, kPinwheelRestored = 121, kCloudRestored = 125;
constexpr float kHand = 170, kBanner = 1571, kBannerLabel = 1575, kSkip = 1770;
}  // namespace Z

int32_t nowSeconds() { return static_cast<int32_t>(engine::Clock::wallSeconds()); }

// Opacity 0, then after the delay a fade in.
void fadeInAfter(engine::Node* node, float delay) {
    // Callers may pass null. The opacity is set to zero at once, so the node stays unseen through
    // the delay.
    if (!node) return;
    node->setOpacity(0);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(kFadeSeconds),
                                             nullptr));
}

void setZ(engine::Node* node, float z) {
    if (node) node->setGlobalZOrder(z);
}

// The premium slot of the bar that holds an item, 0 for an item no slot holds.
int premiumSlotOf(int itemId) {
    switch (itemId) {
        case 6: return 1;
        case 3: return 2;
        case 7: return 4;
        default: return 0;
    }
}

// An empty list passes, which lets a step leave out its hand or its tiles. With n = 81, cell 80
// passes and cell 81 fails.
bool cellsOnBoard(const std::vector<int32_t>& list, int n) {
    return std::all_of(list.begin(), list.end(), [n](int32_t a) { return a >= 0 && a < n; });
}

// A tile's pictures raised above the overlay (shown) or back (restored).
void layerTile(TileBase* t, bool shown, bool withPictures) {
    // Used in both directions, so each picture raised here has its way back in the same line.
    if (!t) return;
    auto* blocker = dynamic_cast<TileBlock*>(t);
    // Restoring includes the pictures whatever withPictures says, while raising them depends on
    // it. With it false only blocker sprites and hazard pictures come up.
    if (withPictures || !shown) {
        if (t->kind == kRegular || (t->kind == kBlocker && blocker && blocker->colourUnder))
            setZ(t->sprite, shown ? Z::kPictureShown : Z::kPictureRestored);
        setZ(t->sparkle, shown ? Z::kDecorShown : Z::kSparkleRestored);
        if (t->kind == kItem)
            if (auto* item = dynamic_cast<TileItem*>(t)) setZ(item->itemNode, shown ? Z::kDecorShown : Z::kSparkleRestored);
        if (t->kind == kPowerup) setZ(t->effectNode, shown ? Z::kDecorShown : Z::kPowerupRestored);
    }
    if (t->kind == kBlocker && blocker) setZ(blocker->blockerSprite, shown ? Z::kBlockerShown : Z::kBlockerRestored);
    if (t->kind == kHazard) {
        if (auto* h = dynamic_cast<TileHazard*>(t)) {
            // Hazards share one shown order but return to different ones: 122 for ice, 121 for a
            // pinwheel, 125 for other kinds.
            float restored = h->hazardKind == kIceSpawner ? Z::kIceRestored
                             : h->hazardKind == kPinwheel ? Z::kPinwheelRestored
                                                          : Z::kCloudRestored;
            setZ(h->icePicture, shown ? Z::kHazardShown : restored);
            setZ(h->hazardAnimation, shown ? Z::kHazardShown : restored);
        }
    }
}

}  // namespace

void LayerGameGrid::showFtue(bool turnStart) {
    // The flag is set before anything else happens, so a second call during a step changes
    // nothing. The paths below that show no step must reset it.
    if (CoreLibrary::simulation || ftueShowing) return;
    ftueShowing = true;
    auto& steps = CoreLibrary::ftueSteps;
    LayerGameGridPremiumHost* bar = getPremiumHost();
    if (steps.empty()) {
        if (scene) scene->setSettingsEnabled(true);
        ftueShowing = false;
        return;
    }
    // Copied because clearFtue erases the front entry, and because the delayed callbacks need the
    // step after this function has returned.
    const FtueStep step = steps.front();
    const int n = cellCount();
    const bool premium = step.powerupId != 0;
    // The cell numbers index the board's arrays later on, so a bad step is dropped before anything
    // is drawn. The call then repeats itself for the next step; each round removes one entry, so
    // it ends at the latest with an empty list.
    if (!cellsOnBoard(step.activeTiles, n) || !cellsOnBoard(step.visibleTiles, n) || !cellsOnBoard(step.handPos, n) ||
        (premium && (premiumSlotOf(step.powerupId) == 0 || !itemKnown(step.powerupId)))) {
        engine::log("LayerGameGrid: level %d: tutorial step %d skipped (a cell off the board or an unknown item)",
                    CoreLibrary::currentLevel, ftueStepCount + 1 - static_cast<int>(steps.size()));
        steps.erase(steps.begin());
        ftueShowing = false;
        showFtue(turnStart);
        return;
    }
    if (scene) scene->setSettingsEnabled(false);
    if (bar) bar->setPremiumTapsEnabled(false);

    float delay = 1.f;
    if (firstFtueShow) {
        // The long first delay is offered once. A first show with turnStart false uses up the flag
        // too and keeps the one-second delay.
        firstFtueShow = false;
        if (turnStart) {
            Player* player = GameManager::getInstance()->getPlayer();
            delay = player && player->getCurrentLevel() == 1 ? 9.f : 3.85f;
        }
    }

    engine::Sprite* overlay = engine::Sprite::create("bg/blackOverlay.png");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = overlay->getContentSize();
    overlay->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    overlay->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    // Stretches the picture to the visible size on each axis: a 100 by 100 picture on a 1080 by
    // 1920 view gets scales 10.8 and 19.2. The test avoids a division by zero.
    if (size.width > 0 && size.height > 0) overlay->setScale(visible.width / size.width, visible.height / size.height);
    overlay->setGlobalZOrder(Z::kOverlay);
    engine::Node* host = getScene();
    (host ? host : this)->addChild(overlay);
    ftueNodes.push_back(overlay);
    fadeInAfter(overlay, delay);
    nextHintTime = nowSeconds() + kHideHintSeconds;
    // Locks the whole board first. ftueStepShown then unlocks the step's active tiles, and
    // restoreFtueDrawingOrders unlocks the rest when the step ends.
    for (TileBase* t : cells)
        if (t) t->selectable = false;

    const engine::Size board = container ? container->getContentSize() : getContentSize();
    if (!step.bannerString.empty()) {
        engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("frame_intro.png");
        if (banner) {
            // bannerPos counts tenths of the board's height: 7 on a board 1000 high puts the
            // banner at 700.
            banner->setPosition(engine::Vec2(board.width * 0.5f, board.height * step.bannerPos / 10.f));
            banner->setScale(step.bannerScaleX, step.bannerScaleY);
            banner->setCascadeOpacityEnabled(true);
            banner->setGlobalZOrder(Z::kBanner);
            addChild(banner);
            ftueNodes.push_back(banner);
            engine::Label* label = UIUtils::createLabel(step.bannerString, Constants::UIFont, 60);
            label->setTextColor(engine::Color4B(84, 187, 196, 255));
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            label->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
            // The label is a child of the banner and would be stretched with it. The inverse scale
            // cancels that: a banner scale of 2 gives the label 0.5, so the text keeps its size. A
            // zero scale has no inverse and is left out.
            if (step.bannerScaleX != 0.f && step.bannerScaleY != 0.f)
                label->setScale(1.f / step.bannerScaleX, 1.f / step.bannerScaleY);
            label->setGlobalZOrder(Z::kBannerLabel);
            banner->addChild(label);
            fadeInAfter(banner, delay);
            fadeInAfter(label, delay);
        }
    }

    if (premium) {
        Player* player = GameManager::getInstance()->getPlayer();
        // The step cannot be played without the item. clearFtue has to come before steps.clear(),
        // since it works out the step number from the length of the list.
        if (!player || player->getItemCount(step.powerupId) <= 0) {
            clearFtue();
            steps.clear();
            return;
        }
        const int slot = premiumSlotOf(step.powerupId);
        // Turns off the slots before the taught one; the release in startPremiumFtueStep turns all
        // four on again.
        if (bar)
            for (int s = 1; s < slot; ++s) bar->setPremiumSlotEnabled(s, false);
        // A premium step raises its cells after the delay, whereas other steps do so at once, in
        // the branch below, while the overlay is still invisible.
        runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::CallFunc::create([this, step] { ftueStepShown(step); }), nullptr));
    } else {
        ftueStepShown(step);
    }

    if (!step.handPos.empty()) {
        addFtueHand(step, delay);
    } else if (!premium) {
        // A text step ends with any tap.
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // clearFtue must run first, as showFtue would return while the old step counts as showing.
        // The false result leaves the touch unclaimed by this listener.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            clearFtue();
            showFtue(true);
            return false;
        };
        ftueTapListener = listener;
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    if (premium) {
        startPremiumFtueStep(step, delay);
    } else if (!step.handPos.empty()) {
        // The button follows the hand by 2.5 s: with the first delay of 9 s it starts to fade in
        // at 11.5 s.
        addFtueSkipButton(delay + 2.5f);
    }
}

bool LayerGameGrid::itemKnown(int itemId) { return ItemManager::getInstance()->getItem(itemId) != nullptr; }

// Needs at least one cell in handPos, which showFtue checks before the call, along with the range
// of the cells.
void LayerGameGrid::addFtueHand(const FtueStep& step, float delay) {
    const auto& cellsToShow = step.handPos;
    int at = cellsToShow.front();
    const char* animation = "animation";
    if (cellsToShow.size() >= 2) {
        // Neighbours in a row differ by 1. On a board 9 wide, cells 40 and 41 give the horizontal
        // animation at 41, while 31 and 40 differ by 9 and give the vertical one at 31. A single
        // cell keeps the plain animation.
        const bool horizontal = std::abs(cellsToShow[0] - cellsToShow[1]) == 1;
        at = horizontal ? cellsToShow[1] : cellsToShow[0];
        animation = horizontal ? "animation4" : "animation3";
    }
    auto* hand = engine::SkeletonAnimation::createWithJsonFile("Animations/Hand_FTUE/Hand_Swap.json",
                                                               "Animations/Hand_FTUE/Hand_Swap.atlas", 0.5f);
    hand->setAnimation(0, animation, true);
    hand->setTimeScale(1.f);
    hand->setPosition(getCellPosition(at) - engine::Vec2(0.f, 40.f));
    hand->setGlobalZOrder(Z::kHand);
    hand->setScale(1.3f);
    container->addChild(hand);
    ftueNodes.push_back(hand);
    fadeInAfter(hand, delay);
}

void LayerGameGrid::addFtueSkipButton(float delay) {
    engine::Sprite* skip = engine::Sprite::create("buttons/common/skip_button.png");
    const engine::Size board = container ? container->getContentSize() : getContentSize();
    skip->setPosition(engine::Vec2(board.width * 0.5f, board.height * 0.955f));
    skip->setScale(0.7f * UIUtils::getScaleFactor());
    skip->setGlobalZOrder(Z::kSkip);
    addChild(skip);
    ftueNodes.push_back(skip);
    fadeInAfter(skip, delay);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    auto inside = [skip](engine::Touch* touch) {
        // The touch is converted into the button's own space, so it can be compared with the
        // unscaled content size although the button is drawn scaled.
        const engine::Vec2 local = skip->convertToNodeSpace(touch->getLocation());
        const engine::Size s = skip->getContentSize();
        return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
    };
    listener->onTouchBegan = [skip, inside](engine::Touch* touch, engine::Event*) {
        if (!inside(touch)) return false;
        skip->setTexture("buttons/common/skip_button_pressed.png");
        return true;
    };
    listener->onTouchEnded = [this, skip, inside](engine::Touch* touch, engine::Event*) {
        // A finger that has slid off the button before lifting does not skip the tutorial.
        if (!inside(touch)) return;
        skip->setTexture("buttons/common/skip_button.png");
        skipFtue();
    };
    ftueSkipListener = listener;
    // Bound to the button for its priority; clearFtue removes the listener before the button fades
    // out.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, skip);
}

void LayerGameGrid::startPremiumFtueStep(const FtueStep& step, float delay) {
    LayerGameGridPremiumHost* bar = getPremiumHost();
    if (!bar) return;
    // While this is on, skipFtue refuses to end the tutorial.
    bar->setPremiumTutorialOn(true);
    const int slot = premiumSlotOf(step.powerupId);
    auto release = [this, slot] {
        if (LayerGameGridPremiumHost* b = getPremiumHost()) {
            b->releasePremiumSlot(slot);
            for (int s = 1; s <= kPremiumSlots; ++s) b->setPremiumSlotEnabled(s, true);
        }
    };
    // With the premium mode already running there is nothing to point at, so the slots are
    // released at once and no highlight is scheduled.
    if (premPowerupMode) {
        release();
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this, slot] {
                                           // The bar is fetched again when the delay is over
                                           // instead of keeping the pointer from before the wait.
                                           LayerGameGridPremiumHost* b = getPremiumHost();
                                           if (!b) return;
                                           b->highlightPremiumSlot(slot);
                                           if (CoreLibrary::ObjectiveType == kPathObjective) b->setLowZOrder();
                                       }),
                                       nullptr));
}

// What the step shows above the overlay, and the tiles it lets through.
void LayerGameGrid::ftueStepShown(const FtueStep& step) {
    const int n = cellCount();
    for (int a : step.visibleTiles) {
        if (a < 0 || a >= n) continue;
        const size_t i = static_cast<size_t>(a);
        // With onlyShowBlocker the cell itself stays under the overlay, and layerTile is told to
        // leave out the tile's pictures.
        if (!step.onlyShowBlocker) setZ(cellTouchNodes[i], Z::kCellShown);
        layerTile(cells[i], true, !step.onlyShowBlocker);
        if (frostTiles[i]) setZ(frostTiles[i]->overlaySprite, Z::kFrostShown);
        setZ(beltPathSprites[i], Z::kBeltPathShown);
        setZ(beltLeafSprites[i], Z::kLeafShown);
        setZ(wallSprites[i], Z::kDecorShown);
        // The wall stored at the left neighbour's index is raised as well. The first column is
        // left out because its i - 1 is the end of the row before: on a board 9 wide, cell 18
        // would reach cell 17.
        if (a % width != 0) setZ(wallSprites[i - 1], Z::kDecorShown);
    }
    for (int a : step.activeTiles)
        if (TileBase* t = GetTileFromGridAddress(a)) t->selectable = true;
    if (!step.onlyShowBlocker)
        if (Objective* objective = scene ? scene->getObjective() : nullptr)
            objective->ftueControl(true, step.visibleTiles);
}

void LayerGameGrid::restoreFtueDrawingOrders() {
    // Goes over the whole board, not just the step's visible cells, so it needs no record of what
    // was raised and also unlocks the tiles that showFtue locked.
    for (size_t i = 0; i < cells.size(); ++i) {
        setZ(cellTouchNodes[i], Z::kCellRestored);
        if (frostTiles[i]) setZ(frostTiles[i]->overlaySprite, Z::kFrostRestored);
        setZ(wallSprites[i], Z::kWallRestored);
        setZ(beltLeafSprites[i], Z::kLeafRestored);
        setZ(beltPathSprites[i], Z::kBeltPathRestored);
        if (TileBase* t = cells[i]) {
            layerTile(t, false, true);
            t->selectable = true;
        }
    }
}

void LayerGameGrid::clearFtue() {
    if (CoreLibrary::simulation || !ftueShowing) return;
    ftueShowing = false;
    // A step ended otherwise (the taught swap) must not leave its tap or skip
    // listener to end the next step.
    for (engine::EventListenerTouchOneByOne** l : {&ftueTapListener, &ftueSkipListener}) {
        if (!*l) continue;
        (*l)->setEnabled(false);
        getEventDispatcher()->removeEventListener(*l);
        *l = nullptr;
    }
    if (scene) scene->setSettingsEnabled(true);
    if (auto* bar = getPremiumHost()) bar->setPremiumTapsEnabled(true);
    if (Objective* objective = scene ? scene->getObjective() : nullptr) objective->ftueControl(false, {});
    // The nodes fade for 0.7 s and then remove themselves. Their parents hold them until then, so
    // ftueNodes can be emptied below and filled by the next step while the old ones are still
    // fading.
    for (engine::Node* node : ftueNodes)
        node->runAction(engine::Sequence::create(engine::FadeOut::create(0.7f), engine::RemoveSelf::create(), nullptr));
    // The overlay is added for each step shown, so an empty list means there is no step to report,
    // restore or take off the queue.
    if (ftueNodes.empty()) return;

    auto& steps = CoreLibrary::ftueSteps;
    // Has to be worked out before the erase below. With ftueStepCount 4 and three entries left it
    // gives 4 + 1 - 3 = 2, the second step.
    const int stepNumber = ftueStepCount + 1 - static_cast<int>(steps.size());
    const int level = CoreLibrary::currentLevel;
    std::string klass;
    std::string family;
    if ((level == 1 || level == 3 || level == 7) && stepNumber == 1) {
        if (CoreLibrary::FTUEType == 1) {
            klass = "ftue_objective_animated";
            // The time between the two marks in milliseconds: a start of 1500 and a stop of 4200
            // give "2700".
            family = std::to_string(ftueStopTime - ftueStartTime);
        } else if (CoreLibrary::FTUEType == 2) {
            klass = "ftue_objective_text";
        }
    }
    RulesAnalytics::count("ftue", std::to_string(level), "Ftue_" + std::to_string(stepNumber), klass, family, "", 1,
                          "", "", 1);
    restoreFtueDrawingOrders();
    if (!steps.empty()) steps.erase(steps.begin());
    ftueNodes.clear();
}

void LayerGameGrid::skipFtue() {
    LayerGameGridPremiumHost* bar = getPremiumHost();
    if (bar && bar->isPremiumTutorialOn()) return;
    RulesAnalytics::count("ui_nav", "skip_ftue", std::to_string(CoreLibrary::currentLevel), "click", "", "", 1, "", "",
                          1);
    // Brings hints back five seconds from now, replacing the far-off time that showFtue had set.
    nextHintTime = nowSeconds() + kHintWaitSeconds;
    clearFtue();
    // Drops the steps still waiting. It comes after clearFtue, which needs the list at its old
    // length for the step number.
    CoreLibrary::ftueSteps.clear();
}

void LayerGameGrid::handlePowerupClickedForFtue() {
    // Ends the current step before asking for the next. With no step showing the first call does
    // nothing, and the second shows whatever is first in the list.
    clearFtue();
    showFtue(true);
}

void LayerGameGrid::setFtueStartTime() { ftueStartTime = static_cast<int32_t>(Utilities::getTimeSinceAppLaunchMS()); }

void LayerGameGrid::setFtueStopTime() { ftueStopTime = static_cast<int32_t>(Utilities::getTimeSinceAppLaunchMS()); }
