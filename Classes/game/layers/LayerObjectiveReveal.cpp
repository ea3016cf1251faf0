/*
 * Places a picture over the board for each hidden pattern, then in update watches the objective's
 * foundPatterns and gives each new find a timed sequence: glow, flight to the book, counter drop,
 * delivery. The objective owns the pattern lists; init fills patterns and update reads
 * foundPatterns. Three counters (started, counted, delivered) move at different moments of a
 * sequence, and the win waits for the delivered one. create must come first, since init adds to
 * the container made there, and setObjectiveScene counts only before init.
 */
#include "game/layers/LayerObjectiveReveal.h"

#include <cmath>
#include <new>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/FtueStep.h"
#include "game/model/HiddenPattern.h"
#include "game/objectives/ObjectiveReveal.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/utils/UIUtils.h"

using engine::Vec2;

namespace {

// Both anchors are fractions of the sprite's size. The picture is pinned by its anchor to the
// centre of the pattern's anchor cell, and the glow is placed relative to its parent picture.
struct PatternLook {
    const char* frame;
    Vec2 anchor;
    float rotation;
    Vec2 glowAnchor;
    Vec2 glowScale;
};

// Pictures of pattern types 1 to 9; other types have none.
const PatternLook* lookOf(int type) {
    // Upright and lying shapes share art: types 4 and 2 use the 1x2 frame at 0 and 90 degrees,
    // types 8 and 6 the 2x3 frame. The 2x2 anchor (0.25, 0.75) is the middle of its top-left
    // quarter, so that quarter covers the anchor cell.
    static const PatternLook kLooks[9] = {
        {"RevealPattern_1x1.png", {0.52f, 0.48f}, 0, {0.133f, 0.22f}, {0.6f, 0.56f}},
        {"RevealPattern_1x2.png", {0.52f, 0.25f}, 90, {0.17f, 0.19f}, {0.6f, 1.0f}},
        {"RevealPattern_1x1.png", {0.5f, 0.5f}, 0, {0.16f, 0.22f}, {0.6f, 0.56f}},
        {"RevealPattern_1x2.png", {0.52f, 0.75f}, 0, {0.17f, 0.19f}, {0.6f, 1.0f}},
        {"RevealPattern_2x2.png", {0.25f, 0.75f}, 0, {0.06f, 0.18f}, {1.0f, 1.0f}},
        {"RevealPattern_2x3.png", {0.24f, 0.15f}, 90, {0.1f, 0.19f}, {1.0f, 1.5f}},
        {"RevealPattern_1x1.png", {0.5f, 0.5f}, 0, {0.16f, 0.22f}, {0.6f, 0.56f}},
        {"RevealPattern_2x3.png", {0.24f, 0.86f}, 0, {0.1f, 0.17f}, {1.0f, 1.5f}},
        {"RevealAssets/RevealPattern_1x1.png", {0.5f, 0.5f}, 0, {0.16f, 0.22f}, {0.6f, 0.56f}},
    };
    // The table is static, so the returned pointer stays valid. Type 1 reads entry 0 and type 9
    // entry 8; callers must handle null for other types.
    return type >= 1 && type <= 9 ? &kLooks[type - 1] : nullptr;
}

// Groups types by the shape in lookOf, ignoring rotation, so types 2 and 4 share one animation.
// Types 1, 3, 7, 9 and unknown ones get the 1x1 animation.
const char* bookAnimationOf(int type) {
    switch (type) {
        case 2:
        case 4: return "RevealPattern_12";
        case 5: return "RevealPattern_22";
        case 6:
        case 8: return "RevealPattern_23";
        default: return "RevealPattern_11";
    }
}

// A missing frame gives an empty sprite instead of null, so init can set anchors, scale and
// children without checking.
engine::Sprite* frameSprite(const char* frame) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
    return s ? s : engine::Sprite::create();
}

}  // namespace

// Does not call init, which leaves room to set the owner scene first. The layer is autoreleased,
// so the caller must add or retain it to keep it.
LayerObjectiveReveal* LayerObjectiveReveal::create(GameState* state) {
    auto* layer = new (std::nothrow) LayerObjectiveReveal(state);
    if (!layer) return nullptr;
    layer->autorelease();
    layer->container = UIUtils::getContainerNode();
    layer->addChild(layer->container);
    layer->setCascadeOpacityEnabled(true);
    return layer;
}

