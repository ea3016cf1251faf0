/*
 * Builds a board tile that carries one collectable item and takes it out of play when it is
 * collected. addItem finds the item type in the catalogue inherited from TileSpecial, then copies
 * its kind and flags and hangs a picture under the tile. softDelete passes the hideIfRemoved gate
 * first, so later hits end there.
 */
#include "game/tiles/TileItem.h"

#include <new>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "game/tiles/TileBoard.h"
#include "game/tiles/TileCreation.h"
#include "game/tiles/TileLibrary.h"

namespace {
constexpr int kTileKindItem = 7;
}

TileItem::TileItem() { kind = kTileKindItem; }

TileItem* TileItem::create() { return adoptNewTile(new (std::nothrow) TileItem()); }

const char* TileItem::frameFor(int k) {
    static const char* const frames[6] = {"Blue.png", "Red.png", "Orange.png", "Green.png", "Yellow.png", "Purple.png"};
    return k >= 1 && k <= 6 ? frames[k - 1] : "";
}

void TileItem::addItem(int n) {
    const FItemType* type = getCatalogue().getItemType(n);
    if (!type) {
        engine::log("TileItem: no item type %d", n);
        return;
    }
    colour = -1;
    itemKind = type->itemKind;
    copyFlags(type->flags);
    itemNode = engine::Sprite::createWithSpriteFrameName(frameFor(itemKind));
    if (!itemNode) return;
    itemNode->setGlobalZOrder(111);
    float w = itemNode->getContentSize().width;
    float visible = engine::Director::getInstance()->getVisibleSize().width;
    // The tile itself is scaled, so that nine pictures side by side fill 90% of the visible width:
    // a 160 wide picture on 720 gives 648 / 1440 = 0.45.
    if (w > 0.f) setScale(visible * 0.9f / (w * 9.f));
    addChild(itemNode);
}

// Collected: out of play at once, the picture hides on the next step, and the
// objective hears of it once however often the item is hit afterwards.
bool TileItem::softDelete(float) {
    if (hideIfRemoved()) return true;
    // Set before the objective is told, so that a removal it might start on this tile stops at the
    // gate.
    deleteNow = true;
    runAction(engine::Sequence::create(engine::CallFunc::create([this] {
                                           if (itemNode) itemNode->setVisible(false);
                                       }),
                                       nullptr));
    if (board) board->updateObjective({this});
    return true;
}
