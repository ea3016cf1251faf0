/*
 * Slides a banner in from the left, holds it, slides it out again and then tears down its own
 * content. The caller creates the layer, sets showGoal if it wants a plain message, and calls one
 * of the init methods; onEnter starts the slide and listens for touches. Both ways out, the timed
 * sequence and a tap through slideOut, end in killSelf, which clears the pointers, removes the
 * children, runs onExit and stops the grid's highlight. Banner, labels and mascot are stacked by
 * their global Z order, not by their order in the container.
 */
#include "game/layers/LayerLevelOverlay.h"

#include <array>
#include <new>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerGameGrid.h"
#include "game/objectives/ObjectiveColorNum.h"
#include "game/scenes/SceneGame.h"
#include "game/utils/UIUtils.h"

namespace {

constexpr float kSlideSeconds = 0.6f;
// Above the banner's 210, which in turn is above the mascot's 209, so text and icons stay readable
// on the banner.
constexpr int kBannerGlobalZ = 215;

engine::Label* bannerLabel(const std::string& text, int size, engine::Color3B colour, engine::Vec2 at) {
    engine::Label* label = UIUtils::createLabel(text, Constants::UIFont, size);
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->setColor(colour);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPositionNormalized(at);
    label->setGlobalZOrder(kBannerGlobalZ);
    return label;
}

}  // namespace

// Does not call init: showGoal is read there, so a caller that wants the message banner has to
// change it between the two calls.
LayerLevelOverlay* LayerLevelOverlay::create() {
    auto* layer = new (std::nothrow) LayerLevelOverlay();
    if (!layer) return nullptr;
    layer->autorelease();
    return layer;
}

// withMascot also lengthens slideInDelay and onScreenTime, which onEnter reads, so this has to run
// before the layer enters the scene. The mascot appears after 0.75 s and the banner starts to move
// at 3.75 s, which gives the mascot three seconds alone.
bool LayerLevelOverlay::init(bool mascot) {
    const bool ok = init();
    withMascot = mascot;
    if (withMascot) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kMascotDelay),
                                           engine::CallFunc::create([this]() { showMascot(); }),
                                           engine::CallFunc::create([]() {
                                               SoundManager::playEffects(EFFECT_MIREL_POPOUT_INTRO);
                                           }),
                                           nullptr));
    }
    return ok;
}

bool LayerLevelOverlay::init() {
    if (!engine::Layer::init()) return false;
    container = UIUtils::getContainerNode();
    addChild(container);
    const engine::Size s = container->getContentSize();
    banner = engine::Sprite::createWithSpriteFrameName("frame_intro.png");
    // A missing frame still gives a node, named after the frame, because the goal's labels and
    // icons are added to the banner and the slide runs on it.
    if (!banner) {
        banner = engine::Sprite::create();
        banner->setName("frame_intro.png");
    }
    banner->setScale(1.f);
    // Starts a full container width left of the origin, out of view until onEnter moves it.
    banner->setPosition(-s.width, s.height * 0.5f);
    banner->setGlobalZOrder(210);
    container->addChild(banner, 1);
    if (showGoal) {
        buildGoal();
    } else {
        introLabel = bannerLabel(CoreLibrary::IntroText, 70, engine::Color3B(84, 187, 196), engine::Vec2(0.5f, 0.5f));
        banner->addChild(introLabel, 3);
    }
    return true;
}

// Positions are fractions of the banner's size. Zero or more than six targets give an empty list.
std::vector<engine::Vec2> LayerLevelOverlay::collectGoalPlaces(int n) {
    // Evenly spread between 0.3 and 0.7 from four targets on (the two wider
    // layouts keep that span so the icons stay on the banner).
    switch (n) {
        case 1: return {{0.5f, 0.5f}};
        case 2: return {{0.4f, 0.5f}, {0.6f, 0.5f}};
        case 3: return {{0.3f, 0.5f}, {0.5f, 0.5f}, {0.7f, 0.5f}};
        case 4: return {{0.3f, 0.5f}, {0.433f, 0.5f}, {0.566f, 0.5f}, {0.7f, 0.5f}};
        case 5: return {{0.3f, 0.5f}, {0.4f, 0.5f}, {0.5f, 0.5f}, {0.6f, 0.5f}, {0.7f, 0.5f}};
        case 6: return {{0.25f, 0.5f}, {0.35f, 0.5f}, {0.45f, 0.5f}, {0.55f, 0.5f}, {0.65f, 0.5f}, {0.75f, 0.5f}};
        default: return {};
    }
}

