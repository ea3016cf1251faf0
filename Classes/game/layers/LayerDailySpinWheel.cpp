/*
 * Runs the daily prize wheel, from its opening over the map to the reward and the clean-up. init()
 * draws the prize before it builds the wheel, so the spin only acts out a result already fixed.
 * The first update() starts free turns of one second each, and the callback ending a turn picks
 * the next step: another free turn, or stopSpinWheel() once Stop was pressed. handleWheelStop()
 * then swaps Stop for Claim. When the layer leaves the map scene, onExit() gives the map its
 * scrolling back and, if wasAutoOpened is set, starts the level.
 */
#include "game/layers/LayerDailySpinWheel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/AffineTransform.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/economy/CoinReward.h"
#include "game/economy/ItemReward.h"
#include "game/economy/LifeReward.h"
#include "game/economy/LootTableManager.h"
#include "game/economy/Reward.h"
#include "game/layers/MetaPictures.h"
#include "game/model/Player.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/ButtonConfig.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/StatsManager.h"

bool LayerDailySpinWheel::wasAutoOpened = false;

namespace {

bool isLife(const Reward* reward) { return dynamic_cast<const LifeReward*>(reward) != nullptr; }
bool isCoin(const Reward* reward) { return dynamic_cast<const CoinReward*>(reward) != nullptr; }

// The map's scrolling, when the wheel lies over the map.
void mapScroll(bool on) {
    if (SceneMap* map = SceneMap::running()) map->enableMapScroll(on);
}

constexpr float kPi = 3.14159265358979323846f;
constexpr int kPartOvershootLimit = 15;  // lrand48() % 15: 0 to 14 degrees
constexpr size_t kPartItemLimit = 8;

Player* player() { return GameManager::getInstance()->getPlayer(); }

void count(const std::string& kingdom, const std::string& phylum, const std::string& clazz, int value) {
    StatsManager::count("daily_spin_system", kingdom, phylum, clazz, "", "", value, "", "", 1);
}

}  // namespace

// Bounding boxes are in the parent's space, so a's box has to go through world space before the
// two can be compared. A node without a parent is taken to be in world space already. Under a
// turning parent such as the wheel the converted box is the upright rectangle around the turned
// one, so the test is slightly generous.
bool nodeIntersectsNode(engine::Node* a, engine::Node* b) {
    if (a == nullptr || b == nullptr) return false;
    engine::Rect box = a->getBoundingBox();
    if (a->getParent() != nullptr) box = a->getParent()->getNodeToWorldTransform().applyRect(box);
    if (b->getParent() != nullptr) box = b->getParent()->getWorldToNodeTransform().applyRect(box);
    return box.intersectsRect(b->getBoundingBox());
}

LayerDailySpinWheel* LayerDailySpinWheel::create() {
    auto* layer = new LayerDailySpinWheel();
    layer->autorelease();
    return layer;
}

LayerDailySpinWheel::~LayerDailySpinWheel() = default;

bool LayerDailySpinWheel::isSpinDue() {
    return player()->isDateValidForDailySpinReward(Utilities::getCurrentFullDate());
}

LayerDailySpinWheel* LayerDailySpinWheel::showOver(engine::Node* map, bool autoOpened) {
    wasAutoOpened = autoOpened;
    LayerDailySpinWheel* wheel = create();
    mapScroll(false);
    if (!wheel->init()) {
        mapScroll(true);
        // A wheel that failed init() is never added to the map, so its onExit() will not run. The
        // level start and the flag reset that normally happen there are done here instead.
        if (autoOpened) {
            wasAutoOpened = false;
            GameIntroOutroUIUtils::startNewGame(CoreLibrary::currentLevel, false, false);
        }
        return nullptr;
    }
    wheel->setTag(1);
    UIUtils::addSlidingChild(map, wheel, true, engine::Vec2::ZERO);
    return wheel;
}

// Flattens the table's entries into one list and appends to items without clearing it. The
// pointers are borrowed: this layer never deletes them. An exception from the lookup is logged,
// and init() then sees an empty list.
void LayerDailySpinWheel::getSpinWheelItems(const std::string& table, std::vector<Reward*>& items) {
    try {
        for (const RewardData& entry : LootTableManager::getInstance()->getLootTable(table).entries)
            for (Reward* reward : entry.rewards)
                if (reward != nullptr) items.push_back(reward);
    } catch (const std::exception& e) {
        engine::log("Loot Table %s not found. Exception: %s", table.c_str(), e.what());
    }
}