// Run this once per objective: it appends to objective->patterns, so a second run would add each
// pattern again. Without an owner the running scene is used, and the casts leave scene or
// objective null if the types do not match.
bool LayerObjectiveReveal::init() {
    if (!engine::Layer::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("RevealAssets/ss_reveal_pattern.plist");
    if (!scene) scene = dynamic_cast<ObjectiveScene*>(engine::Director::getInstance()->getRunningScene());
    objective = scene ? dynamic_cast<ObjectiveReveal*>(scene->getObjective()) : nullptr;
    patternCount = static_cast<int32_t>(CoreLibrary::hiddenPatterns.size());
    // Boards taller than five rows push the book and label up. With a height of 9, rows is 4, so
    // the book sits at 0.75 + 0.06 = 0.81 and the label at 0.79 of the container's height.
    const double rows = CoreLibrary::gridHeight - 5;
    if (!CoreLibrary::simulation) {
        book = engine::SkeletonAnimation::createWithJsonFile("Animations/objective/reveal/Reveal_Pattern.json",
                                                             "Animations/objective/reveal/Reveal_Pattern.atlas", 1.f);
        book->setAnimation(0, "Idle", true);
        book->setTimeScale(1.f);
        book->setPositionNormalized(Vec2(0.487f, static_cast<float>(0.75 + rows * 0.015)));
        book->setScale(1.f);
        book->setGlobalZOrder(100);
        container->addChild(book, 90);
    }
    const engine::Size size = container->getContentSize();
    // The point flyToBook aims at, in container coordinates. It is worked out apart from the book
    // node, which stays null in simulation.
    bookX = size.width * 0.5 + 95;
    bookY = size.height * 0.77 + rows * 0.015 + 130;

    countLabel = UIUtils::createLabel(std::to_string(patternCount), Constants::UIFont, 75);
    countLabel->setPositionNormalized(Vec2(0.66f, static_cast<float>(0.75 + rows * 0.01)));
    countLabel->setWidth(80);
    countLabel->setTextColor(engine::Color4B::WHITE);
    countLabel->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    countLabel->enableOutline(engine::Color4B(86, 139, 140, 255), 7);
    countLabel->setAnchorPoint(Vec2(0.f, 0.5f));
    container->addChild(countLabel);

    if (!objective) {
        engine::log("LayerObjectiveReveal: the level has no reveal objective");
        return true;
    }
    // The clamp keeps a negative product from becoming a huge size_t; a 9 by 9 board gives 81
    // marks.
    const size_t cells = static_cast<size_t>(std::max(0, CoreLibrary::gridWidth * CoreLibrary::gridHeight));
    for (const HiddenPattern& entry : CoreLibrary::hiddenPatterns) {
        RevealPattern p;
        p.anchor = entry.pos;
        p.type = entry.type;
        p.cells = ObjectiveReveal::getTilesForPattern(entry.pos, entry.type);
        p.marks->assign(cells, 0);
        // A pattern with no look still goes into the objective's list and is part of patternCount.
        // Its picture and glow are not set here, which is why the later steps test both for null.
        if (const PatternLook* look = lookOf(entry.type)) {
            p.glow = frameSprite("RevealPatternsGlow.png");
            p.picture = frameSprite(look->frame);
            p.picture->setAnchorPoint(look->anchor);
            p.picture->setRotation(look->rotation);
            p.glow->setAnchorPoint(look->glowAnchor);
            p.glow->setScaleX(look->glowScale.x);
            p.glow->setScaleY(look->glowScale.y);
            p.picture->setPosition(GetLocationFromGridAddress(entry.pos));
            p.picture->setGlobalZOrder(98);
            p.picture->setScale(1.08f);
            container->addChild(p.picture);
            p.glow->setGlobalZOrder(97);
            p.glow->setOpacity(0);
            p.picture->addChild(p.glow);
            // The picture stays hidden for the first 1.5 seconds and is then shown; its glow is a
            // child at opacity 0 until reveal fades it in.
            p.picture->setVisible(false);
            p.picture->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::Show::create()));
        } else {
            engine::log("LayerObjectiveReveal: pattern type %d has no picture", entry.type);
        }
        objective->patterns.push_back(p);
    }
    if (!CoreLibrary::ftueSteps.empty() && CoreLibrary::FTUEType != 1)
        objective->ftueControl(true, CoreLibrary::ftueSteps.front().visibleTiles);
    return true;
}

void LayerObjectiveReveal::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

void LayerObjectiveReveal::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

