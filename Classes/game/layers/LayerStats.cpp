/*
 * Builds three banners along the top edge, then polls GameState once per frame and pushes what
 * changed into the labels, the bar and the stars. create only constructs the layer, so init has to
 * run before the layer enters a scene: entering starts update, which uses the labels and sprites
 * without null checks. lastScore, lowMovesWarned and starsShown remember what was already shown,
 * so the score pop, the warning and the star animations don't restart on every frame.
 */
#include "game/layers/LayerStats.h"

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
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/core/SoundManager.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/utils/UIUtils.h"

namespace {

const engine::Color3B kWarningRed{251, 55, 55};

// A HUD piece from the sheet; an empty sprite of that name when the sheet
// lacks the frame, so the pieces on it still have a place.
engine::Sprite* hudSprite(const std::string& frame) {
    if (engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame)) return s;
    engine::Sprite* s = engine::Sprite::create();
    s->setName(frame);
    return s;
}

// The position is a fraction of the parent's size, so {0.5, 0.5} is its centre. The global Z sets
// a draw order across the whole scene: the banners use 100, so text at 101 or more lies over them
// wherever it sits in the node tree.
engine::Label* hudLabel(const std::string& text, int size, engine::Node* parent, engine::Vec2 at, float globalZ) {
    engine::Label* label = UIUtils::createLabel(text, Constants::UIFont, size);
    label->setPositionNormalized(at);
    label->setGlobalZOrder(globalZ);
    parent->addChild(label);
    return label;
}

}  // namespace

// A null state is accepted: update and updateProgressBar then return early and the HUD keeps its
// initial look. The layer is autoreleased, so the caller must add it to a parent or retain it.
LayerStats* LayerStats::create(GameState* state) {
    auto* layer = new (std::nothrow) LayerStats(state);
    if (!layer) return nullptr;
    layer->autorelease();
    layer->setCascadeOpacityEnabled(true);
    return layer;
}

