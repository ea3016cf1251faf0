/*
 * Shows a picture on a board that fills up piece by piece as the counters in GameState fall. init
 * records the starting counters and loads one hidden sprite per piece; later the difference
 * between start and current counter tells how many pieces to show. update polls the objective for
 * arrivals and the win, and on a win celebrate runs the closing animation that ends the level.
 * Groups 0 to 5 are the colours and 6 to 11 the numbered "I" pieces, in the same order as the
 * counters.
 */
#include "game/layers/LayerObjectiveSwirletFill.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/model/FtueStep.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/objectives/ObjectiveSwirletFill.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"

using engine::Vec2;

namespace {

// Indexed by colour 0 to 5 to build file names, so the order must match the first six objective
// counters.
const char* const kLetters[6] = {"B", "R", "O", "G", "Y", "P"};

}  // namespace

LayerObjectiveSwirletFill* LayerObjectiveSwirletFill::create(GameState* state) {
    auto* layer = new (std::nothrow) LayerObjectiveSwirletFill(state);
    if (!layer) return nullptr;
    layer->autorelease();
    layer->setCascadeOpacityEnabled(true);
    return layer;
}

// Needs patternBoard to exist. The sprite is visible but at opacity 0, ready for celebrate to fade
// it in and out.
engine::Sprite* LayerObjectiveSwirletFill::overlay(const std::string& file, float z) {
    engine::Sprite* s = engine::Sprite::create(file);
    loadedTextures.push_back(file);
    s->setScale(0.99f);
    s->setPositionNormalized(Vec2(0.5f, 0.5f));
    s->setGlobalZOrder(z);
    s->setVisible(true);
    s->setCascadeOpacityEnabled(true);
    s->setOpacity(0);
    patternBoard->addChild(s);
    return s;
}

bool LayerObjectiveSwirletFill::init() {
    if (!engine::Layer::init()) return false;
    container = UIUtils::getContainerNode();
    addChild(container);
    if (!scene) scene = dynamic_cast<ObjectiveScene*>(engine::Director::getInstance()->getRunningScene());
    objective = scene ? dynamic_cast<ObjectiveSwirletFill*>(scene->getObjective()) : nullptr;
    const float place = CoreLibrary::objectiveBoardPos == 1 ? 0.495f : CoreLibrary::objectiveBoardPos == 0 ? 0.75f : 0.f;
    // This snapshot must be taken before any piece is collected, since progress is measured as the
    // total minus the current counter.
    if (gameState)
        for (size_t k = 0; k < 12; ++k) pieceTotals[k] = gameState->objectiveCounters[k];
    const float s = UIUtils::getScaleFactor();

    patternBoard = engine::Sprite::create("bg/Swirlet_BG.png");
    loadedTextures.push_back("bg/Swirlet_BG.png");
    patternBoard->setScale(s * 0.99f);
    patternBoard->setPositionNormalized(Vec2(0.5f, place));
    patternBoard->setGlobalZOrder(195);
    patternBoard->setCascadeOpacityEnabled(true);
    patternBoard->setVisible(true);
    addChild(patternBoard);
    // Global order sets the stacking: glow 194, board 195, light 198, "I" pieces 199, base picture
    // 200, colour pieces 201.
    boardLight = overlay("bg/Swirlet_BG_Light.png", 198);
    boardGlow = overlay("bg/Swirlet_BGGlow.png", 194);

    const std::string id = std::to_string(objective ? objective->patternId : 0);
    const std::string base = "Swirlets/Swirlet_" + id + "/Swirlet_" + id;
    createSprite(patternBoard, base + ".png", 0.5f, 200)->setVisible(true);
    // Files count from 1 but the vectors from 0: for id 3, colour 1 and i = 2 the name ends in
    // "Swirlet_3_R_2.png" and the sprite lands at index 1.
    for (int c = 0; c < 6; ++c)
        for (int i = 1; i <= pieceTotals[static_cast<size_t>(c)]; ++i)
            pieceSprites[static_cast<size_t>(c)].push_back(
                createSprite(patternBoard, base + "_" + kLetters[c] + "_" + std::to_string(i) + ".png", 0.5f, 201));
    for (int k = 1; k <= 6; ++k)
        for (int i = 1; i <= pieceTotals[static_cast<size_t>(5 + k)]; ++i)
            pieceSprites[static_cast<size_t>(5 + k)].push_back(createSprite(
                patternBoard, base + "_I" + std::to_string(k) + "_" + std::to_string(i) + ".png", 0.5f, 199));

    if (objective && !CoreLibrary::ftueSteps.empty() && CoreLibrary::FTUEType != 1)
        objective->ftueControl(true, CoreLibrary::ftueSteps.front().visibleTiles);

    if (objective && Utilities::isDropObjective(CoreLibrary::currentLevel)) {
        for (int cell : objective->itemEndCells()) {
            engine::SkeletonAnimation* pointer = engine::SkeletonAnimation::createWithJsonFile(
                "Animations/objective/drop_mech_pointer/Pointer.json",
                "Animations/objective/drop_mech_pointer/Pointer.atlas");
            pointer->setAnimation(0, "animation", true);
            pointer->setScale(0.4f);
            // Adding gridWidth moves one row down, so the pointer sits just below the end cell,
            // even when that is outside the last row.
            pointer->setPosition(GetLocationFromGridAddress(cell + CoreLibrary::gridWidth, true) + Vec2(-10.f / s, 0));
            pointer->setGlobalZOrder(128);
            container->addChild(pointer);
            pointers.push_back(pointer);
        }
    }
    return true;
}

