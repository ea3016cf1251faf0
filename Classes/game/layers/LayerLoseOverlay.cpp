/*
 * Fills in a Look with the texts, animation, sound and timing of a losing banner and hands it to
 * the shared build, which does the rest. create does not call init, so the caller has to.
 */
#include "game/layers/LayerLoseOverlay.h"

#include "engine/director/Director.h"
#include "game/core/CoreLibrary.h"
#include "game/utils/UIUtils.h"

LayerLoseOverlay* LayerLoseOverlay::create() {
    auto* banner = new LayerLoseOverlay();
    banner->autorelease();
    return banner;
}

bool LayerLoseOverlay::init() {
    if (!engine::Layer::init()) return false;
    Look look;
    look.frameScale = engine::Vec2(1.f, 1.f);
    look.mascotAt = engine::Vec2(0.47f, 0.7f);
    look.mascotScale = engine::Vec2(3.f, 3.f);
    look.json = "Animations/Mirel_Crying_UI_Screen/Mirel_Crying.json";
    look.atlas = "Animations/Mirel_Crying_UI_Screen/Mirel_Crying.atlas";
    look.animation = "Mirel_Crying";
    look.line = "So close!";
    look.lineColour = engine::Color3B(93, 188, 210);
    look.lineSize = 100;
    look.lineScale = engine::Vec2(1.f, 1.f);
    look.sound = EFFECT_LEVEL_LOST;
    look.hold = 4.f;
    look.exitX = 2.f;
    engine::Director* d = engine::Director::getInstance();
    const engine::Vec2 o = d->getVisibleOrigin();
    const engine::Size v = d->getVisibleSize();
    // The start point is two screen widths left of the visible area at half height: on a 1080 x
    // 1920 view with origin 0 that is (-2160, 960).
    return build(look, engine::Vec2(o.x - 2.f * v.width, o.y + v.height / 2.f));
}
