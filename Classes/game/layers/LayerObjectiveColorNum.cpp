/*
 * Shows how many tiles of each colour the level still needs, and lowers those counts as tiles are
 * collected. init() gives a slot to the colours with a positive counter in the shared GameState,
 * and onEnter() fills in the labels. updateObjective() then defers a batch of tiles to
 * countTiles(), which lowers the counters and either refreshes the labels at once or sends a
 * flying copy through flyToSlot(). The counter drops before the flight starts, so a label can lag
 * behind the state until the copy lands.
 */
#include "game/layers/LayerObjectiveColorNum.h"

#include <new>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/model/FtueStep.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveBoard.h"
#include "game/objectives/ObjectiveColorNum.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/tiles/TileBase.h"
#include "game/utils/UIUtils.h"

using engine::Vec2;

namespace {

// The index is zero-based and unchecked, so callers must pass 0 to 5. The reference is to the
// constant itself, not to the local array, so it stays valid after the return.
const std::string& tileFrame(int colourIndex) {
    const std::string* frames[6] = {&Constants::AssetTile01, &Constants::AssetTile02,
                                    &Constants::AssetTile03, &Constants::AssetTile04,
                                    &Constants::AssetTile05, &Constants::AssetTile06};
    return *frames[colourIndex];
}

// A tile picture from the sprite sheet; an untextured sprite when the sheet is
// not loaded, so a missing asset never leaves the panel without its slot.
engine::Sprite* tileSprite(int colourIndex) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(tileFrame(colourIndex));
    return s ? s : engine::Sprite::create();
}

}  // namespace

// Does not run init(), so the container and the slots are still unset in the returned layer. The
// layer is autoreleased and must be added to a parent or retained to survive.
LayerObjectiveColorNum* LayerObjectiveColorNum::create(GameState* state) {
    auto* layer = new (std::nothrow) LayerObjectiveColorNum(state);
    if (!layer) return nullptr;
    layer->autorelease();
    layer->setCascadeOpacityEnabled(true);
    return layer;
}

bool LayerObjectiveColorNum::init() {
    if (!engine::Layer::init()) return false;
    // A scene set earlier wins. If the running scene is of another type the cast gives null, and
    // flyToSlot() falls back to the tile's own position.
    if (!scene) scene = dynamic_cast<ObjectiveScene*>(engine::Director::getInstance()->getRunningScene());
    container = UIUtils::getContainerNode();
    addChild(container);

    engine::Size size = container->getContentSize();
    centreX = size.width * 0.5f;
    // The panel rises by 2.25% of the container height per grid row: 5 rows put it at 0.74, 9 rows
    // at 0.74 + 4 * 0.0225 = 0.83.
    centreY = static_cast<float>(size.height * ((CoreLibrary::gridHeight - 5) * 0.0225 + 0.74));

    background = engine::Sprite::create("bg/UI_CollectSwirlets_BG.png");
    background->setPosition(Vec2(centreX, centreY));
    background->setGlobalZOrder(200);
    container->addChild(background);

    std::array<int, 6> targets = ObjectiveColorNum::levelTargets();
    int n = 0;
    for (int t : targets) n += t > 0;
    std::vector<Vec2> positions;
    // Spreads n slots evenly, with x as a fraction of the background width: three targets give
    // 0.25, 0.5 and 0.75.
    for (int j = 1; j <= n; ++j) positions.emplace_back(static_cast<float>(j) / (n + 1), 0.55f);

    for (int colour = 1; colour <= 6; ++colour) {
        int32_t& counter = state->objectiveCounters[colour - 1];
        if (counter > 0 && !positions.empty()) {
            // The first active colour takes the rightmost slot.
            Vec2 position = positions.back();
            positions.pop_back();
            addTileToStat(position, colour);
            active[colour - 1] = true;
            laidOut = true;
        } else {
            // A colour left without a slot has its counter cleared in the game state too, so
            // countTiles() ignores its tiles.
            active[colour - 1] = false;
            counter = 0;
        }
    }

    Objective* objective = scene ? scene->getObjective() : nullptr;
    if (objective && !CoreLibrary::ftueSteps.empty())
        objective->ftueControl(true, CoreLibrary::ftueSteps.front().visibleTiles);
    return true;
}

// Takes a one-based colour and a position in fractions of the background. It must run after the
// background is placed, because the flight target is worked out from its bounding box.
void LayerObjectiveColorNum::addTileToStat(Vec2 position, int colour) {
    if (colour < 1 || colour > 6 || !background) return;
    ColourSlot& slot = slots[colour - 1];
    engine::Rect box = background->getBoundingBox();
    float w = box.size.width, h = box.size.height;
    Vec2 origin(centreX - w / 2, centreY - h / 2);

    slot.tileSprite = tileSprite(colour - 1);
    slot.tileSprite->setPositionNormalized(position);
    slot.tileSprite->setGlobalZOrder(201);
    slot.tileSprite->setScale(0.9f);
    background->addChild(slot.tileSprite);
    // The flight target is in container coordinates, unlike the sprite's normalized position. On
    // an 800 by 200 background, (0.25, 0.55) lies 200 right of and 110 above its lower left
    // corner.
    slot.target = origin + Vec2(position.x * w, position.y * h);

    slot.countLabel = UIUtils::createLabel("", Constants::UIFont, 50);
    slot.countLabel->setTextColor(engine::Color4B::WHITE);
    slot.countLabel->setPositionNormalized(Vec2(0.75f, 0.2f));
    slot.countLabel->enableOutline(engine::Color4B(188, 101, 54, 255), colour == 1 ? 5 : 3);
    slot.countLabel->setGlobalZOrder(202);
    slot.tileSprite->addChild(slot.countLabel);

    slot.tick = engine::Sprite::create("bg/GreenTickMark.png");
    slot.tick->setPositionNormalized(Vec2(0.8f, 0.2f));
    slot.tick->setGlobalZOrder(203);
    slot.tick->setVisible(false);
    slot.tileSprite->addChild(slot.tick);
}