bool LayerStats::init() {
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 o = director->getVisibleOrigin();
    const engine::Size v = director->getVisibleSize();
    const float s = UIUtils::getScaleFactor();

    container = UIUtils::getContainerNode();
    addChild(container);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("spritesheets/UI_SS_GameBoardElements.plist");

    // With the anchor at 0.9 of the height placed on the top edge, a tenth of the banner lies
    // above the visible area. The right banner does the same, and the centre one, anchored at 0.8,
    // hides a fifth.
    engine::Sprite* left = hudSprite("banner_top_left.png");
    left->setCascadeOpacityEnabled(true);
    left->setAnchorPoint(engine::Vec2(0.f, 0.9f));
    left->setGlobalZOrder(100);
    left->setPosition(o.x + v.width / 35.f, o.y + v.height);
    left->setScale(s);
    addChild(left);
    engine::Label* scoreTitle = hudLabel("Score:", 65, left, engine::Vec2(0.15f, 0.5f), 101);
    scoreTitle->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    scoreTitle->enableOutline(engine::Color4B(176, 147, 95, 255), 6);
    scoreLabel = hudLabel("", 65, left, engine::Vec2(0.7f, 0.5f), 101);
    scoreLabel->setTextColor(engine::Color4B(236, 142, 70, 255));

    engine::Sprite* centre = hudSprite("banner_top_center.png");
    centre->setCascadeOpacityEnabled(true);
    centre->setAnchorPoint(engine::Vec2(0.5f, 0.8f));
    centre->setScale(s * 1.4f);
    centre->setGlobalZOrder(100);
    centre->setPosition(o.x + v.width * 0.5f, o.y + v.height);
    addChild(centre);
    engine::Label* movesTitle = hudLabel("moves", 40, centre, engine::Vec2(0.5f, 0.26f), 101);
    movesTitle->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    movesTitle->enableOutline(engine::Color4B(107, 163, 112, 255), 3);
    // Global Z 125 is the highest value used here, so the moves count is drawn over the banners,
    // bar and stars.
    movesLabel = hudLabel("", 110, centre, engine::Vec2(0.5f, 0.52f), 125);
    movesLabel->setScaleY(0.85f);
    movesLabel->setAnchorPoint(engine::Vec2(0.5f, 0.45f));
    movesLabel->enableOutline(engine::Color4B(107, 163, 112, 255), 6);

    auto* right = engine::ui::Button::create("banner_top_right.png", "banner_top_right.png", "banner_top_right.png",
                                             engine::ui::TextureResType::PLIST);
    right->setCascadeOpacityEnabled(true);
    right->setAnchorPoint(engine::Vec2(1.f, 0.9f));
    right->setScale(s);
    right->setGlobalZOrder(100);
    right->setPosition(o.x + v.width - v.width / 100.f, o.y + v.height);
    // The scene is looked up at the moment of the tap. In a scene of another type the cast gives
    // null, and the tap does nothing.
    right->addClickEventListener([](engine::Ref*) {
        auto* scene = dynamic_cast<ObjectiveScene*>(engine::Director::getInstance()->getRunningScene());
        if (scene && scene->getObjective()) scene->getObjective()->forceFinishLevel();
    });
    addChild(right);

    engine::Sprite* empty = hudSprite("progressbar_empty.png");
    empty->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    empty->setPositionNormalized(engine::Vec2(-0.05f, 0.45f));
    empty->setGlobalZOrder(101);
    right->addChild(empty);
    // Stays invisible at opacity 0; it is there to supply the uncropped texture rectangle read
    // below.
    engine::Sprite* fullFill = hudSprite("progressbar_fill.png");
    fullFill->setOpacity(0);
    fullFill->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    fullFill->setPositionNormalized(engine::Vec2(0.073f, 0.445f));
    fullFill->setGlobalZOrder(102);
    right->addChild(fullFill);
    // Every later crop starts from this full rectangle, keeping its origin and height and changing
    // only the width, so repeated updates don't shrink an already cropped one.
    fillRect = fullFill->getTextureRect();
    progressFill = hudSprite("progressbar_fill.png");
    progressFill->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    progressFill->setPositionNormalized(engine::Vec2(0.105f, 0.445f));
    progressFill->setGlobalZOrder(102);
    // Zero width shows an empty bar until the first update sets the real share.
    progressFill->setTextureRect(engine::Rect(fillRect.origin.x, fillRect.origin.y, 0.f, fillRect.size.height));
    right->addChild(progressFill);

    const float xs[3] = {0.32f, 0.52f, 0.72f};
    const float rotations[3] = {-15.f, 10.f, -15.f};
    for (int i = 0; i < 3; ++i) {
        starEmpty[i] = hudSprite("star_empty_small.png");
        starFilled[i] = hudSprite("star_filled_small.png");
        for (engine::Sprite* star : {starEmpty[i], starFilled[i]}) {
            star->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            star->setPositionNormalized(engine::Vec2(xs[i], 0.54f));
            star->setRotation(rotations[i]);
            right->addChild(star);
        }
        // 103 and 105 leave 104 free for the particle burst, which earnStar puts between the empty
        // and the filled star.
        starEmpty[i]->setGlobalZOrder(103);
        starFilled[i]->setGlobalZOrder(105);
        starFilled[i]->setVisible(false);
    }
    return true;
}

// Polling runs only while the layer is on stage; onExit stops it again.
void LayerStats::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

void LayerStats::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

void LayerStats::update(float) {
    if (!gameState) return;
    const int d = gameState->GetDisplayedScore();
    // lastScore starts at -1, so a score of 0 on the first frame counts as a change and fills the
    // label, which init leaves blank.
    if (d != lastScore) {
        updateScoreUI(d);
        lastScore = d;
    }
    movesLabel->setString(std::to_string(gameState->GetMovesLeft()));
    const bool won = gameState->getLevelWonStatus();
    // startLowMovesWarning sets lowMovesWarned, so its endless actions are started once and don't
    // pile up frame after frame. With 5 moves left the warning already runs.
    if (!lowMovesWarned && !won && gameState->GetMovesLeft() <= kLowMoves) startLowMovesWarning();
    // A win ends the warning, which may have been stopped halfway through a pulse, so scale and
    // colour are put back by hand.
    if (won) {
        movesLabel->stopAllActions();
        movesLabel->setScale(1.f);
        movesLabel->setColor(engine::Color3B::WHITE);
    }
    updateProgressBar();
    // earnStar raises starsShown at once, so one update can award several stars in order. With
    // targets of 100, 200 and 300, a jump from 0 to 350 passes all three checks in turn, and the
    // next frame passes none.
    if (starsShown < 1 && d >= CoreLibrary::Target1Star) earnStar(1);
    if (starsShown <= 1 && d >= CoreLibrary::Target2Star) earnStar(2);
    if (starsShown <= 2 && d >= CoreLibrary::Target3Star) earnStar(3);
}