// Turns a cell index into a container position, with row 0 at the top. On a 1080 wide area with
// nine columns of 100, column 0 lies at 540 - 450 + 50 = 140 and column 8 at 940. A grid offset
// above 0.5 lifts the board: 0.6 adds a tenth of the height. Without a board the cell size is 0
// and all cells fall on one point.
Vec2 LayerObjectiveReveal::GetLocationFromGridAddress(int cell, int) {
    const float s = UIUtils::getScaleFactor();
    const engine::Size c = container->getContentSize();
    const double W = c.width * s, H = c.height * s;
    LayerGameGrid* board = scene ? scene->getGrid() : nullptr;
    const double cw = board ? board->cellWidth : 0, ch = board ? board->cellHeight : 0;
    const int w = std::max(1, CoreLibrary::gridWidth), h = CoreLibrary::gridHeight;
    const double g = objective ? objective->getGridOffset() : CoreLibrary::gridOffset;
    const int column = cell % w, row = cell / w;
    const double x = std::round(W * 0.5 - w * 0.5 * cw + cw * 0.5 + cw * column);
    const double y = std::round(H - (H * 0.5 - h * 0.5 * ch + ch * 0.5 + ch * row - H * (g - 0.5)));
    return convertToNodeSpace(Vec2(static_cast<float>(x), static_cast<float>(y))) - Vec2(540.f, 960.f);
}

void LayerObjectiveReveal::update(float) {
    if (!objective) return;
    // In simulation the found patterns are unhidden at once and never
    // delivered to a book: there the win needs no deliveries.
    const bool delivered = patternsDelivered >= patternCount || CoreLibrary::simulation;
    // hasWon can turn true while pictures are still flying, so the delivered count holds the
    // ending back. The won flag lets it start only once, although update runs each frame.
    if (!won && delivered && objective->hasWon()) {
        won = true;
        objective->boardSettled = true;
        if (book) {
            engine::SkeletonAnimation* b = book;
            b->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([b] {
                                                      b->setGlobalZOrder(503);
                                                      b->setAnimation(0, "Book_Flip", false);
                                                  }),
                                                  engine::DelayTime::create(2.6f), engine::FadeOut::create(0.8f)));
        }
        // Runs on the layer rather than the book, so the level also ends in simulation, where
        // there is no book.
        runAction(engine::Sequence::create(engine::DelayTime::create(3.f),
                                           engine::CallFunc::create([this] { objective->levelFinishCallback(); })));
        if (countLabel) countLabel->runAction(engine::FadeOut::create(0.8f));
    }
    int k = 0;
    // Clearing the flag before starting the sequence keeps the next frame from starting it again.
    // The flag is reached through a pointer, so copies of the pattern see the change too. k spaces
    // out finds of the same frame: three of them start at 0, 0.5 and 1 second.
    for (const RevealPattern& p : objective->foundPatterns) {
        if (!p.isHidden()) continue;
        *p.hidden = false;
        zOrderStep = 0;
        ++patternsStarted;
        startFoundSequence(p, k);
        ++k;
    }
}

// Times for k = 0: reveal at 0, take-off at 0.3, counter at 1.7, picture hidden at 3.4 seconds.
// The callbacks hold their own copy of the pattern, because the argument refers into
// foundPatterns, which may grow before they run.
void LayerObjectiveReveal::startFoundSequence(const RevealPattern& pattern, int k) {
    const RevealPattern p = pattern;
    engine::Sprite* picture = p.picture;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f * k), engine::CallFunc::create([this, p] { reveal(p); }),
        engine::DelayTime::create(0.3f), engine::CallFunc::create([this, p] { flyToBook(p); }),
        engine::DelayTime::create(1.4f), engine::CallFunc::create([this] { count(); }),
        engine::DelayTime::create(1.7f), engine::CallFunc::create([picture] {
            if (picture) picture->setVisible(false);
        })));
}

void LayerObjectiveReveal::reveal(const RevealPattern& p) {
    SoundManager::playEffects(EFFECT_OBJ_REVEAL_SWIRLET_COLLECT);
    // Lifts the picture above its resting order of 98 and keeps the glow one step below it. Of two
    // finds in one frame, the first gets 350 and 349, the second 349 and 348.
    if (p.picture) p.picture->setGlobalZOrder(static_cast<float>(350 - zOrderStep));
    if (p.glow) p.glow->setGlobalZOrder(static_cast<float>(349 - zOrderStep));
    ++zOrderStep;
    if (p.glow)
        p.glow->runAction(engine::Sequence::create(engine::FadeIn::create(0.15f), engine::ScaleBy::create(0.1f, 1.f),
                                                   engine::ScaleBy::create(0.1f, 1.f)));
    LayerGameGrid* board = scene ? scene->getGrid() : nullptr;
    if (board && board->container) {
        engine::ParticleSystem* fx = engine::ParticleSystem::create("particle_systems/RevealFX/FX_Reveal.plist");
        fx->setPosition(board->getCellPosition(p.anchor));
        fx->setGlobalZOrder(411);
        fx->setScale(0.7f);
        board->container->addChild(fx);
        fx->runAction(engine::Sequence::create(engine::DelayTime::create(1.f), engine::RemoveSelf::create()));
    }
}

