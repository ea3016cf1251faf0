/*
 * Makes the player choose between the local save and a downloaded one that conflicts with it.
 * create() runs init(), which decodes the remote blob for a preview and draws both sides through
 * addSide(). A press goes through onButtonReleased() to one of the two select methods, and both
 * use finish() to clear the new-blob flag and release the choice lock. That lock must be held
 * before create() is called, because finish() unlocks without locking and may run inside create()
 * itself. The back key does nothing, so the choice stays open until a button is pressed.
 */
#include "game/layers/LayerSelectBlob.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"
#include "game/model/Player.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "protobuf/gen/velmora.pb.h"
#include "services/AuthManager.h"
#include "services/Base64.h"

namespace {

const engine::Color3B kTitleColour(194, 159, 91);
const engine::Color3B kValueColour(97, 190, 198);
constexpr const char kPanel[] = "overlays/progress_restore/SaveGame_UILightBG.png";

engine::Label* addLabel(engine::Node* parent, const std::string& text, int size, float x, float y,
                        const engine::Color3B* colour) {
    engine::Label* label = UIUtils::createLabel(text, Constants::UIFont, size);
    label->setPositionNormalized(engine::Vec2(x, y));
    if (colour) label->setColor(*colour);
    parent->addChild(label);
    return label;
}

// A null sprite is handed back as null, so a picture that could not be loaded is left out and the
// rest of the layout goes on.
engine::Sprite* addSprite(engine::Node* parent, engine::Sprite* sprite, float x, float y) {
    if (sprite == nullptr) return nullptr;
    sprite->setPositionNormalized(engine::Vec2(x, y));
    parent->addChild(sprite);
    return sprite;
}

}  // namespace

LayerSelectBlob* LayerSelectBlob::create() {
    LayerSelectBlob* layer = PopupLayer::create<LayerSelectBlob>("LayerSelectBlob");
    layer->init();
    return layer;
}

bool LayerSelectBlob::init() {
    if (!PopupLayer::init()) return false;
    engine::Node* container = addContainer();

    velmora::PlayerData_PB remote;
    const std::string bytes = base64_decode(ProgressManager::getInstance()->getRemoteBlob());
    // Protobuf can parse an empty buffer as a message full of default values, so emptiness is
    // tested on its own. Otherwise the player could be offered an online save with level 0 and 0
    // coins.
    if (bytes.empty() || !remote.ParseFromString(bytes)) {
        engine::log("Failed to parse player data.");
        localBlobSelect();
        // Still true, as the conflict is settled. isShowingChoice() stays false and tells the
        // opener there is nothing to show.
        return true;
    }

    const engine::Size size = container->getContentSize();
    engine::Layer* content = engine::Layer::create();
    content->setContentSize(engine::Size(size.width * 0.9f, size.height * 0.7f));

    engine::Sprite* bar = addSprite(content, engine::Sprite::create("buttons/common/title_bar.png"),
                                    0.5f, 0.98f);
    if (bar) {
        bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        bar->setScaleX(1.0f);
        addLabel(bar, "Save Game Conflict", 60, 0.5f, 0.5f, nullptr);
    }

    Player* p = GameManager::getInstance()->getPlayer();
    addSide(content, false, p->getCurrentLevel(), p->getCoins(), p->getLastSyncTS());
    addLabel(content, "or", 120, 0.5f, 0.5f, &kValueColour);
    addSide(content, true, remote.level(), static_cast<long>(remote.economydata().totalcoins()),
            static_cast<long>(remote.lastsyncts()));

    UIUtils::addGenericOverlay(container, content, "", 0.f, 0.f, false, "", 70, true, true,
                               "overlays/generic/corner_deco.png");
    showingChoice_ = true;
    return true;
}

void LayerSelectBlob::addSide(engine::Node* content, bool remote, int level, long coins,
                              long lastSync) {
    engine::Sprite* panel = addSprite(content, engine::Sprite::create(kPanel),
                                      remote ? 0.77f : 0.23f, 0.42f);
    if (panel) {
        panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Both orders are below zero, which puts the panels behind the labels and icons added at
        // the default order 0.
        panel->setLocalZOrder(remote ? -9 : -99);
        panel->setScale(1.1f, 1.15f);
    }
    addSprite(content,
              engine::Sprite::create(remote ? "overlays/progress_restore/SaveGame_Online_Icon.png"
                                            : "overlays/progress_restore/SaveGame_Phone_Icon.png"),
              remote ? 0.65f : 0.1f, 0.75f);
    const float textX = remote ? 0.85f : 0.3f;
    addLabel(content, remote ? "Online" : "Phone", 80, textX, 0.75f, &kTitleColour);
    engine::Sprite* star =
        addSprite(content, engine::Sprite::createWithSpriteFrameName("star_filled_big.png"),
                  0.13f + (remote ? 0.55f : 0.0f), 0.55f);
    if (star) star->setScale(0.7f);
    addLabel(content, "Level " + std::to_string(level), 70, textX, 0.55f, &kValueColour);
    engine::Sprite* coinIcon =
        addSprite(content, engine::Sprite::createWithSpriteFrameName("icon_coins.png"),
                  0.13f + (remote ? 0.55f : 0.0f), 0.45f);
    if (coinIcon) coinIcon->setScale(1.2f);
    addLabel(content, std::to_string(coins), 70, textX, 0.45f, &kValueColour);
    addLabel(content, Utilities::timeStampToHReadble(lastSync), 70, remote ? 0.75f : 0.2f, 0.25f,
             &kValueColour);

    engine::ui::Button* keep = UIUtils::generateButton(ButtonConfig("Keep"));
    if (keep) {
        keep->setPositionNormalized(engine::Vec2(remote ? 0.75f : 0.25f, 0.1f));
        keep->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        content->addChild(keep);
        listenTo(keep, remote ? kKeepRemoteTag : kKeepLocalTag);
    }
}

void LayerSelectBlob::onButtonReleased(engine::ui::Button* button) {
    // A refused press must not get as far as finish(), since the lock is released there.
    if (button == nullptr || !takePress()) return;
    if (button->getActionTag() == kKeepRemoteTag) {
        remoteBlobSelect();
    } else {
        localBlobSelect();
    }
}

void LayerSelectBlob::finish() {
    setDeclined(false);
    // When init() settles the conflict by itself the layer has no parent yet, so there is nothing
    // to slide out.
    if (getParent() != nullptr) UIUtils::removeSlidingChild(this, true, nullptr);
    // The flag drops while the lock is still held, so whoever takes the lock next finds it already
    // cleared.
    CoreLibrary::newBlobDetected = false;
    ProgressManager::getInstance()->choiceLock().unlock();
}

void LayerSelectBlob::remoteBlobSelect() {
    Player* p = GameManager::getInstance()->getPlayer();
    // The blob is passed on still base64-encoded; the copy decoded in init() served the preview
    // only. Loading and persisting both come before finish() releases the lock.
    p->loadPlayer(ProgressManager::getInstance()->getRemoteBlob(), true);
    AuthManager::getInstance()->onSessionInit();
    p->persistData(false);
    finish();
}

void LayerSelectBlob::localBlobSelect() {
    finish();
    AuthManager::getInstance()->removePlayerId();
}
