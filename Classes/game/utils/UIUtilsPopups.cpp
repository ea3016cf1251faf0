// UIUtils: pop-ups sliding in and out over a darkening cover, and their
// fading counterparts.
#include "game/utils/UIUtils.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/core/CoreLibrary.h"
#include "game/core/SoundManager.h"
#include "game/utils/Utilities.h"

namespace {

// Puts pop-ups on the running scene, above an optional dark cover, and takes them off again by
// sliding or fading. A cover is a sibling of its pop-up and is found again by tag, with separate
// tags for the two styles, so the removal call must match the way the pop-up came in. Removal is
// asynchronous: the steps run as one sequence on the pop-up, which ends by removing itself.
// Sliding out also takes one entry off CoreLibrary::slideOverlayStack, which hasOverlayElems
// reads.
const char* const kCoverPicture = "bg/blackOverlay.png";
constexpr float kSlideSeconds = 0.6f;
constexpr float kSlideInPeriod = 0.5f;
constexpr float kSlideOutPeriod = 0.8f;
constexpr float kCoverFadeOutSeconds = 0.5f;
constexpr float kChildFadeOutSeconds = 0.5f;

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// A black cover centred on and stretched to the area.
engine::Sprite* makeCover(const engine::Size& area, int tag) {
    engine::Sprite* cover = engine::Sprite::create(kCoverPicture);
    if (cover == nullptr) return nullptr;
    cover->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    cover->setPosition(area.width / 2.f, area.height / 2.f);
    const engine::Size& own = cover->getContentSize();
    cover->setScale(own.width > 0.f ? area.width / own.width : 1.f,
                    own.height > 0.f ? area.height / own.height : 1.f);
    cover->setTag(tag);
    cover->setGlobalZOrder(0.f);
    return cover;
}

// Fades out and removes the cover of that tag: coverOwner's when given,
// else the scene's.
engine::CallFunc* coverStep(engine::Scene* scene, engine::Layer* coverOwner, int tag) {
    // The reference keeps the owner alive until the step has run, even if it leaves the stage
    // meanwhile. With neither owner nor scene the step does nothing.
    engine::RefPtr<engine::Node> owner(coverOwner != nullptr ? static_cast<engine::Node*>(coverOwner)
                                                             : static_cast<engine::Node*>(scene));
    return engine::CallFunc::create([owner, tag]() {
        if (!owner) return;
        // Looked up when the step runs, not when it is built. The fade then runs on the cover
        // itself, so the pop-up's sequence goes on without waiting for it.
        engine::Node* cover = owner->getChildByTag(tag);
        if (cover == nullptr) return;
        cover->runAction(engine::Sequence::create(engine::FadeOut::create(kCoverFadeOutSeconds),
                                                  engine::RemoveSelf::create(true), nullptr));
    });
}

}  // namespace

// The parent, or its tagged container, serves just as a measure for the start position and the
// cover; child and cover are added to the running scene. Without a child or a running scene
// nothing happens.
void UIUtils::addSlidingChild(engine::Node* parent, engine::Node* child, bool withCover, engine::Vec2 offset) {
    engine::Scene* scene = runningScene();
    if (child == nullptr || scene == nullptr) return;
    engine::Node* reference = parent != nullptr ? parent : scene;
    if (reference->getTag() != kContainerTag) {
        if (engine::Node* container = reference->getChildByTag(kContainerTag)) reference = container;
    }
    const engine::Size area = reference->getContentSize();
    // Only the vertical part of the offset is used.
    const float y = offset.length() == 0.f ? 0.f : offset.y;
    // Starts one area width to the left, so in an area 720 wide the child travels from x -720 to
    // 0.
    child->setPosition(-area.width, y);

    engine::Sprite* cover = withCover ? makeCover(area, kSlidingCoverTag) : nullptr;
    child->setGlobalZOrder(kPopupGlobalZ);
    if (cover != nullptr) scene->addChild(cover, kCoverLocalZ);
    scene->addChild(child, kPopupLocalZ);

    Utilities::ActionArray steps;
    if (cover != nullptr) {
        engine::RefPtr<engine::Sprite> kept(cover);
        // An instant step that starts the fade on the cover, so the darkening runs alongside the
        // slide instead of before it.
        steps.push_back(engine::CallFunc::create([kept]() { fadeInAfterDelay(kept.get(), 0.f); }));
    }
    steps.push_back(engine::CallFunc::create([]() { SoundManager::playEffects(EFFECT_INTERMISSION_SCREEN); }));
    steps.push_back(engine::EaseElasticOut::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0.f, y)),
                                                   kSlideInPeriod));
    child->runAction(Utilities::makeSequence(&steps));
}