bool LayerDailySpinWheel::init() {
    if (!engine::Layer::init()) return false;
    std::vector<Reward*> items;
    getSpinWheelItems(kTable, items);
    std::vector<Reward*> drawn;
    if (!items.empty()) drawn = LootTableManager::getInstance()->rewardItem(kTable, true);
    if (items.empty() || drawn.empty() || drawn.front() == nullptr) {
        // Without rewards there is no wheel to turn (nor a segment to divide).
        engine::log("LayerDailySpinWheel: the loot table %s gives no rewards; no wheel", kTable);
        return false;
    }
    setSwallowsTouches(true);
    container_ = UIUtils::getContainerNode();
    addChild(container_);
    content_ = engine::Layer::create();
    content_->setContentSize(engine::Size(950.f, 1400.f));
    prize_ = drawn.front();
    addSpinWheel();
    for (size_t i = 0; i < items.size(); ++i) {
        // Item i sits at i segments counter-clockwise from the right-hand side. With eight items a
        // segment is 45 degrees, so item 0 is at the right (0.85, 0.5) and item 2, at 90 degrees,
        // is at the top (0.5, 0.85), under the pointer.
        const float a = static_cast<float>(i) * segmentAngle_;
        const float r = a * kPi / 180.f;
        Reward* reward = items[i];
        engine::Sprite* icon = reward->getIconSprite();
        // A reward without a picture still takes its place on the wheel.
        if (icon == nullptr) icon = engine::Sprite::create();
        icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        icon->setTag(static_cast<int>(i));
        icon->setScale(isLife(reward) ? 0.5f : 1.2f);
        if (isCoin(reward)) {
            engine::Label* qty = UIUtils::createLabel(std::to_string(reward->getQty()), Constants::UIFont, 50);
            qty->setColor(engine::Color3B(97, 190, 198));
            qty->setAnchorPoint(engine::Vec2(0.5f, 1.f));
            qty->setPositionNormalized(engine::Vec2(0.5f, 0.f));
            qty->setName("QTY");
            icon->addChild(qty);
        }
        // The prize is found by address, so it must be one of the table's own objects, not a copy.
        // prizeAngle_ is the clockwise turn that brings it to the top: item 0 needs 270 degrees,
        // item 2 needs 90 + 270 = 360, a full turn.
        if (reward == prize_) {
            prizeAngle_ = a + 270.f;
            prizeIndex_ = static_cast<int>(i);
        }
        // Points the top of the icon away from the hub: item 2 gets 360 and stands upright at the
        // top, item 0 gets 450, a quarter turn clockwise.
        icon->setRotation(360.f - a + 90.f);
        icon->setPositionNormalized(engine::Vec2(0.35f * std::cos(r) + 0.5f, 0.35f * std::sin(r) + 0.5f));
        wheel_->addChild(icon);

        // An invisible peg on the border to the next segment, half a segment further on (22.5
        // degrees for item 0 of eight). animateStopper() tests these against the pointer, and
        // their number also serves as the item count.
        const float half = r + segmentAngle_ * kPi / 360.f;
        engine::Sprite* peg = engine::Sprite::create();
        peg->setPositionNormalized(engine::Vec2(0.49f * std::cos(half) + 0.5f, 0.49f * std::sin(half) + 0.5f));
        peg->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        peg->setContentSize(pointerHit_->getContentSize() * 2.f);
        wheel_->addChild(peg);
        pegs_.push_back(peg);
    }
    schedule([this](float dt) { animateStopper(dt); }, "animateStopper");

    ButtonConfig stop("Stop", 70, 0, 100, [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) buttonPressed(sender);
    });
    stop_ = UIUtils::generateButton(stop);
    ButtonConfig claim("Claim", 70, 0, 100, [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) buttonPressed(sender);
    });
    claim_ = UIUtils::generateButton(claim);
    for (engine::ui::Button* button : {stop_, claim_}) {
        button->setAnchorPoint(engine::Vec2(0.5f, 0.08f));
        button->setPositionNormalized(engine::Vec2(0.5f, 0.08f));
        content_->addChild(button);
    }
    // Both buttons lie in the same place and share one handler, which tells them apart by the
    // action tag.
    stop_->setTag(kStopTag);
    stop_->setActionTag(kStopTag);
    claim_->setTag(kClaimTag);
    claim_->setActionTag(kClaimTag);
    claim_->setVisible(false);

    close_ = MetaPictures::button("button_close.png", "button_close_pressed.png");
    close_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    close_->setPosition(content_->getContentSize().width, content_->getContentSize().height);
    close_->addClickEventListener([this](engine::Ref* sender) { closeButtonPressed(sender); });
    content_->addChild(close_);

    UIUtils::addGenericOverlay(container_, content_, "", 0.f, 0.f, false, "Swirlet Wheel", 75, true, true,
                               "overlays/generic/corner_deco.png");
    StatsManager::count("starter_pack", "purchase_dialog", "view", "", "", "", 1, "", "", 1);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        // While the back button is disabled the event is left alone and travels on to other
        // listeners.
        if (code != engine::EventKeyboard::KeyCode::KEY_BACK || CoreLibrary::isBackButtonDisabled) return;
        backKeyPressed();
        event->stopPropagation();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void LayerDailySpinWheel::addSpinWheel() {
    const engine::Size area = content_->getContentSize();
    wheel_ = engine::Sprite::create("dailySpin/spinBg.png");
    wheel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    wheel_->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    content_->addChild(wheel_, -1);
    engine::Sprite* knob = engine::Sprite::create("dailySpin/spinKnob.png");
    knob->setPosition(area.width / 2.f, area.height / 2.f);
    content_->addChild(knob);
    const float wheelHalf = wheel_->getContentSize().height / 2.f;
    pointer_ = engine::Sprite::create("dailySpin/spinStopper.png");
    pointer_->setAnchorPoint(engine::Vec2(0.5f, 0.9f));
    pointer_->setPosition(area.width / 2.f, area.height / 2.f + wheelHalf + 0.6f * pointer_->getContentSize().height);
    content_->addChild(pointer_, 1);
    // A separate, invisible box touching the wheel's upper rim takes the peg hits. The visible
    // pointer swings, so its own bounding box would change during the test.
    pointerHit_ = engine::Sprite::create();
    pointerHit_->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    pointerHit_->setPosition(area.width / 2.f, area.height / 2.f + wheelHalf);
    pointerHit_->setContentSize(knob->getContentSize() * 0.5f);
    content_->addChild(pointerHit_);
    std::vector<Reward*> items;
    getSpinWheelItems(kTable, items);
    // init() has already returned when the list is empty, so this never divides by zero. The angle
    // must be set before init() places the icons and pegs.
    segmentAngle_ = 360.f / static_cast<float>(items.size());
}

