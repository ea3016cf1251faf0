/*
 * Builds a short animated banner and plays it once from entry to removal. build() creates the
 * frame with mascot and text attached and stores the timing, which onEnter() turns into one
 * sequence of moves. The sequence ends in killSelf(), which empties the layer, so build() has to
 * run before the layer enters the scene.
 */
#include "game/layers/LayerResultBanner.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/CoreLibrary.h"
#include "game/layers/IntroOutroPieces.h"
#include "game/utils/UIUtils.h"

namespace {
const engine::Size kFrameSize(800.f, 600.f);
}

// The global z-orders set the drawing order: mascot 209, frame 210, text 220. If the skeleton
// cannot be created, the banner goes on without a mascot.
bool LayerResultBanner::build(const Look& look, const engine::Vec2& start) {
    container = UIUtils::getContainerNode();
    addChild(container);
    hold = look.hold;
    exitX = look.exitX;

    frame = IntroOutroPieces::frameSprite("frame_intro.png", kFrameSize);
    frame->setScale(look.frameScale.x, look.frameScale.y);
    frame->setPosition(start);
    frame->setGlobalZOrder(210.f);
    container->addChild(frame, 1);

    engine::SkeletonAnimation* mascot = engine::SkeletonAnimation::createWithJsonFile(look.json, look.atlas, 0.5f);
    if (mascot != nullptr) {
        mascot->setAnimation(0, look.animation, true);
        mascot->setTimeScale(1.f);
        mascot->setScale(look.mascotScale.x, look.mascotScale.y);
        mascot->setGlobalZOrder(209.f);
        IntroOutroPieces::place(mascot, frame, look.mascotAt, 2);
    }
    SoundManager::playEffects(look.sound);

    text = IntroOutroPieces::label(look.line, look.lineSize, look.lineColour);
    text->setScale(look.lineScale.x, look.lineScale.y);
    text->setGlobalZOrder(220.f);
    IntroOutroPieces::place(text, frame, engine::Vec2(0.5f, 0.5f), 3);
    return true;
}

void LayerResultBanner::onEnter() {
    engine::Layer::onEnter();
    // Nothing is played when build() has not run or the banner has already been emptied.
    if (frame == nullptr || killed) return;
    engine::Director* d = engine::Director::getInstance();
    const engine::Vec2 o = d->getVisibleOrigin();
    const engine::Size v = d->getVisibleSize();
    // With a visible area of 1080 by 1920 at origin 0, the frame stops at (540, 768); an exitX of
    // -2 sends it out to x = -2160.
    const engine::Vec2 middle(o.x + v.width / 2.f, o.y + 0.4f * v.height);
    const engine::Vec2 out(o.x + exitX * v.width, o.y + 0.4f * v.height);
    // The layer runs the sequence while the targeted actions move the frame. A hold of 1 second
    // makes 0.8 + 1 + 0.8 = 2.6 seconds in all.
    runAction(engine::Sequence::create(
        engine::TargetedAction::create(frame,
                                       engine::EaseElasticOut::create(engine::MoveTo::create(0.8f, middle), 0.8f)),
        engine::DelayTime::create(hold),
        engine::TargetedAction::create(frame, engine::EaseElasticIn::create(engine::MoveTo::create(0.8f, out), 0.8f)),
        engine::CallFuncN::create([this](engine::Node* n) { killSelf(n); }), nullptr));
}

void LayerResultBanner::onExit() { engine::Layer::onExit(); }

void LayerResultBanner::killSelf(engine::Node*) {
    if (killed) return;
    // Set first, so a second call returns at once. The pointers are cleared before the children
    // go, and the getters return null from then on instead of pointing at removed nodes.
    killed = true;
    frame = nullptr;
    text = nullptr;
    container = nullptr;
    removeAllChildren();
    onExit();
}