void UIUtils::removeSlidingChild(engine::Node* child, bool removeCover, engine::Layer* coverOwner) {
    if (child == nullptr) return;
    // A pop-up already on its way out (a second tap on its close button)
    // is not removed twice.
    if (child->getActionByTag(kSlideOutActionTag) != nullptr) return;
    engine::Scene* scene = runningScene();
    const float width = child->getContentSize().width;
    // Comes after the check above, so a repeated call cannot take a second entry off the stack.
    // The test for empty is needed because pop_back on an empty container is undefined.
    if (!CoreLibrary::slideOverlayStack.empty()) CoreLibrary::slideOverlayStack.pop_back();

    Utilities::ActionArray steps;
    steps.push_back(engine::CallFunc::create([]() { SoundManager::playEffects(EFFECT_INTERMISSION_SCREEN); }));
    steps.push_back(engine::EaseElasticIn::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(-width, 0.f)),
                                                  kSlideOutPeriod));
    // Placed after the slide, so the cover begins to fade once the pop-up is out, 0.6 s in. It
    // must stay ahead of RemoveSelf, which cleans up the child and with it the rest of this
    // sequence.
    if (removeCover) steps.push_back(coverStep(scene, coverOwner, kSlidingCoverTag));
    steps.push_back(engine::RemoveSelf::create(true));
    engine::FiniteTimeAction* slide = Utilities::makeSequence(&steps);
    // This tag marks a pop-up as leaving; the check at the top and topSlidingChild both rely on
    // it.
    slide->setTag(kSlideOutActionTag);
    child->runAction(slide);
}

void UIUtils::handleChildLayerRemoval(engine::Node* node) {
    if (node == nullptr) return;
    if (node->getTag() == kContainerTag) {
        // A container stands for the pop-up holding it; a loose one is nothing to close.
        if (node->getParent() == nullptr) return;
        node = node->getParent();
    }
    removeSlidingChild(node, true, nullptr);
}

bool UIUtils::hasOverlayElems() { return !CoreLibrary::slideOverlayStack.empty(); }

// Returns the last match in child order, or null. Pop-ups already sliding out are passed over.
// Children added by FadeInChild have the same local z, so they count here too.
engine::Node* UIUtils::topSlidingChild(engine::Node* scene) {
    if (scene == nullptr) return nullptr;
    engine::Node* top = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (child->getLocalZOrder() != kPopupLocalZ || child->getActionByTag(kSlideOutActionTag) != nullptr)
            continue;
        top = child;
    }
    return top;
}

void UIUtils::removeLayer(engine::Layer* layer) {
    if (layer == nullptr) return;
    // Holds the layer through the exit handler and the removal, either of which could otherwise
    // drop the last reference while it is still in use.
    engine::RefPtr<engine::Layer> kept(layer);
    // Taking a layer off the running stage runs its exit handler already;
    // it must not run twice (a declined pop-up would reopen its return twice).
    engine::Node* parent = layer->getParent();
    if (parent == nullptr || !parent->isRunning()) layer->onExit();
    layer->removeFromParent();
}

// The first argument is ignored: the cover takes the visible size and both nodes go to the running
// scene. Opacity is cascaded so that the child's own children fade with it.
void UIUtils::FadeInChild(engine::Node*, engine::Node* child, bool withCover) {
    engine::Scene* scene = runningScene();
    if (child == nullptr || scene == nullptr) return;
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(0);
    engine::Sprite* cover = withCover ? makeCover(engine::Director::getInstance()->getVisibleSize(), kFadingCoverTag)
                                      : nullptr;
    child->setGlobalZOrder(kPopupGlobalZ);
    if (cover != nullptr) scene->addChild(cover, kCoverLocalZ);
    scene->addChild(child, kPopupLocalZ);
    fadeInAfterDelay(child, 0.f);
    // The cover is null when none was asked for or its picture failed to load; fadeInAfterDelay
    // accepts that.
    fadeInAfterDelay(cover, 0.f);
}

void UIUtils::FadeOutChild(engine::Node* child, bool removeCover, engine::Layer* coverOwner) {
    if (child == nullptr) return;
    Utilities::ActionArray steps;
    // Here the cover step comes first, unlike in the slide, so cover and child fade together over
    // the same 0.5 s. The overlay stack is not touched.
    if (removeCover) steps.push_back(coverStep(runningScene(), coverOwner, kFadingCoverTag));
    steps.push_back(engine::FadeOut::create(kChildFadeOutSeconds));
    steps.push_back(engine::RemoveSelf::create(true));
    child->runAction(Utilities::makeSequence(&steps));
}