// The target depends on the shape, so that differently anchored pictures meet the book at a
// fitting spot. It stays (0, 0) for types outside 1 to 9, which have no picture to fly.
void LayerObjectiveReveal::flyToBook(const RevealPattern& p) {
    Vec2 target(0, 0);
    const float bx = static_cast<float>(bookX), by = static_cast<float>(bookY);
    if (p.type == 1) {
        target = Vec2(bx - 10, by - 8);
    } else if (p.type == 2 || p.type == 4) {
        target = Vec2(bx - 8, by + 12);
    } else if (p.type >= 1 && p.type <= 9) {
        target = Vec2(bx - 4, by);
    }
    if (p.picture) {
        engine::BezierConfig curve;
        curve.controlPoint_1 = Vec2(540, 300);
        curve.controlPoint_2 = Vec2(540, 1850);
        curve.endPosition = target;
        // Flight and scaling run side by side. The scale goes from 1.08 to 3.24 and down to 0.648
        // in 1.2 seconds, then the fade spans the landing at 1.3 seconds.
        p.picture->runAction(engine::Spawn::create(
            engine::EaseIn::create(engine::BezierTo::create(1.3f, curve), 1.2f),
            engine::Sequence::create(engine::ScaleBy::create(0.9f, 3.f), engine::ScaleBy::create(0.3f, 0.2f),
                                     engine::FadeOut::create(0.2f), engine::ScaleTo::create(0.f, 0.f))));
    }
    if (p.glow)
        p.glow->runAction(engine::Sequence::create(engine::DelayTime::create(1.2f), engine::FadeOut::create(0.2f)));
    // Timed on the layer, not the picture, so a pattern without a picture is delivered as well.
    // The landing effects match the 1.3 second flight, and delivery follows 0.65 seconds later.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.3f), engine::CallFunc::create([this, target] {
            SoundManager::playEffects(EFFECT_OBJ_REVEAL_SWIRLET_FLYBOOK);
            engine::ParticleSystem* flash =
                engine::ParticleSystem::create("particle_systems/PageGlowFX/FX_RevealPageFlash.plist");
            flash->setPosition(Vec2(target.x, target.y - 15));
            flash->setGlobalZOrder(411);
            flash->setScale(0.7f);
            container->addChild(flash);
            flash->runAction(engine::Sequence::create(engine::DelayTime::create(2.5f), engine::RemoveSelf::create()));
            if (book) {
                book->setAnimation(0, "Reaction", false);
                book->addAnimation(0, "Idle", true);
            }
        }),
        engine::DelayTime::create(0.65f), engine::CallFunc::create([this] { deliver(); })));
}

// The book shows the shape only when this is the last delivery pending and patterns remain to be
// found. With 5 patterns and 2 started together, the first delivery sees 2 against 0 + 1 and skips
// it, the second sees 2 against 1 + 1 and plays it.
void LayerObjectiveReveal::deliver() {
    if (patternsStarted < patternCount && patternsStarted == patternsDelivered + 1 && book &&
        !objective->foundPatterns.empty()) {
        book->setAnimation(0, bookAnimationOf(objective->foundPatterns.back().type), false);
        book->addAnimation(0, "Idle", true);
    }
    // Must follow the test above, which compares against the count before this delivery. It rises
    // even without a book, as update's win check depends on it.
    ++patternsDelivered;
}

// Uses its own counter because it runs before deliver, at 1.7 against 2.25 seconds. The text is
// fixed now and shown at the peak of the pulse: with 4 patterns the first call shows 3.
void LayerObjectiveReveal::count() {
    ++patternsCounted;
    if (!countLabel) return;
    engine::Label* label = countLabel;
    const std::string text = std::to_string(patternCount - patternsCounted);
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.5f),
                                              engine::CallFunc::create([label, text] { label->setString(text); }),
                                              engine::ScaleTo::create(0.12f, 0.8f), engine::ScaleTo::create(0.08f, 1.f)));
}