void LayerDailySpinWheel::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

// Needed for one frame only. started_ keeps a second onEnter() from starting another chain of
// turns on top of the running one.
void LayerDailySpinWheel::update(float) {
    if (started_) return;
    started_ = true;
    unscheduleUpdate();
    startSpinWheel();
}

// During the free spin remaining_ adds up the degrees turned so far, which stopSpinWheel() needs
// to know where the wheel stands. stopRequested_ is read only when a turn ends, so after Stop the
// wheel may keep full speed for up to a second.
void LayerDailySpinWheel::startSpinWheel() {
    speed_ = kFreeSpeed;
    remaining_ += kFreeSpeed;
    wheel_->runAction(engine::Sequence::create(engine::DelayTime::create(0.f),
                                               engine::RotateBy::create(1.f, static_cast<float>(kFreeSpeed)),
                                               engine::CallFunc::create([this]() {
                                                   if (stopRequested_)
                                                       stopSpinWheel();
                                                   else
                                                       startSpinWheel();
                                               })));
}

int LayerDailySpinWheel::overshootLimit() const {
    if (pegs_.size() <= kPartItemLimit) return kPartOvershootLimit;
    // Narrow segments: stay short of the segment's half, so the wheel rests
    // on the drawn prize.
    const int inside = static_cast<int>(segmentAngle_ / 2.f - 0.001f) + 1;
    // The result is used as a modulus, so it must be at least 1. Twenty items give segments of 18
    // degrees: 8.999 is cut to 8, plus 1 is 9, and the overshoot is 0 to 8, short of the border at
    // 9.
    return std::max(1, std::min(kPartOvershootLimit, inside));
}