// Objective types without a case keep the "Goal:" heading and, if IntroSprite is set, its picture
// at the default place. Type 1 moves the picture left to 0.33 to make room for the text at 0.55.
void LayerLevelOverlay::buildGoal() {
    banner->addChild(bannerLabel("Goal:", 80, engine::Color3B(194, 159, 90), engine::Vec2(0.5f, 0.825f)), 3);
    if (!CoreLibrary::IntroSprite.empty()) {
        introSprite = engine::Sprite::create(CoreLibrary::IntroSprite);
        introSprite->setPositionNormalized(engine::Vec2(0.48f, 0.5f));
        introSprite->setGlobalZOrder(kBannerGlobalZ);
        banner->addChild(introSprite, 3);
    }
    switch (CoreLibrary::ObjectiveType) {
        case 1:
            if (introSprite) introSprite->setPositionNormalized(engine::Vec2(0.33f, 0.5f));
            introLabel = bannerLabel(CoreLibrary::IntroText, 70, engine::Color3B(84, 187, 196), engine::Vec2(0.55f, 0.5f));
            banner->addChild(introLabel, 3);
            break;
        case 5:
            if (introSprite) introSprite->setPositionNormalized(engine::Vec2(0.48f, 0.45f));
            break;
        case 4:
            if (introSprite) introSprite->setScale(0.9f);
            break;
        case 2: {
            const std::array<int, 6> targets = ObjectiveColorNum::levelTargets();
            std::vector<int> counts(targets.begin(), targets.end());
            // Only colours with a target above zero take a place: targets of 10, 0, 5, 0, 0, 0
            // give n = 2 and the places 0.4 and 0.6, while the full list of counts is still passed
            // on.
            int n = 0;
            for (int c : counts) n += c > 0 ? 1 : 0;
            UIUtils::addCollectObjectiveGoal(banner, counts, collectGoalPlaces(n), kBannerGlobalZ);
            break;
        }
        default: break;
    }
}

// container is null once killSelf has run, so a late call adds nothing. The local order of 2 is
// higher than the banner's 1, but the global order of 209 puts the mascot behind it.
void LayerLevelOverlay::showMascot() {
    auto* mirel = engine::SkeletonAnimation::createWithJsonFile("Animations/Mirel_Intro/Mirel_Intro.json",
                                                                 "Animations/Mirel_Intro/Mirel_Intro.atlas", 0.5f);
    if (!mirel || !container) return;
    mirel->setAnimation(0, "Mirel_Intro", false);
    mirel->setTimeScale(1.f);
    mirel->setPositionNormalized(CoreLibrary::aspectRatio > 1.8f ? engine::Vec2(0.5f, 0.6f) : engine::Vec2(0.5f, 0.53f));
    mirel->setScale(3.7f);
    mirel->setGlobalZOrder(209);
    container->addChild(mirel, 2);
}

// The whole slide takes 1.3 + 0.6 + 1 + 0.6 = 3.5 s without the mascot and 3.75 + 0.6 + 3 + 0.6 =
// 7.95 s with it. Resetting exited lets onExit do its clean-up again after the layer has been
// entered anew.
void LayerLevelOverlay::onEnter() {
    engine::Layer::onEnter();
    exited = false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 o = director->getVisibleOrigin();
    const engine::Size v = director->getVisibleSize();
    if (banner) {
        banner->runAction(engine::Sequence::create(
            engine::DelayTime::create(slideInDelay()),
            engine::EaseElasticOut::create(
                engine::MoveTo::create(kSlideSeconds, engine::Vec2(o.x + 25 + v.width * 0.5f, o.y + v.height * 0.5f)),
                0.5f),
            engine::DelayTime::create(onScreenTime()),
            engine::EaseElasticIn::create(
                engine::MoveTo::create(kSlideSeconds, engine::Vec2(o.x - v.width * 0.5f, o.y + v.height * 0.5f)), 0.8f),
            engine::CallFuncN::create([this](engine::Node* n) { killSelf(n); }), nullptr));
    }
    touchListener = engine::EventListenerTouchOneByOne::create();
    // Claiming the touch is what makes the ended event arrive. Below level 2 a tap is claimed but
    // has no effect, so the first level's intro plays to its end.
    touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touchListener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (CoreLibrary::currentLevel >= 2) slideOut();
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

// Cuts the banner short from wherever it is. The running sequence is stopped first, because it
// would keep moving the banner and has its own killSelf at the end; the new sequence therefore has
// to call killSelf itself.
void LayerLevelOverlay::slideOut() {
    if (!banner) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 o = director->getVisibleOrigin();
    const engine::Size v = director->getVisibleSize();
    banner->stopAllActions();
    banner->runAction(engine::Sequence::create(
        engine::EaseElasticIn::create(
            engine::MoveTo::create(kSlideSeconds, engine::Vec2(o.x - v.width * 0.5f, o.y + v.height * 0.5f)), 0.8f),
        engine::CallFuncN::create([this](engine::Node* n) { killSelf(n); }), nullptr));
}

// Can run twice, from killSelf and later from the engine. exited keeps the listener from being
// removed a second time, and the isRunning test keeps the base class from leaving the scene twice.
void LayerLevelOverlay::onExit() {
    // killSelf runs this before the engine does when the layer leaves.
    if (!exited) {
        exited = true;
        unscheduleUpdate();
        if (touchListener) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
            touchListener = nullptr;
        }
    }
    if (isRunning()) engine::Layer::onExit();
}

// The members are bare pointers to children, so they are cleared around the removal; slideOut and
// showMascot test them for null. Calling onExit here drops the touch listener at once, so the
// emptied layer stops claiming taps even while it is still in the scene.
void LayerLevelOverlay::killSelf(engine::Node*) {
    // The banner's own action ends here: keep it alive past the removal.
    banner = nullptr;
    introLabel = nullptr;
    introSprite = nullptr;
    removeAllChildrenWithCleanup(true);
    container = nullptr;
    onExit();
    auto* game = dynamic_cast<SceneGame*>(engine::Director::getInstance()->getRunningScene());
    if (game && game->getGrid()) game->getGrid()->HighlightStop();
}