// Starts hidden but at full opacity, the reverse of overlay. The file name is recorded so that
// onExit can pass it on for removal from the texture cache.
engine::Sprite* LayerObjectiveSwirletFill::createSprite(engine::Node* parent, const std::string& file, float y, float z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setScale(1.52262f);
    sprite->setPositionNormalized(Vec2(0.5f, y));
    sprite->setGlobalZOrder(z);
    sprite->setVisible(false);
    parent->addChild(sprite);
    loadedTextures.push_back(file);
    return sprite;
}

// With inside false the result is one cell above row 0 in the same column, whatever the row: for
// row 3 the formula goes down three cells and the last step adds four. The cell size comes from
// the container's width, so no board is needed.
Vec2 LayerObjectiveSwirletFill::GetLocationFromGridAddress(int cell, bool inside) {
    const float s = UIUtils::getScaleFactor();
    const engine::Size c = container->getContentSize();
    const double sw = c.width * s, sh = c.height * s;
    const double cw = c.width * s * 0.972 / 9, ch = cw;
    const int w = std::max(1, CoreLibrary::gridWidth), h = CoreLibrary::gridHeight;
    const double g = objective ? objective->getGridOffset() : CoreLibrary::gridOffset;
    const int row = cell / w;
    double x = sw / 2 - w * cw / 2 + cw / 2 + cw * (cell % w);
    double y = sh - (sh / 2 - h * ch / 2 + ch / 2 + ch * row - sh * (g - 0.5));
    if (!inside) y += ch * (row + 1);
    return convertToNodeSpace(Vec2(static_cast<float>(std::ceil(x)), static_cast<float>(std::ceil(y)))) -
           Vec2(540.f, 960.f);
}

void LayerObjectiveSwirletFill::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

void LayerObjectiveSwirletFill::onExit() {
    unscheduleUpdate();
    Utilities::removeAssetsFromTextureCache(std::vector<std::string>(loadedTextures));
    engine::Layer::onExit();
}

// Total 5 with a counter of 3 shows the first two sprites of that group. It can be called
// repeatedly, as pieces are only switched on.
void LayerObjectiveSwirletFill::checkAndUpdateSprites() {
    if (!gameState) return;
    for (size_t k = 0; k < 12; ++k) updateSpriteArray(pieceSprites[k], pieceTotals[k] - gameState->objectiveCounters[k]);
}

// n may be negative or exceed the loaded sprites; the loop bounds cover both. Opacity is reset
// because a hint leaves its sprites at 0.
void LayerObjectiveSwirletFill::updateSpriteArray(std::vector<engine::Sprite*>& sprites, int n) {
    for (int i = 0; i < n && i < static_cast<int>(sprites.size()); ++i) {
        sprites[static_cast<size_t>(i)]->setVisible(true);
        sprites[static_cast<size_t>(i)]->setOpacity(255);
    }
}

// Hints at the next pieces of a colour, starting after those already earned. The "I" groups are
// out of its range.
void LayerObjectiveSwirletFill::checkColorAndShowHint(int colour, int count) {
    if (colour < 0 || colour > 5 || !gameState) return;
    const size_t c = static_cast<size_t>(colour);
    showHint(pieceSprites[c], pieceTotals[c] - gameState->objectiveCounters[c], count);
}

// With from = 2 and count = 2, sprites 2 and 3 blink twice over 1.2 seconds and are hidden again;
// indices past the end are skipped.
void LayerObjectiveSwirletFill::showHint(std::vector<engine::Sprite*>& sprites, int from, int count) {
    for (int i = std::max(0, from); i < from + count && i < static_cast<int>(sprites.size()); ++i) {
        engine::Sprite* sprite = sprites[static_cast<size_t>(i)];
        sprite->setOpacity(0);
        sprite->setVisible(true);
        sprite->runAction(engine::Sequence::create(engine::FadeIn::create(0.3f), engine::FadeOut::create(0.3f),
                                                   engine::FadeIn::create(0.3f), engine::FadeOut::create(0.3f),
                                                   engine::Hide::create()));
    }
}