void LayerDailySpinWheel::stopSpinWheel() {
    // On the first call remaining_ changes its meaning from degrees turned to degrees still to go.
    // After six free turns (1200 degrees, 120 past a full circle) with item 0 drawn, the target is
    // 360 - 120 + 270 = 510. Targets below 360 get one more circle, so there is room to slow down.
    if (!targetSet_) {
        int target = static_cast<int>(360.f - static_cast<float>(remaining_ % 360) + prizeAngle_);
        if (target <= 359) target += 360;
        remaining_ = target;
        targetSet_ = true;
    }
    if (static_cast<float>(remaining_) <= segmentAngle_) {
        overshoot_ = static_cast<int>(lrand48() % overshootLimit());
        // With eight segments the last slow step can pass the target by up to 14 degrees. The 510
        // of the example runs down to 310, 210, 110, 50 and then -10; an overshoot of 4 would
        // leave -6, and the lower bound of 0 keeps the wheel from turning backwards.
        remaining_ = std::max(0, remaining_ + overshoot_);
        const float last = static_cast<float>(remaining_);
        remaining_ = 0;
        wheel_->runAction(engine::Sequence::create(engine::RotateBy::create(1.f, last), engine::CallFunc::create([this]() {
                                                       unschedule("animateStopper");
                                                       handleWheelStop();
                                                   })));
        return;
    }
    // Halves the speed once less than two steps are left, but not below kSlowestSpeed. For a
    // target of 510 the steps are 200, 100, 100, 60 and 60 degrees, each taking one second.
    if (static_cast<float>(remaining_) / static_cast<float>(speed_) < 2.0f) speed_ = speed_ / 2;
    speed_ = std::max(speed_, kSlowestSpeed);
    // With many narrow segments the step never passes the target.
    if (pegs_.size() > kPartItemLimit) speed_ = std::min(speed_, remaining_);
    remaining_ -= speed_;
    wheel_->runAction(engine::Sequence::create(engine::DelayTime::create(0.f),
                                               engine::RotateBy::create(1.f, static_cast<float>(speed_)),
                                               engine::CallFunc::create([this]() { stopSpinWheel(); })));
}

void LayerDailySpinWheel::animateStopper(float) {
    // The check runs from init() on, before the first turn sets a speed, and the next line divides
    // by it.
    if (speed_ <= 0) return;
    // Seconds one segment needs to pass the pointer. The swing below takes 5.6 sixths of that, so
    // it ends before the next peg arrives: at 45 degrees and speed 200 that is 0.21 of 0.225
    // seconds.
    const double t = static_cast<double>(segmentAngle_) / speed_;
    for (engine::Node* peg : pegs_) {
        if (pointerAnimating_ || !nodeIntersectsNode(pointerHit_, peg)) continue;
        // The angle the pointer falls back to: about -39 degrees at speed 200, -11 at 100 and
        // upright at 60. Speeds under 60, possible with many segments, would tip it the other way,
        // hence the cap at 0.
        double d = (speed_ - kSlowestSpeed) * -0.2785714285714286;
        if (d > 0) d = 0;
        pointerAnimating_ = true;
        pointer_->runAction(engine::Sequence::create(
            engine::RotateTo::create(static_cast<float>(2 * t / 6), -45.f),
            engine::DelayTime::create(static_cast<float>(0.6 * t / 6)),
            engine::RotateTo::create(static_cast<float>(3 * t / 6), static_cast<float>(d)),
            engine::CallFunc::create([this]() { pointerAnimating_ = false; })));
    }
}

