/*
 * Fills in a Look for the win banner and leaves the building to the base class; only the mascot's
 * files, place and scale depend on the level.
 */
#include "game/layers/LayerWinOverlay.h"

#include "engine/director/Director.h"
#include "game/core/CoreLibrary.h"
#include "game/utils/UIUtils.h"

// Does not run init, so the caller has to.
LayerWinOverlay* LayerWinOverlay::create() {
    auto* banner = new LayerWinOverlay();
    banner->autorelease();
    return banner;
}

bool LayerWinOverlay::init() {
    if (!engine::Layer::init()) return false;
    // Level 5 is the last with the school mascot.
    const bool school = CoreLibrary::currentLevel < 6;
    Look look;
    look.frameScale = engine::Vec2(1.25f, 0.85f);
    look.mascotAt = school ? engine::Vec2(0.47f, 0.68f) : engine::Vec2(0.47f, 0.85f);
    // These scales even out the frame's uneven one: 1.6 * 1.25 and 2.3529413 * 0.85 both give 2,
    // and the school pair gives 8.
    look.mascotScale = school ? engine::Vec2(6.4f, 9.4117651f) : engine::Vec2(1.6f, 2.3529413f);
    look.json = school ? "Animations/Mirel_School_Dancing/Mirel_Dancing2.json"
                       : "Animations/Mirel_Dancing/Mirel_Dancing.json";
    look.atlas = school ? "Animations/Mirel_School_Dancing/Mirel_Dancing2.atlas"
                        : "Animations/Mirel_Dancing/Mirel_Dancing.atlas";
    look.animation = "Mirel@Dancing_V01";
    look.line = "You won!";
    look.lineColour = engine::Color3B(93, 188, 210);
    look.lineSize = 160;
    look.lineScale = engine::Vec2(0.8f, 1.1764706f);
    look.sound = EFFECT_LEVEL_WIN;
    look.hold = 1.f;
    look.exitX = -2.f;
    return build(look, engine::Vec2(-2.f * UIUtils::kDesignWidth, 0.4f * UIUtils::kDesignHeight));
}