void LayerObjectiveSwirletFill::update(float) {
    if (!objective || !patternBoard) return;
    // The flag is cleared before bouncing, so one arrival gives one bounce and not one per frame.
    if (objective->butterflyArrived) {
        objective->butterflyArrived = false;
        bounce();
    }
    if (!winStarted && objective->hasWon()) {
        winStarted = true;
        objective->boardSettled = true;
        celebrate();
    }
}

// ScaleTo uses absolute sizes, so the bounce ends at s * 0.99, the scale set in init, whatever the
// board's scale was when it began.
void LayerObjectiveSwirletFill::bounce() {
    const float s = UIUtils::getScaleFactor();
    ObjectiveSwirletFill* model = objective;
    patternBoard->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.18f), engine::ScaleTo::create(0.05f, s * 0.95f), engine::ScaleTo::create(0.14f, s * 1.07f),
        engine::ScaleTo::create(0.15f, s * 0.97f), engine::ScaleTo::create(0.13f, s * 1.03f),
        engine::ScaleTo::create(0.12f, s * 0.98f), engine::ScaleTo::create(0.05f, s * 0.99f),
        engine::CallFunc::create([model] { model->butterflyArrived = false; })));
}

void LayerObjectiveSwirletFill::celebrate() {
    engine::Sprite* light = boardLight;
    engine::Sprite* glow = boardGlow;
    // The overlays are separate nodes, so the board's sequence can reach them only through a
    // callback. Each overlay gets a new action, because an action drives one target.
    auto fadeOverlays = [light, glow](bool in) {
        return engine::CallFunc::create([light, glow, in] {
            for (engine::Sprite* o : {light, glow})
                o->runAction(in ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(0.4f))
                                : static_cast<engine::FiniteTimeAction*>(engine::FadeOut::create(0.9f)));
        });
    };
    // Three sequences run together on the board. The scale factors cancel out: 0.7 * 2.4285714 is
    // 1.7, and 1.7 * 0.5882353 is 1, so the board ends at its starting size. The overlays light up
    // at 2.6 and fade from 4.7 seconds.
    patternBoard->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.9f), engine::ScaleBy::create(0.3f, 0.7f), engine::ScaleBy::create(1.3f, 2.4285714f),
        engine::DelayTime::create(1.2f), fadeOverlays(false), engine::DelayTime::create(1.f),
        engine::EaseBackInOut::create(engine::ScaleBy::create(0.8f, 0.5882353f))));
    patternBoard->runAction(engine::Sequence::create(engine::DelayTime::create(2.6f),
                                                     engine::CallFunc::create([this] { fireworks(); }),
                                                     fadeOverlays(true)));
    // Moves down 300 and back up the same distance, then ends the level 6.4 seconds after the win.
    // Changing these times shifts the level end too.
    patternBoard->runAction(engine::Sequence::create(
        engine::DelayTime::create(2.2f), engine::EaseBackOut::create(engine::MoveBy::create(1.6f, Vec2(0, -300))),
        engine::DelayTime::create(1.8f), engine::EaseBackIn::create(engine::MoveBy::create(0.8f, Vec2(0, 300))),
        engine::CallFunc::create([this] {
            ++levelEndCalls;
            objective->levelFinishCallback();
        })));
}

void LayerObjectiveSwirletFill::fireworks() {
    struct Shimmer {
        const char* file;
        Vec2 at;
    };
    // Normalised positions just beyond the top, bottom, left and right edges. As children of the
    // board, the effects follow its zoom and movement.
    const Shimmer shimmers[4] = {
        {"particle_systems/SwirletZoomFX/FX_Firework_Shimmer_1.plist", {0.5f, 1.05f}},
        {"particle_systems/SwirletZoomFX/FX_Firework_Shimmer_2.plist", {0.5f, -0.06f}},
        {"particle_systems/SwirletZoomFX/FX_Firework_Shimmer_3.plist", {-0.07f, 0.5f}},
        {"particle_systems/SwirletZoomFX/FX_Firework_Shimmer_4.plist", {1.07f, 0.5f}},
    };
    for (const Shimmer& sh : shimmers) {
        engine::ParticleSystem* fx = engine::ParticleSystem::create(sh.file);
        fx->setPositionNormalized(sh.at);
        fx->setGlobalZOrder(500);
        patternBoard->addChild(fx);
    }
}