void LayerDailySpinWheel::handleWheelStop() {
    atRest_ = true;
    engine::Sprite* glow = engine::Sprite::create("overlays/shareit/chest_glow.png");
    glow->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    glow->setScale(0.1f);
    glow->setGlobalZOrder(5.f);
    glow->setOpacity(220);
    content_->addChild(glow);
    glow->runAction(engine::ScaleTo::create(0.7f, 1.6f));
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, -10.f)));

    // Icons carry their item index as tag, which is how the prize's picture is found. The global Z
    // orders stack glow (5), icon (6) and quantity (7).
    if (engine::Node* icon = wheel_->getChildByTag(prizeIndex_)) {
        const float s = isLife(prize_) ? 1.5f : 2.5f;
        const engine::Size size = wheel_->getContentSize();
        icon->runAction(engine::MoveTo::create(0.7f, engine::Vec2(size.width / 2.f, size.height / 2.f)));
        icon->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.7f, s),
            engine::RepeatForever::create(engine::Sequence::create(engine::ScaleTo::create(0.5f, s - 0.1f),
                                                                   engine::ScaleTo::create(0.5f, s + 0.1f)))));
        icon->setGlobalZOrder(6.f);
        // Counters the overshoot drawn in stopSpinWheel(), which turned the icon along with the
        // wheel.
        icon->setRotation(icon->getRotation() - static_cast<float>(overshoot_));
        if (engine::Node* qty = icon->getChildByName("QTY")) qty->setGlobalZOrder(7.f);
    }
    stop_->setVisible(false);
    claim_->setVisible(true);
}

// Item ids outside the switch and other reward types give an empty string, so a new reward needs
// its name added here to show up in the statistics.
std::string LayerDailySpinWheel::getRewardTypeForStats(const Reward* reward) {
    if (reward == nullptr) return "";
    if (isCoin(reward)) return "coin";
    if (isLife(reward)) return "infinite_life";
    const auto* item = dynamic_cast<const ItemReward*>(reward);
    if (item == nullptr) return "";
    switch (item->getItemId()) {
        case 1: return "two_shot";
        case 2: return "chakra_rocket";
        case 4: return "flowerpot";
        case 6: return "broom";
        default: return "";
    }
}

void LayerDailySpinWheel::buttonPressed(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (button == nullptr) return;
    button->setEnabled(false);
    if (button->getActionTag() == kStopTag) {
        if (stopRequested_) return;
        count("spin_stop_click", "", "", 1);
        // Day and reward are booked on the press, not when the wheel rests. Closing the layer
        // while it slows down therefore neither loses the prize nor allows a second spin today;
        // Claim only counts and closes.
        player()->addDailySpinRewardedDate(Utilities::getCurrentFullDate());
        prize_->grantReward();
        stopRequested_ = true;
        UIUtils::disableButton(stop_);
    } else if (button->getActionTag() == kClaimTag) {
        count("spin_claim_click", "", getRewardTypeForStats(prize_), prize_->getQty());
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // The scene runs the removal as an action, after the button's touch handling is over, and
        // the reference keeps the layer alive until then.
        engine::RefPtr<LayerDailySpinWheel> self(this);
        engine::Node* runner = scene != nullptr ? static_cast<engine::Node*>(scene) : this;
        runner->runAction(engine::CallFunc::create([self]() {
            UIUtils::removeSlidingChild(self.get(), true, nullptr);
            mapScroll(true);
        }));
    }
}

// The prize is reported only after Stop, because before that it has not been granted.
void LayerDailySpinWheel::countClose() {
    if (stopRequested_)
        count("spin_close_click", "after_spin_stop", getRewardTypeForStats(prize_), prize_->getQty());
    else
        count("spin_close_click", "before_spin_stop", "", 1);
}

// Closing before Stop records no date, so today's spin stays open.
void LayerDailySpinWheel::closeButtonPressed(engine::Ref*) {
    countClose();
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    mapScroll(true);
    UIUtils::removeSlidingChild(this, true, nullptr);
}

void LayerDailySpinWheel::backKeyPressed() {
    countClose();
    UIUtils::handleChildLayerRemoval(this);
    mapScroll(true);
}

// Map state is restored here as well as in the handlers, so it also comes back when the layer is
// removed in another way. Nothing on the map is touched when a different scene is running.
void LayerDailySpinWheel::onExit() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene != nullptr && scene->getTag() == ESceneTags::MAP) {
        SceneMap* map = SceneMap::running();
        if (map != nullptr) {
            map->releaseButtonLock();
            map->enableMapScroll(true);
            map->forceUpdateCoins();
        }
        if (wasAutoOpened) {
            // Once: a later opening from the map's button starts no level.
            wasAutoOpened = false;
            GameIntroOutroUIUtils::startNewGame(CoreLibrary::currentLevel, false, false);
        }
        // Without a Stop the spin is still due, so the map keeps its button.
        if (stopRequested_ && map != nullptr) map->hideDailySpinButton();
    }
    unschedule("animateStopper");
    engine::Layer::onExit();
}