// Runs a colour loop and a size loop side by side. Both last 1.2 seconds, which keeps them in
// step: the label turns red in 0.2, pulses for 0.4 while red, shrinks back as it turns white in
// 0.2, then rests for 0.4. Changing one duration means adjusting the other loop too, or they drift
// apart.
void LayerStats::startLowMovesWarning() {
    SoundManager::playEffects(EFFECT_FIVE_MOVES_LEFT);
    movesLabel->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::TintTo::create(0.2f, kWarningRed), engine::DelayTime::create(0.4f),
        engine::TintTo::create(0.2f, engine::Color3B::WHITE), engine::DelayTime::create(0.4f), nullptr)));
    movesLabel->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::ScaleTo::create(0.13f, 1.2f), engine::ScaleTo::create(0.13f, 1.1f),
        engine::ScaleTo::create(0.14f, 1.2f), engine::ScaleTo::create(0.2f, 1.f), engine::DelayTime::create(0.4f),
        nullptr)));
    lowMovesWarned = true;
}

// n counts from 1 to 3, while the sprite arrays count from 0. The star is made visible at opacity
// 0 first, so that the fade has something to bring in.
void LayerStats::earnStar(int n) {
    engine::Sprite* filled = starFilled[n - 1];
    filled->setVisible(true);
    filled->setOpacity(0);
    starsShown = n;
    filled->runAction(engine::FadeIn::create(0.2f));
    filled->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::ScaleBy::create(0.3f, 1.3f),
                                               engine::ScaleTo::create(0.25f, 1.f), nullptr));
    engine::ParticleSystem* burst =
        engine::ParticleSystem::create("particle_systems/ProgressBarStarsFX/FX_ProgressBarStarExplsn.plist");
    // Without the particle file the star still counts as earned and fades in; just the burst is
    // dropped.
    if (!burst) return;
    burst->setPosition(38, 50);
    burst->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    burst->setGlobalZOrder(104);
    burst->setLife(0.75f);
    burst->setEmissionRate(1e9f);  // every particle at once
    // The burst hangs on the empty star, so the fade and the growth of the filled one don't affect
    // it.
    starEmpty[n - 1]->addChild(burst);
}

// Stopping the old actions drops an unfinished pop together with its pending text, and the new pop
// carries the newer score. The number changes when the label is at its largest, 0.1 seconds in,
// and the label then dips to 0.8 before settling at 1.
void LayerStats::updateScoreUI(int score) {
    scoreLabel->stopAllActions();
    scoreLabel->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 1.5f),
        engine::CallFunc::create([this, score]() { scoreLabel->setString(std::to_string(score)); }),
        engine::ScaleTo::create(0.12f, 0.8f), engine::ScaleTo::create(0.08f, 1.f), nullptr));
}

// The bar is cropped rather than scaled, so its picture isn't squeezed. Reaching the three-star
// target fills 0.7 of the width: with a target of 1000, a score of 500 gives 0.5 * 0.7 = 0.35 of
// it. A target of zero or less is rejected before the division.
void LayerStats::updateProgressBar() {
    if (!gameState || CoreLibrary::Target3Star <= 0) return;
    const float share = static_cast<float>(gameState->GetDisplayedScore()) / CoreLibrary::Target3Star;
    progressFill->setTextureRect(engine::Rect(fillRect.origin.x, fillRect.origin.y,
                                              share * kBarShareAtThreeStars * fillRect.size.width,
                                              fillRect.size.height));
}