void LayerObjectiveColorNum::onEnter() {
    engine::Layer::onEnter();
    updateTileCount();
}

void LayerObjectiveColorNum::updateTileCount() {
    // Slot pointers are set only for active colours, so this check and the one on active must come
    // before any label or tick is touched.
    if (!laidOut) return;
    for (int k = 0; k < 6; ++k) {
        if (!active[k]) continue;
        ColourSlot& slot = slots[k];
        int c = state->objectiveCounters[k];
        if (c >= 1) {
            slot.countLabel->setString(std::to_string(c));
        } else if (!slot.tick->isVisible()) {
            slot.countLabel->setVisible(false);
            slot.tick->setOpacity(0);
            slot.tick->setVisible(true);
            slot.tick->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.05f),
                engine::Spawn::create(engine::FadeIn::create(0.45f),
                                      engine::Sequence::create(engine::ScaleTo::create(0.225f, 1.5f),
                                                               engine::ScaleTo::create(0.225f, 1.0f)))));
        }
    }
}

void LayerObjectiveColorNum::updateObjective(std::vector<TileBase*> tiles) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    // The tiles may leave the scene graph before the step runs: keep them.
    std::vector<engine::RefPtr<TileBase>> held(tiles.begin(), tiles.end());
    // Holding the layer as well keeps it alive if it is removed from the scene before the callback
    // runs.
    engine::RefPtr<LayerObjectiveColorNum> self(this);
    running->runAction(engine::CallFunc::create([self, held] {
        std::vector<TileBase*> list;
        for (const auto& t : held) list.push_back(t.get());
        self->countTiles(list);
    }));
}

void LayerObjectiveColorNum::countTiles(const std::vector<TileBase*>& tiles) {
    for (TileBase* tile : tiles) {
        if (!tile) continue;
        if (tile->kind != 1 && tile->kind != 2 && tile->kind != 6) continue;
        int k = tile->colour;
        // Stops at zero: with a counter of 3 and five matching tiles, the first three count and
        // the other two are skipped without a flight.
        if (k < 0 || k > 5 || state->objectiveCounters[k] <= 0) continue;
        state->objectiveCounters[k] -= 1;
        // These tiles get no flight, so the label is refreshed here. It shows the current counter,
        // including tiles still in the air: from 5, one flying tile and one merging tile show 3 at
        // once. The active check also keeps flyToSlot() away from a slot without a sprite.
        if (tile->mergingIntoPowerup || tile->kind == 2 || !active[k]) {
            updateTileCount();
            continue;
        }
        flyToSlot(tile, k);
    }
}

void LayerObjectiveColorNum::flyToSlot(TileBase* tile, int k) {
    ObjectiveBoard* board = scene ? scene->getObjectiveBoard() : nullptr;
    Vec2 cellPos = board ? board->getCellPosition(tile->GetGridAddress()) : tile->getPosition();
    float s = UIUtils::getScaleFactor();
    Vec2 from = cellPos + Vec2(-540.f / s, -960.f / s);
    ColourSlot& slot = slots[k];

    // A separate sprite makes the flight, so the board can drop the tile meanwhile.
    engine::Sprite* flyer = tileSprite(k);
    flyer->setPosition(from);
    flyer->setGlobalZOrder(550);
    container->addChild(flyer);

    engine::BezierConfig path;
    // The curve first dips 200 units below the start, then comes up to the slot from 100 units
    // below it.
    path.controlPoint_1 = Vec2(from.x, from.y - 200);
    path.controlPoint_2 = Vec2(slot.target.x, slot.target.y - 100);
    path.endPosition = slot.target;
    engine::Sprite* slotSprite = slot.tileSprite;
    engine::RefPtr<LayerObjectiveColorNum> self(this);
    // Flights are staggered by detonation order: order 3 waits 0.3 s and arrives at about 1.05 s.
    // The two scale steps add up to the 0.75 s of the curve. RemoveSelf comes last because
    // removing the flyer ends its own sequence, and the pulse and label refresh must run first.
    flyer->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f * tile->detonationOrder),
        engine::Spawn::create(engine::EaseIn::create(engine::BezierTo::create(0.75f, path), 2.f),
                              engine::Sequence::create(engine::ScaleTo::create(0.25f, 1.5f),
                                                       engine::ScaleTo::create(0.5f, 0.9f))),
        engine::ScaleTo::create(0.001f, 0.25f), engine::CallFunc::create([slotSprite] {
            slotSprite->runAction(engine::Sequence::create(engine::ScaleTo::create(0.05f, 1.5f),
                                                           engine::ScaleTo::create(0.1f, 1.0f)));
        }),
        engine::CallFunc::create([self] { self->updateTileCount(); }), engine::RemoveSelf::create()));
}
