/*
 * Runs the garden, where gifts are sent to or received from nearby players over Wi-Fi Direct. Java
 * starts and stops the connection, and the peer lists arrive as JSON in updatePeersInfo(), which
 * records the peers and queues them. A repeating ticker does the rest according to flow_: it moves
 * queued peers into slots, plays the result of a send, shows received gifts one at a time and
 * counts the cooldowns down. A tap on a slot starts a send, and sending_ blocks further taps until
 * its success or failure animation has finished. Received gifts end in an overlay that can be
 * doubled, continued or closed.
 */
#include "game/social/LayerSharingGarden.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/JniBridge.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalRefrences.h"
#include "game/core/ItemManager.h"
#include "game/core/SoundManager.h"
#include "game/economy/ItemReward.h"
#include "game/economy/LootTableManager.h"
#include "game/model/Player.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneMap.h"
#include "game/core/NeighborManager.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/JavaQuery.h"
#include "services/StatsManager.h"
#include "game/social/SharingGardenParts.h"

using namespace garden_parts;

namespace {

// Set in init() and cleared by the destructor. It owns nothing, so it does not keep the garden
// alive.
LayerSharingGarden* s_openGarden = nullptr;
// A position in the peer list, compared with the entry index in updatePeersInfo(). It is -1 until
// processIncomingRequest() drops an unavailable peer. Being static, it is shared by all gardens,
// and initData() sets it back.
int s_currentCounter = -1;

// Entries from the fourth on are logged and skipped, which also bounds the index into devicesList.
constexpr int kPeersPerList = 3;
// Indexed by the integer value of the chest tier, like the names below, so both lists must keep
// the order of the enum.
constexpr const char* kChestTables[] = {"Treasure_Chest_Bronze", "Treasure_Chest_Silver",
                                        "Treasure_Chest_Gold"};
constexpr const char* kChestNames[] = {"bronze chest", "silver chest", "gold chest"};

Player* player() { return GameManager::getInstance()->getPlayer(); }

// For Java methods without arguments or result. A missing method makes the call a silent no-op.
void callJava(const char* method, const char* sig) {
    if (!java_query::exists(LayerSharingGarden::kJavaClass, method, sig)) return;
    engine::JniBridge::callStaticVoidMethod(LayerSharingGarden::kJavaClass, method, sig);
}

void countGarden(const std::string& counter, const std::string& kingdom, const std::string& phylum,
                 const std::string& clazz, const std::string& family, const std::string& genus, int value) {
    StatsManager::count(counter, kingdom, phylum, clazz, family, genus, value, "", "", 1);
}

// Null whenever the running scene is not the map, for instance when the garden was opened from a
// level, so callers test it.
SceneMap* runningMap() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getTag() != ESceneTags::MAP) return nullptr;
    return dynamic_cast<SceneMap*>(scene);
}

// An item without a picture still gets its (empty) place.
engine::Sprite* iconSprite(const std::string& path) {
    engine::Sprite* sprite = path.empty() ? nullptr : engine::Sprite::create(path);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

}  // namespace

// closeMode_ is 0 unless the garden was opened from a result. Then a non-zero gift mode gives 1
// and gift mode 0 gives 2. onExit() hides the layer for mode 1.
LayerSharingGarden::LayerSharingGarden(Info info) : info_(info) {
    flow_ = info.flow;
    closeMode_ = info.fromResult ? (info.giftMode != 0 ? 1 : 2) : 0;
}

LayerSharingGarden::~LayerSharingGarden() {
    // Both pointers are cleared only if they still name this garden, so destroying an old one does
    // not unregister a newer one.
    if (s_openGarden == this) s_openGarden = nullptr;
    if (GlobalRefrences::layerSharingGarden == this) GlobalRefrences::layerSharingGarden = nullptr;
}

LayerSharingGarden* LayerSharingGarden::create(Info info) {
    auto* layer = new LayerSharingGarden(info);
    layer->autorelease();
    return layer;
}

LayerSharingGarden* LayerSharingGarden::openGarden() { return s_openGarden; }

int LayerSharingGarden::currentCounter() { return s_currentCounter; }

bool LayerSharingGarden::init() {
    if (!engine::Layer::init()) return false;
    // Resets the search state before anything is built or started, since the flows at the end of
    // init() rely on it.
    initData();
    if (info_.giftMode == 1) {
        offeredGiftType_ = 1;
    } else if (info_.giftMode == 2) {
        // Gift types above 100 carry an item: item 7 becomes 107, and getGiftName() takes the 100
        // off again. Without an item id the offer is type 3, a chest. Mode 1 gives type 1, extra
        // moves, and mode 0 gives type 2, a life.
        offeredGiftType_ = info_.itemId < 1 ? 3 : info_.itemId + 100;
    } else {
        offeredGiftType_ = info_.giftMode != 0 ? 3 : 2;
    }
    peerCounter_ = 0;
    s_openGarden = this;
    buildScreen();
    // Must come after buildScreen(): starting a flow hides the help button and removes the chooser
    // made there. With other values the player chooses between Send and Receive.
    switch (info_.flow) {
        case 1: initiateSendOrReceiveFlow(nullptr, false); break;
        case 2: initiateSendOrReceiveFlow(nullptr, true); break;
        case 3: firstSendFtue(); break;
        case 4: firstReceiveFtue(); break;
        default: break;
    }
    return true;
}

// Also used by the refresh, so that a new search starts with the full search time and no gift on
// show.
void LayerSharingGarden::initData() {
    showingGift_ = false;
    s_currentCounter = -1;
    searchLeft_ = searchSecs_;
}

engine::ui::Button* LayerSharingGarden::makeButton(const std::string& text, int tag) {
    // Tag 1 gets the second colour, other tags the first.
    engine::ui::Button* button = UIUtils::generateButton(ButtonConfig(text, 70, tag == 1 ? 1 : 0, 100));
    button->setActionTag(tag);
    return button;
}

void LayerSharingGarden::buildScreen() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // An embedded garden fills the visible area and is added directly; otherwise it takes 90% by
    // 80% of it and goes into a frame. On a 1000 x 2000 screen that is 900 x 1600.
    engine::Size size = info_.embedded ? visible : engine::Size(visible.width * 0.9f, visible.height * 0.8f);
    content_ = engine::Layer::create();
    content_->setName("gardenContent");
    content_->setContentSize(size);
    buildJavaLabels();

    statusLabel_ = addLabel(content_, "", 55, {0.5f, 0.9f});
    statusLabel_->setName("gardenStatus");
    statusLabel_->setHorizontalAlignment(engine::TextHAlignment::CENTER);

    // Holds the Send and Receive buttons, so that removeChooser() can drop both in one step.
    chooser_ = engine::Layer::create();
    chooser_->setName("gardenChooser");
    chooser_->setContentSize(size);
    content_->addChild(chooser_);
    sendButton_ = makeButton("   Send    ", 0);
    sendButton_->setName("gardenSend");
    sendButton_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sendButton_->setPosition(at(chooser_, {0.5f, 0.75f}));
    sendButton_->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) initiateSendOrReceiveFlow(sender, false);
    });
    chooser_->addChild(sendButton_);
    receiveButton_ = makeButton("  Receive   ", 1);
    receiveButton_->setName("gardenReceive");
    receiveButton_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    receiveButton_->setPosition(at(chooser_, {0.5f, 0.63f}));
    receiveButton_->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) initiateSendOrReceiveFlow(sender, true);
    });
    chooser_->addChild(receiveButton_);

    helpButton_ = engine::ui::Button::create("buttons/common/HelpButton_Normal.png",
                                             "buttons/common/HelpButton_Tapped.png");
    helpButton_->setName("gardenHelp");
    helpButton_->setPosition(at(content_, {0.9f, 0.9f}));
    helpButton_->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) showHelpScreen();
    });
    content_->addChild(helpButton_);

    ownFlower_ = engine::Sprite::create("bg/sharing_garden/btn_1.png");
    ownFlower_->setName("ownFlower");
    ownFlower_->setScale(1.f);
    ownFlower_->setOpacity(100);
    ownFlower_->setPosition(at(content_, {0.5f, 0.45f}));
    content_->addChild(ownFlower_, 10);
    // The name is a child of the flower, a little below it, so it disappears with the flower when
    // the refresh button is shown.
    if (Player* p = player()) addLabel(ownFlower_, p->getPlayerName(), 40, {0.5f, -0.1f})->setName("ownName");

    addRadarLines();

    closeButton_ = engine::ui::Button::create("button_close.png", "button_close_pressed.png", "",
                                              engine::ui::TextureResType::PLIST);
    closeButton_->setName("gardenClose");
    closeButton_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Centred on the top right corner. Order 30 keeps it above the flower at 10 and the refresh
    // button at 15.
    closeButton_->setPosition(engine::Vec2(size.width, size.height));
    closeButton_->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) closeButtonPressed();
    });
    content_->addChild(closeButton_, 30);

    if (info_.embedded) {
        addChild(content_);
    } else {
        buildFrame(size);
    }

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        if (code != engine::EventKeyboard::KeyCode::KEY_BACK || CoreLibrary::isBackButtonDisabled) return;
        // Done before closing, so that the key goes no further once the garden starts to leave.
        event->stopPropagation();
        closeButtonPressed();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void LayerSharingGarden::onEnter() {
    engine::Layer::onEnter();
    // Counted when the layer enters a scene and not when it is created, so entering again counts
    // again.
    countGarden("sharing_garden", "view", "", "", "", "", 1);
}

void LayerSharingGarden::onExit() {
    if (SceneMap* map = runningMap()) map->enableMapScroll(true);
    // An embedded garden leaves the Java side running when it exits. A garden with its own frame
    // stops it here, however it was closed.
    if (!info_.embedded) {
        stopJava();
        if (closeMode_ == 1) setVisible(false);
    }
    engine::Layer::onExit();
}

void LayerSharingGarden::setStatus(const std::string& text, bool withDots) {
    if (statusLabel_ == nullptr) return;
    statusLabel_->setString(text);
    // The old dots are removed even when new ones follow, so two sets never overlap.
    if (statusDots_ != nullptr) {
        statusDots_->removeFromParent();
        statusDots_ = nullptr;
    }
    if (!withDots) return;
    // The dots trail the text: placed after the label has its new size.
    statusDots_ = getPulsingDots(Constants::UIFont, 70);
    statusDots_->setName("statusDots");
    // Measured in the label's own size: 1.05 is just past its right edge.
    statusDots_->setPosition(at(statusLabel_, {1.05f, 0.65f}));
    statusLabel_->addChild(statusDots_);
}

void LayerSharingGarden::startJava(bool receive) {
    // With no such Java method or no player nothing is started, and the caller is not told. In the
    // send flow the search then runs out and the refresh button appears.
    if (!java_query::exists(kJavaClass, "startWifiDirect", kStartSig)) return;
    Player* p = player();
    if (p == nullptr) return;
    engine::JniBridge::callStaticVoidMethod(kJavaClass, "startWifiDirect", kStartSig, p->getPlayerName(),
                                            p->getDeviceId(), p->getInstallSource(), offeredGiftType_, true,
                                            receive);
}

void LayerSharingGarden::stopJava() { callJava("stopWifiDirect", "()V"); }

void LayerSharingGarden::resetWifiState() { callJava("resetWifiDirect", "()V"); }

void LayerSharingGarden::startTicker() {
    // The first tick comes after a 1 s delay plus one interval. The name "gardenTicker" is what
    // the refresh and the closing methods use to stop it, so it must stay the same in all of them.
    scheduleOnce(
        [this](float) {
            tickerRunning_ = true;
            schedule([this](float dt) { processTicker(dt); }, tickInterval_, "gardenTicker");
        },
        1.f, "gardenTickerStart");
}

// ---- flows ---------------------------------------------------------------

void LayerSharingGarden::initiateSendOrReceiveFlow(engine::Ref*, bool isReceive) {
    // During the send tutorial a tap only moves the tutorial on: at step 1 it is counted and step
    // 2 begins, and at other steps it is swallowed, so no real flow starts.
    if (tutorialSend_) {
        if (ftueStep_ == 1) {
            countGarden("ftue", "sharing_garden", "send", "ftue_1", "", "", 1);
            secondSendFtue();
        }
        return;
    }
    helpButton_->setVisible(false);
    helpButton_->setEnabled(false);
    // The ticker chooses its work by this value: 1 looks for peers and sends, 2 waits for gifts.
    flow_ = isReceive ? 2 : 1;
    removeChooser();
    if (!isReceive) {
        startFlowLook(false);
        // Must come before the ticker starts, because populateSlot() adds its buttons to this
        // layer. After a refresh it is needed again, since showRefreshButton() removes the old
        // one.
        ensurePeersLayer();
        startJava(false);
        startTicker();
    } else {
        showReceiveFlow(true);
    }
}

void LayerSharingGarden::removeChooser() {
    // A refresh comes through here again with the chooser already gone.
    if (chooser_ == nullptr) return;
    chooser_->removeFromParent();
    chooser_ = nullptr;
    // The buttons belonged to the chooser, so these pointers must not outlive it.
    sendButton_ = nullptr;
    receiveButton_ = nullptr;
}

void LayerSharingGarden::showReceiveFlow(bool supported) {
    // When receiving is supported, the look, the Java side and the ticker are started in that
    // order. Otherwise neither Java nor the ticker is started, and the notice's only button closes
    // the garden.
    if (supported) {
        startFlowLook(true);
        startJava(true);
        startTicker();
        return;
    }
    // A framed 800 x 800 notice over the garden.
    engine::Layer* holder = engine::Layer::create();
    holder->setName("receiveUnsupported");
    holder->setContentSize(getContentSize());
    engine::Layer* box = engine::Layer::create();
    box->setName("receiveUnsupportedPanel");
    box->setContentSize(engine::Size(800, 800));
    engine::Label* notice = addLabel(
        box, "Receiving of gifts is not supported for Android version 7 yet. Thank you for your patience.", 60,
        {0.5f, 0.6f});
    // A fixed width with height 0 wraps the text at 700 and lets the label grow downwards as
    // needed.
    notice->setDimensions(700.f, 0.f);
    notice->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    engine::ui::Button* okay = makeButton("Okay", 0);
    okay->setName("okay");
    okay->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    okay->setPosition(at(box, {0.5f, 0.2f}));
    okay->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) closeButtonPressed();
    });
    box->addChild(okay);
    UIUtils::addGenericOverlay(holder, box, "", 0, 0, false, "", 70, true, true, "overlays/generic/corner_deco.png");
    addChild(holder, 30);
}

// ---- peers ---------------------------------------------------------------

void LayerSharingGarden::updatePeersInfo(const std::string& json) {
    // Expects an object of peers, such as {"a": {"number": "N1", "name": "D1", "gameName": "G1",
    // "giftType": 2, "isAvailable": true}}. The outer keys are not used; "number" identifies a
    // peer. A broken document is ignored whole and leaves the known peers as they were.
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::log("SharingGarden: peer list is not a JSON object, ignored");
        return;
    }
    int i = -1;
    for (auto member = doc.MemberBegin(); member != doc.MemberEnd(); ++member) {
        // Counts skipped entries too, so i stays the position in the received list, which is what
        // s_currentCounter and devicesList go by.
        ++i;
        const rapidjson::Value& peer = member->value;
        // The number is the key of peers_, so an entry without one as a string cannot be tracked.
        if (!peer.IsObject() || !peer.HasMember("number") || !peer["number"].IsString()) {
            engine::log("SharingGarden: peer %d without a number, skipped", i);
            continue;
        }
        // A field that is missing or not a string reads as empty. Others are passed through a
        // bound of 256.
        auto text = [&peer](const char* key) {
            auto it = peer.FindMember(key);
            return it != peer.MemberEnd() && it->value.IsString()
                       ? java_query::bounded(it->value.GetString(), 256)
                       : std::string();
        };
        const std::string gameName = text("gameName");
        if (i >= kPeersPerList) {
            engine::log("More device available - %s, Counter: %d", gameName.c_str(), kPeersPerList);
            continue;
        }
        const std::string number = text("number");
        const std::string name = text("name");
        auto gift = peer.FindMember("giftType");
        const int giftType = gift != peer.MemberEnd() && gift->value.IsInt() ? gift->value.GetInt() : 0;
        auto avail = peer.FindMember("isAvailable");
        // Only a JSON true counts as available; a missing field, a number or a string does not.
        const bool available = avail != peer.MemberEnd() && avail->value.IsTrue();

        auto known = peers_.find(number);
        if (known == peers_.end()) {
            initFriendAction(number, gameName, giftType, available, name);
        } else {
            wdPlayerInfo& info = known->second;
            // The peer at the current position has gone away. The updated flag makes this count
            // once per peer. Status 1 is the one that getSendStatusString() calls NO_DEVICE_FOUND.
            if (s_currentCounter >= 0 && i == s_currentCounter && !available && !info.updated) {
                info.updated = true;
                // Only the send in progress can fail this way.
                if (sending_) sendStatus_ = 1;
            }
            // A peer first seen unavailable is queued again once it shows up.
            if (available && !info.isAvailable) {
                info.isAvailable = true;
                // Looks through the slots and the queue first, so that a peer which comes and goes
                // does not get a second button. The request is made from the name and gift type
                // stored at the first sighting, not from the new list.
                bool shown = false;
                for (const std::string& n : slotNumber_) shown = shown || n == number;
                bool queued = false;
                for (const IncomingReqsInfo& r : requests_) queued = queued || r.number == number;
                if (!shown && !queued) queueIncomingRequest(number, info.gameName, info.giftType);
            }
        }
        devicesList[i] = name;
    }
}

void LayerSharingGarden::initFriendAction(const std::string& number, const std::string& gameName, int giftType,
                                          bool isAvailable, const std::string& name) {
    countGarden("sharing_garden", "", "", "", "", "", 1);
    engine::log("Initing friend %s - %s level: %d", gameName.c_str(), number.c_str(), giftType);
    // The neighbour has to be in the store before its gift times are asked for in the next two
    // lines.
    if (!NeighborManager::InitList()->isNeighbor(number)) NeighborManager::InitList()->addNeighbor(Neighbor(number, 1, 0));
    const long secs = NeighborManager::InitList()->getTimeTillNextGift(number);
    const bool can = NeighborManager::InitList()->canGetGift(number);
    wdPlayerInfo info;
    // Numbers the peers in the order they were first seen.
    info.slot = peerCounter_++;
    info.flag = 1;
    info.gameName = gameName;
    info.giftType = giftType;
    info.number = number;
    info.isAvailable = isAvailable;
    info.updated = false;
    info.canGift = can;
    // -1 means no countdown is running, and the ticker skips such peers. A peer with 90 s left
    // starts at 90.
    info.secsToNextGift = can ? -1.f : static_cast<float>(secs);
    info.name = name;
    peers_[number] = info;
    // Queued even if unavailable: processIncomingRequest() drops it then, and updatePeersInfo()
    // queues it again once it appears.
    queueIncomingRequest(number, gameName, giftType);
}

void LayerSharingGarden::queueIncomingRequest(const std::string& number, const std::string& gameName,
                                              int giftType) {
    requests_.push_back(IncomingReqsInfo{number, gameName, giftType});
}

void LayerSharingGarden::popIncomingRequestQueue() {
    // Taking the front off an empty queue would be undefined behaviour, hence the test.
    if (!requests_.empty()) requests_.pop_front();
}

void LayerSharingGarden::processIncomingRequest() {
    // Throws away unavailable peers until it finds one to show, and places at most one per call.
    // There is no pop before the return because populateSlot() takes the request off the queue
    // itself.
    while (!requests_.empty()) {
        // A copy, not a reference: populateSlot() pops the queue and goes on using the number it
        // was given.
        IncomingReqsInfo front = requests_.front();
        auto peer = peers_.find(front.number);
        if (peer != peers_.end() && peer->second.isAvailable) {
            populateSlot(front.number, front.name, front.giftType);
            return;
        }
        popIncomingRequestQueue();
        // Hides the button of a peer that was shown earlier and has become unavailable.
        for (int i = 0; i < kSlots; ++i) {
            if (slotNumber_[i] == front.number && slotButton_[i] != nullptr) slotButton_[i]->setVisible(false);
        }
        ++s_currentCounter;
    }
}

void LayerSharingGarden::populateSlot(const std::string& number, const std::string& gameName, int giftType) {
    if (!NeighborManager::InitList()->isNeighbor(number)) {
        engine::log("SGTest - Adding new neighbor in NeighborManager: %s", number.c_str());
        NeighborManager::InitList()->addNeighbor(Neighbor(number, -1, 0));
    }
    // Takes the lowest free slot. With none free it returns before popping, so the request stays
    // queued for later.
    int slot = -1;
    for (int i = 0; i < kSlots && slot < 0; ++i)
        if (!slotUsed_[i]) slot = i;
    if (slot < 0) return;
    slotUsed_[slot] = true;
    slotNumber_[slot] = number;

    static const char* kPictures[kSlots] = {"bg/sharing_garden/btn_2.png", "bg/sharing_garden/btn_3.png",
                                            "bg/sharing_garden/btn_4.png", "bg/sharing_garden/btn_5.png"};
    engine::ui::Button* button = engine::ui::Button::create(kPictures[slot]);
    button->setName("slot" + std::to_string(slot));
    button->setPosition(at(peersLayer_, kSlotPos[slot]));
    // Starts almost invisible; popSlotIn() brings it up to size.
    button->setScale(0.01f);
    button->addTouchEventListener(
        [this, giftType, slot, gameName, number](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onFriendClick(sender, giftType, slot, gameName, number);
        });
    peersLayer_->addChild(button);
    slotButton_[slot] = button;
    // The name goes below the avatar and the timer above it, each 0.075 of the layer's height
    // away. Both start hidden.
    slotName_[slot] = addLabel(peersLayer_, gameName, 50, {kSlotPos[slot].x, kSlotPos[slot].y - 0.075f});
    slotName_[slot]->setVisible(false);
    slotTimer_[slot] = addLabel(peersLayer_, "", 60, {kSlotPos[slot].x, kSlotPos[slot].y + 0.075f});
    slotTimer_[slot]->setVisible(false);
    popIncomingRequestQueue();
    // A peer that turns up during a send must not overwrite the status of that send.
    if (!sending_) setStatus("Tap on avatar to send");
    if (NeighborManager::InitList()->canGetGift(number)) {
        // A slot filled during a send starts disabled. resizeAllReceiverButtons() enables it when
        // the send is over.
        button->setEnabled(!sending_);
        popSlotIn(slot, true);
    } else {
        showCooldown(slot, number);
    }
}

void LayerSharingGarden::showCooldown(int slot, const std::string& number) {
    // Indexing adds a blank record for an unknown number, so the peer should already be in peers_.
    wdPlayerInfo& info = peers_[number];
    info.canGift = false;
    // Taken from the neighbour store, which keeps the time of the last gift, and then counted down
    // locally by the ticker.
    info.secsToNextGift = static_cast<float>(NeighborManager::InitList()->getTimeTillNextGift(number));
    slotButton_[slot]->setEnabled(false);
    stopPulse(slotButton_[slot]);
    popSlotIn(slot, false);
    slotTimer_[slot]->setString(cooldownText(static_cast<long>(info.secsToNextGift)));
    slotTimer_[slot]->setVisible(true);
}

// Hours are not padded and not limited, minutes and seconds have two digits: 3725 gives "1:02:05"
// and 90000 gives "25:00:00". Negative times show as "0:00:00".
std::string LayerSharingGarden::cooldownText(long secs) {
    if (secs < 0) secs = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", secs / 3600, (secs / 60) % 60, secs % 60);
    return text;
}

// ---- sending -------------------------------------------------------------

void LayerSharingGarden::onFriendClick(engine::Ref*, int giftType, int slot, const std::string&,
                                       const std::string& number) {
    // One send at a time. The tutorial can also lock the slots while it is explaining something.
    if (sending_ || tutorialTapLock_) return;
    if (tutorialSend_ && ftueStep_ == 3) sendFtueSlotTapped();
    radar_->setVisible(false);
    sending_ = true;
    // A result that came while nothing was being sent is not this send's.
    sendStatus_ = kNoUpdate;
    sendTimer_ = 0.f;
    // Kept for the ticker, which plays the result later and has no slot of its own to go by.
    selectedSlot_ = slot;
    sendingGiftType_ = giftType;
    setStatus("");
    for (int i = 0; i < kSlots; ++i) {
        if (slotButton_[i] == nullptr) continue;
        slotButton_[i]->stopAllActions();
        // The chosen avatar grows to 1.8 and the others shrink to 1.0. Running actions are stopped
        // first, or a pulse would fight with the new scale.
        slotButton_[i]->runAction(engine::ScaleTo::create(0.25f, i == slot ? 1.8f : 1.0f));
        if (i != slot) slotButton_[i]->setEnabled(false);
    }
    showConnecting(slot);
    // The tutorial only plays the look of a send; no gift goes to Java.
    if (!tutorialSend_) {
        auto peer = peers_.find(number);
        // Java is given the peer's device name, not its number, so the name is looked up in
        // peers_. An unknown number gives an empty name.
        const std::string name = peer != peers_.end() ? peer->second.name : std::string();
        if (java_query::exists(kJavaClass, "sendWifiDirectGift", "(Ljava/lang/String;)V")) {
            engine::JniBridge::callStaticVoidMethod(kJavaClass, "sendWifiDirectGift", "(Ljava/lang/String;)V", name);
        }
    }
}

// Tells the ticker whether the search found anyone and whether there is room for another peer.
int LayerSharingGarden::usedSlotCount() const {
    int n = 0;
    for (bool used : slotUsed_) n += used ? 1 : 0;
    return n;
}

// Plays the result of the current send. The argument is only logged; the slot comes from
// selectedSlot_. Nothing happens in flow 0 or 2 or without a send in progress.
void LayerSharingGarden::_sendGiftRocketAnimHelper(int slotPos) {
    engine::log("SEND LOG CHECK - slotPos = %d", slotPos);
    if (flow_ == 0 || flow_ == 2 || !sending_ || selectedSlot_ < 0) return;
    const int slot = selectedSlot_;
    if (sendStatus_ == 0) {
        countGarden("dialog", "sharing_garden", "send_screen", getOriginString(), "",
                    getGiftName(sendingGiftType_), usedSlotCount());
        showSendSuccess(slot);
    } else {
        // The statistics read the failure text from sendStatus_, so this must stay ahead of the
        // reset below.
        countGarden("dialog", "sharing_garden", "failure", getOriginString(), getSendStatusString(), "", 1);
        showSendFailure(slot);
    }
    // Marks the result as used, or the ticker would play it again on its next tick.
    sendStatus_ = kNoUpdate;
}

void LayerSharingGarden::showSendSuccess(int slot) {
    // Copied, since the steps below run long after this call has returned.
    const std::string number = slotNumber_[slot];
    if (connectingLabel_ != nullptr) {
        connectingLabel_->stopAllActions();
        connectingLabel_->setOpacity(255);
        connectingLabel_->setString("Connected!");
    }
    if (flyingIcon_ != nullptr) {
        flyingIcon_->removeFromParent();
        flyingIcon_ = nullptr;
    }
    if (sendIcon_ != nullptr) {
        // A short wind-up away from the slot, then the gift flies into it.
        static const engine::Vec2 kWindUp[kSlots] = {{0.f, -30.f}, {0.f, -30.f}, {30.f, 0.f}, {-30.f, 0.f}};
        const int type = offeredGiftType_;
        // The gift swells before it shrinks into the slot, by a factor that depends on its
        // picture: a life (2) doubles, while an item gift such as 107 grows to 1.3.
        const float grow = type == 1 ? 0.7f : type == 2 ? 2.0f : type == 3 ? 1.1f : type <= 100 ? 1.5f : 1.3f;
        const engine::Vec2 from = sendIcon_->getPosition() + kWindUp[slot];
        const engine::Vec2 to = slotPointInContent(slot);
        // The control point of the curve lies halfway across and 250 above the higher end, which
        // makes an arc. From (100, 200) to (500, 600) it is (300, 850).
        const engine::Vec2 pull((from.x + to.x) / 2.f, std::max(from.y, to.y) + 250.f);
        // Wind-up, pause and flight take 0.15 + 0.15 + 0.75 = 1.05 s. That is when the sequence on
        // the layer below makes the slot bounce, so the two timings must be changed together.
        sendIcon_->runAction(engine::Sequence::create(
            engine::MoveBy::create(0.15f, kWindUp[slot]), engine::DelayTime::create(0.15f),
            engine::Spawn::create(engine::Sequence::create(engine::ScaleTo::create(0.2f, grow),
                                                           engine::ScaleTo::create(0.55f, 0.01f), nullptr),
                                  curveTo(0.75f, from, pull, to), nullptr),
            nullptr));
    }
    engine::ui::Button* button = slotButton_[slot];
    // The layer runs the bookkeeping in step with the picture: the gift time is stored at 0.3 s,
    // the avatar bounces at 1.05 s, the send ends at 1.8 s and the cooldown appears at 2.3 s.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::CallFunc::create([number]() {
            // The store works out the cooldown from this time, so the wait also holds when the
            // peer is met again.
            NeighborManager::InitList()->setGiftTS(number, static_cast<long>(engine::Clock::wallSeconds()));
        }),
        engine::DelayTime::create(0.75f), engine::CallFunc::create([button]() {
            button->stopAllActions();
            button->runAction(pop({2.2f, 1.0f, 1.75f, 1.35f, 1.25f}));
        }),
        engine::DelayTime::create(0.75f), engine::CallFunc::create([this, slot, number]() {
            // Has to be cleared before the resize in the next step, which enables slots only when
            // no send is running.
            sending_ = false;
            wdPlayerInfo& info = peers_[number];
            info.canGift = false;
            info.secsToNextGift = coolDownSecs_;
            slotButton_[slot]->setEnabled(false);
            setStatus("Tap on avatar to send");
        }),
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this, slot]() {
            // The slot that was just served is left out, because it now shows its cooldown.
            resizeAllReceiverButtons(slot);
            slotTimer_[slot]->setString(cooldownText(static_cast<long>(coolDownSecs_)));
            slotTimer_[slot]->setVisible(true);
            clearSendIcons();
            showRadarLines(true);
            // In the tutorial the finished send is what leads to the fourth step.
            if (tutorialSend_ && ftueStep_ == 3) fourthSendFtue();
        }),
        nullptr));
}

void LayerSharingGarden::showSendFailure(int slot) {
    clearSendIcons();
    engine::Sprite* box = engine::Sprite::create("bg/sharing_garden/ConnectionFailedBox.png");
    box->setName("connectionFailed");
    box->setScale(0.01f);
    // Puts the box beside the slot: even slots left, odd ones right, the first two higher up. Slot
    // 0 gives (0.35, 0.55) and slot 3 gives (0.65, 0.355).
    box->setPosition(at(peersLayer_, {slot % 2 == 0 ? 0.35f : 0.65f, slot < 2 ? 0.55f : 0.355f}));
    engine::Sprite* cross = engine::Sprite::create("bg/sharing_garden/ConnectionFailedX_WhiteBorder.png");
    cross->setName("connectionFailedX");
    cross->setScale(0.9f);
    cross->setPosition(at(box, {0.125f, 0.58f}));
    box->addChild(cross);
    addLabel(box, "Connection Failed", 50, {0.56f, 0.6f});
    peersLayer_->addChild(box, 5);
    box->runAction(engine::Sequence::create(pop({1.4f, 1.1f}), engine::DelayTime::create(1.5f), pop({1.4f, 0.01f}),
                                            nullptr));
    // The reference keeps the box in existence until the cleanup below, even if the peers layer is
    // dropped first.
    engine::RefPtr<engine::Node> keep(box);
    runAction(engine::Sequence::create(engine::DelayTime::create(2.f * kPopStep + 1.5f + 0.35f),
                                       engine::CallFunc::create([this, keep]() {
                                           keep->removeFromParent();
                                           sending_ = false;
                                           // -1 matches no slot, so all used slots are refreshed.
                                           // The failed peer got no cooldown and can be tapped
                                           // again.
                                           resizeAllReceiverButtons(-1);
                                           setStatus("Tap on avatar to send");
                                           showRadarLines(true);
                                       }),
                                       nullptr));
}

void LayerSharingGarden::resizeAllReceiverButtons(int except) {
    for (int i = 0; i < kSlots; ++i) {
        // Skips slots that are empty and the one the caller wants left alone.
        if (i == except || !slotUsed_[i] || slotButton_[i] == nullptr) continue;
        auto peer = peers_.find(slotNumber_[i]);
        // Ready means no send running, a known peer and no cooldown. Such slots pulse; the others
        // are disabled and settle at 1.25.
        const bool ready = !sending_ && peer != peers_.end() && peer->second.canGift;
        slotButton_[i]->setEnabled(ready);
        slotButton_[i]->stopAllActions();
        if (ready) {
            startPulse(slotButton_[i]);
        } else {
            slotButton_[i]->runAction(engine::ScaleTo::create(kPopStep, 1.25f));
        }
    }
}

// ---- ticker --------------------------------------------------------------

void LayerSharingGarden::processTicker(float dt) {
    // The search clock runs only in the send flow and stops just below zero. The refresh button
    // appears if no slot was filled by then, and refreshShown_ keeps later ticks from adding
    // another.
    if (flow_ == 1) {
        if (searchLeft_ >= 0) searchLeft_ -= dt;
        if (searchLeft_ < 0 && !refreshShown_ && usedSlotCount() == 0) showRefreshButton();
    }
    // showingGift_ holds back further gifts until the player asks for more.
    if (flow_ == 2 && !showingGift_ && !gifts_.empty()) processIncomingGift();
    if (flow_ == 1 || flow_ == 3) {
        // The result of a send is handled before new peers, and at most one peer is placed per
        // tick, so they pop up one after another.
        if (sendStatus_ != kNoUpdate) _sendGiftRocketAnimHelper(0);
        if (!requests_.empty() && usedSlotCount() < kSlots) processIncomingRequest();
    }
    for (auto& [number, info] : peers_) {
        // Peers that can be given a gift, or have no countdown, need no work here.
        if (!NeighborManager::InitList()->isNeighbor(number) || info.secsToNextGift <= 0 || info.canGift) continue;
        const float before = info.secsToNextGift;
        info.secsToNextGift -= dt;
        // The text shows the time of the store, while the local count decides when to look.
        const long remaining = NeighborManager::InitList()->getTimeTillNextGift(number);
        for (int i = 0; i < kSlots; ++i) {
            if (slotNumber_[i] != number || slotTimer_[i] == nullptr) continue;
            // The label is rewritten only when the whole second changes: 12.3 to 11.9 does so,
            // 12.9 to 12.3 does not.
            if (std::floor(before) != std::floor(info.secsToNextGift)) slotTimer_[i]->setString(cooldownText(remaining));
            if (info.secsToNextGift <= 0 && !NeighborManager::InitList()->canGetGift(number)) {
                // The store's clock is not there yet: keep counting, or the slot never wakes.
                info.secsToNextGift = std::max(static_cast<float>(remaining), tickInterval_);
            } else if (info.secsToNextGift <= 0) {
                // Set back to the full time, but not counted down, since canGift now makes the
                // loop skip this peer.
                info.secsToNextGift = coolDownSecs_;
                info.canGift = true;
                slotTimer_[i]->setVisible(false);
                // If another send is running, the slot stays disabled until
                // resizeAllReceiverButtons() comes round.
                slotButton_[i]->setEnabled(!sending_);
                startPulse(slotButton_[i]);
            }
        }
    }
    if (sending_) {
        sendTimer_ += dt;
        if (sendTimer_ > kSendTimeoutSecs) {
            // Status 3 is CONNECTION_ERROR. The result was already checked earlier in this tick,
            // so the failure is played on the next one.
            sendStatus_ = 3;
            resetWifiState();
            // Starts the timeout afresh, or it would fire again on each tick while the failure box
            // is on show.
            sendTimer_ = 0.f;
        }
    } else {
        sendTimer_ = 0.f;
    }
}

void LayerSharingGarden::showRefreshButton() {
    // Searching stops on the Java side too; the refresh starts it again.
    stopJava();
    // The ticker is still running at this point, and this flag is what keeps it from coming back
    // here.
    refreshShown_ = true;
    if (peersLayer_ != nullptr) {
        peersLayer_->removeAllChildren();
        peersLayer_->removeFromParent();
        // Cleared so that ensurePeersLayer() can make a new layer for the next search. The ticker
        // calls this only with no slot filled.
        peersLayer_ = nullptr;
    }
    showRadarLines(false);
    ownFlower_->setVisible(false);
    setStatus("");
    refreshButton_ = engine::ui::Button::create("buttons/sharing_garden/refresh_btn.png",
                                                "buttons/sharing_garden/refresh_pressed.png",
                                                "buttons/sharing_garden/refresh_pressed.png");
    refreshButton_->setName("gardenRefresh");
    refreshButton_->setAnchorPoint(engine::Vec2(0.5f, 0.85f));
    refreshButton_->setPosition(at(content_, {0.5f, 0.5f}));
    engine::Label* caption = addLabel(refreshButton_, "Refresh", 70, {0.965f, 0.5f});
    caption->setAnchorPoint(engine::Vec2(1.5f, 0.47f));
    engine::Label* none = addLabel(refreshButton_, "No friends found", 70, {1.35f, 2.0f});
    none->setName("noFriendsFound");
    none->setAnchorPoint(engine::Vec2(1.5f, 0.47f));
    none->setColor(engine::Color3B(255, 0, 0));
    refreshButton_->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) refreshWifiDirect1();
    });
    content_->addChild(refreshButton_, 15);
}

// Shows the refreshing status for 6 s and then starts the send flow from the beginning, with the
// peers and both queues emptied.
void LayerSharingGarden::refreshWifiDirect1() {
    if (refreshButton_ != nullptr) {
        refreshButton_->removeFromParent();
        refreshButton_ = nullptr;
    }
    setStatus("Refreshing ", true);
    scheduleOnce(
        [this](float) {
            // Lets the next search show the button again if it too finds nobody.
            refreshShown_ = false;
            // With the record gone, a peer found before counts as new and is queued again.
            peers_.clear();
            initData();
            flow_ = 1;
            requests_.clear();
            gifts_.clear();
            ownFlower_->setVisible(true);
            // The flow below schedules a ticker under the same name, so the old one has to stop
            // first.
            unschedule("gardenTicker");
            initiateSendOrReceiveFlow(nullptr, false);
        },
        6.f, "gardenRefresh");
}

// ---- receiving -----------------------------------------------------------

void LayerSharingGarden::queueIncomingGift(const std::string& name, int) {
    // The type comes from offeredGiftType_ of this garden; the second argument is not used.
    gifts_.push_back(IncomingGiftsInfo{name, offeredGiftType_});
}

void LayerSharingGarden::popIncomingGiftQueue() {
    if (!gifts_.empty()) gifts_.pop_front();
}

void LayerSharingGarden::processIncomingGift() {
    if (gifts_.empty()) return;
    // Set before showing, because the gift is not popped here and the next tick would otherwise
    // show it again.
    showingGift_ = true;
    showIncomingGift(gifts_.front().name, gifts_.front().giftType);
}

void LayerSharingGarden::showIncomingGift(const std::string& name, int giftType) {
    countGarden("dialog", "sharing_garden", "receive_screen", getOriginString(), "", getGiftName(giftType), 1);
    // Two shapes are in use. A life or moves gift has one map whose value is the gift type, {1: 2}
    // or {1: 1}. Loot has a second map of item ids and counts. addAckOverlay() tells them apart by
    // the size.
    std::vector<std::map<int, int>> rewards;
    std::string title;
    if (giftType == 2) {
        // The life is given straight away, before the animation. The moves are not: the level
        // continues when Play On is tapped.
        rewardExtraLife();
        rewards = {{{1, 2}}};
        title = "a Life!";
    } else if (giftType == 1) {
        rewards = {{{1, 1}}};
        title = "+5 moves!";
    } else if (giftType == 3 || giftType > 100) {
        // The name and picture show the tier the loot came from.
        chestTier_ = pickRandChest();
        // Fills lastLoot_, so it has to run before the rewards are read from it.
        doRegularReward(chestTier_);
        rewards = lastLoot_;
        title = giftType == 3 ? "a Treasure Chest!" : "a Powerup!";
    }
    showReceiveGiftAnimation(name, title, rewards, giftType);
}

// Draws 0 to 59 give bronze, 60 to 94 silver and 95 to 99 gold, which makes 60, 35 and 5 percent.
TreasureChest LayerSharingGarden::chestForDraw(long r) {
    if (r < 60) return TreasureChest::BRONZE;
    if (r < 95) return TreasureChest::SILVER;
    return TreasureChest::GOLD;
}

TreasureChest LayerSharingGarden::pickRandChest() { return chestForDraw(engine::Random::lrand48() % 100); }

void LayerSharingGarden::doRegularReward(TreasureChest tier) {
    // The tier picks the loot table by position. The result is kept because showIncomingGift()
    // builds the overlay from it.
    lastLoot_ = LootTableManager::getInstance()->rewardItem(kChestTables[static_cast<int>(tier)], info_.itemId, false);
}

void LayerSharingGarden::rewardExtraLife() {
    if (Player* p = player()) p->addLife(1);
}

void LayerSharingGarden::addAckOverlay(const std::string& sender, const std::string& title,
                                       const std::vector<std::map<int, int>>& rewards, int type, bool doubled) {
    engine::log("in ack overlay");
    // Removes an overlay that is still open, and then one that is still sliding out, so that two
    // are never on show.
    if (ackOverlay_ != nullptr) ackOverlay_->removeFromParent();
    if (leavingAck_.get() != nullptr && leavingAck_->getParent() != nullptr) leavingAck_->removeFromParent();
    leavingAck_ = nullptr;
    engine::Layer* ack = engine::Layer::create();
    ack->setName("ackOverlay");
    ack->setContentSize(getContentSize());
    engine::Layer* panel = engine::Layer::create();
    panel->setName("ackPanel");
    panel->setContentSize(engine::Size(900, 1200));
    engine::Label* heading = addLabel(panel, "You got " + title, 70, {0.5f, 0.87f});
    heading->setName("ackTitle");
    heading->setColor(engine::Color3B(196, 160, 82));
    if (!doubled) {
        engine::Label* from = addLabel(panel, sender + " sent you:", 70, {0.5f, 0.75f});
        from->setName("ackSender");
        from->setColor(engine::Color3B(102, 186, 204));
        // Remembered for doubleGiftReward(), which opens the overlay again with the same gift. The
        // doubled overlay does not write these, and it shows no sender.
        lastAckTitle_ = title;
        lastAckGiftType_ = type;
        lastAckRewards_ = rewards;
    } else {
        // A doubled overlay grants what was granted once more.
        if (rewards.size() >= 2) {
            // Loot is granted item by item from the second map, so {5: 2} gives two more of item
            // 5. A life gift has one map and takes the branch below. A moves gift gets nothing
            // extra here.
            for (const auto& [id, count] : rewards[1]) ItemReward(id, count).grantReward();
        } else if (type == 2) {
            rewardExtraLife();
        }
    }
    engine::Sprite* mascot = engine::Sprite::create("bg/sharing_garden/MirelHandsOnCheeks.png");
    mascot->setName("ackMascot");
    mascot->setPosition(at(panel, {0.5f, 0.72f}));
    panel->addChild(mascot);
    // A moves gift offers no further gifts, and Play On then moves from 0.57 to 0.3 to fill the
    // gap.
    if (type != 1) {
        engine::ui::Button* more = makeButton("More Gifts", 1);
        more->setName("moreGifts");
        more->setPosition(at(panel, {0.07f, 0.1f}));
        more->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType t) {
            if (t == engine::ui::Widget::TouchEventType::ENDED) moreGiftsButtonClick();
        });
        panel->addChild(more, 5);
    }
    engine::ui::Button* playOn = makeButton("Play On!", 0);
    playOn->setName("playOn");
    playOn->setPosition(at(panel, {type == 1 ? 0.3f : 0.57f, 0.1f}));
    playOn->addTouchEventListener([this, type](engine::Ref*, engine::ui::Widget::TouchEventType t) {
        if (t == engine::ui::Widget::TouchEventType::ENDED) playOnButtonClicked(type);
    });
    panel->addChild(playOn, 5);
    std::string line;
    if (doubled) {
        line = "You have Doubled your Gifts!";
    } else if (type != 1 && Utilities::showRewardedAdsTrigger()) {
        // Offered once per gift: not on the doubled overlay, not for moves, and only when a
        // rewarded video may be shown.
        engine::ui::Button* dbl = UIUtils::generateButton(ButtonConfig("Double", 60, 2, 100));
        dbl->setName("double");
        dbl->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        dbl->setPosition(at(panel, {0.5f, 0.3f}));
        dbl->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType t) {
            if (t == engine::ui::Widget::TouchEventType::ENDED) doubleGiftButtonClick();
        });
        panel->addChild(dbl, 5);
        line = "Watch a Video to Double your Gift!";
    }
    // Stays empty when doubling is neither done nor offered, and then no label is made.
    if (!line.empty()) {
        engine::Label* label = addLabel(panel, line, 60, {0.5f, 0.4f});
        label->setName("ackLine");
        label->setColor(engine::Color3B(196, 160, 82));
    }
    // Each reward icon sits on a soft glow.
    auto addReward = [panel](engine::Sprite* icon, float x) {
        engine::Sprite* ball = engine::Sprite::create("buttons/sharing_garden/BigBlurBall.png");
        ball->setName("blurBall");
        ball->setScale(2.f);
        ball->setPosition(at(panel, {x, 0.5f}));
        panel->addChild(ball, 1);
        icon->setName("rewardIcon");
        icon->setPosition(at(panel, {x, 0.5f}));
        panel->addChild(icon, 2);
    };
    if (rewards.size() >= 2) {
        static const std::vector<std::vector<float>> kXs = {
            {0.5f}, {0.33f, 0.67f}, {0.25f, 0.5f, 0.75f}, {0.2f, 0.4f, 0.6f, 0.8f}, {0.167f, 0.33f, 0.5f, 0.667f, 0.833f}};
        const size_t n = rewards[1].size();
        size_t k = 0;
        for (const auto& entry : rewards[1]) {
            // At most five icons are shown. With seven items the five-column row is used and the
            // last two are left out of the picture, though not out of the reward.
            if (n == 0 || k >= 5) break;
            Item* item = ItemManager::getInstance()->getItem(entry.first);
            addReward(iconSprite(item != nullptr ? item->imgPath : std::string()), kXs[std::min<size_t>(n, 5) - 1][k]);
            ++k;
        }
    } else if (!rewards.empty() && !rewards[0].empty()) {
        engine::Sprite* icon = engine::Sprite::create();
        getGiftIconFile(icon, rewards[0].begin()->second);
        addReward(icon, 0.5f);
    }
    UIUtils::addGenericOverlay(ack, panel, "", 0, 0, false, "", 70, true, true, "overlays/generic/corner_deco.png");
    ackOverlay_ = ack;
    addChild(ack, 40);
    slideAckIn(ack);
}

void LayerSharingGarden::moreGiftsButtonClick() {
    slideAckOut();
    // After the receive tutorial nothing real is running yet, so the full receive flow is started
    // here, with Java and the ticker.
    if (flow_ == 4) {
        flow_ = 2;
        showingGift_ = false;
        showReceiveFlow(true);
        return;
    }
    // In the normal flow the ticker never stopped. Clearing showingGift_ after 1.5 s, when the
    // overlay has had time to leave, lets it show the next queued gift.
    scheduleOnce(
        [this](float) {
            showRadarLines(true);
            statusLabel_->setVisible(true);
            setStatus("Waiting for sender", true);
            showingGift_ = false;
        },
        1.5f, "gardenMoreGifts");
}

void LayerSharingGarden::doubleGiftButtonClick() {
    // Registers this garden before the video starts, so that it can be found when the reward
    // comes. The destructor takes it back.
    GlobalRefrences::layerSharingGarden = this;
    slideAckOut();
    // The 0.45 s let the overlay slide out before the video covers the screen.
    scheduleOnce([](float) { Utilities::showUnityAdsFunc(Constants::rewardedAdszonePowerup); }, 0.45f,
                 "gardenDoubleVideo");
}

void LayerSharingGarden::doubleGiftReward() {
    // The sender is empty because the doubled overlay does not show one. The last argument is what
    // makes the gift be granted again.
    addAckOverlay("", lastAckTitle_, lastAckRewards_, lastAckGiftType_, true);
}

void LayerSharingGarden::playOnButtonClicked(int giftType) {
    // Every gift except moves just closes the garden.
    if (giftType != 1) {
        closeButtonPressed();
        return;
    }
    // Taken before the garden starts to leave, since the scene and not the garden runs the step
    // that follows.
    engine::Scene* host = engine::Director::getInstance()->getRunningScene();
    goBackToHome();
    if (host == nullptr) return;
    // The lost level the garden was opened from goes on with five moves (the
    // scene runs the step: it goes with the scene).
    host->runAction(engine::Sequence::create(engine::DelayTime::create(0.45f), engine::CallFunc::create([host]() {
                                                 if (auto* game = dynamic_cast<SceneGame*>(host))
                                                     game->removeOutroOverlay();
                                             }),
                                             nullptr));
}

void LayerSharingGarden::goBackToHome() {
    // Stopped here explicitly, because onExit() does not do it for an embedded garden.
    stopJava();
    unschedule("gardenTicker");
    tickerRunning_ = false;
    UIUtils::removeSlidingChild(this, true, nullptr);
}

void LayerSharingGarden::closeButtonPressed() {
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    // Gives the Back button back in case it was still disabled when the garden is closed.
    CoreLibrary::isBackButtonDisabled = false;
    slideAckOut();
    // Worked out before the removal begins and used twice below: step 5 of the send tutorial means
    // it was completed, which is counted and then passed on to the map.
    const bool ftueDone = tutorialSend_ && ftueStep_ == 5;
    if (ftueDone) countGarden("ftue", "sharing_garden", "send", "ftue_5", "", "", 1);
    unschedule("gardenTicker");
    UIUtils::removeSlidingChild(this, true, nullptr);
    if (ftueDone) {
        // The map waits its own 0.75 s before going on.
        if (SceneMap* map = runningMap()) map->startAfterSendFtue();
    }
}

void LayerSharingGarden::showHelpScreen() {
    UIUtils::removeSlidingChild(this, true, nullptr);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        // The scene runs the wait because the garden is on its way out. The map is looked up again
        // after 0.5 s, so nothing opens if another scene has taken over by then.
        scene->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([]() {
                                                      if (SceneMap* map = runningMap()) map->showGardenHelpOverlay();
                                                  }),
                                                  nullptr));
    }
}

// ---- labels driven by Java -------------------------------------------------

void LayerSharingGarden::onConnectionError() {
    // The three labels have to exist before this is called. The error takes the place of the two
    // hints.
    introLabel_->setVisible(false);
    itemsTapLabel_->setVisible(false);
    errorLabel_->setString("Connection failed! Tap Refresh or try again later.");
    errorLabel_->setVisible(true);
}

void LayerSharingGarden::updatePeersList(const std::vector<std::string>& names) {
    engine::log("**** Updated peersList ****");
    // The device labels belong to a host screen the garden does not build.
    for (const std::string& name : names) engine::log("Got in devices: %s", name.c_str());
}

void LayerSharingGarden::onInstallIncentivized() { engine::log("Got install callback from Java.."); }

// ---- texts ---------------------------------------------------------------

std::string LayerSharingGarden::getGiftName(int type) const {
    switch (type) {
        case 1: return "+5 moves";
        case 2: return "life";
        // Names the tier of the most recent draw, so the text depends on chestTier_ as well as on
        // the type.
        case 3: return kChestNames[static_cast<int>(chestTier_)];
        default: break;
    }
    // Item gifts carry their id plus 100: type 107 names item 7. An unknown item gives an empty
    // name.
    if (type > 100) {
        Item* item = ItemManager::getInstance()->getItem(type - 100);
        return item != nullptr ? item->name : std::string();
    }
    return "";
}

std::string LayerSharingGarden::getSendStatusString() const {
    // Indexed by sendStatus_, so the order is fixed: 0 is success, updatePeersInfo() sets 1 and
    // the timeout in the ticker sets 3. A status outside 0 to 4 gives an empty text.
    static const char* kTexts[] = {"SUCCESS", "NO_DEVICE_FOUND", "IN_COOL_DOWN", "CONNECTION_ERROR", "NO_UPDATE"};
    return sendStatus_ >= 0 && sendStatus_ <= 4 ? kTexts[sendStatus_] : "";
}

std::string LayerSharingGarden::getOriginString() const {
    // Indexed by origin_; a value outside 0 to 3 gives an empty text in the statistics.
    static const char* kTexts[] = {"MAP", "PRE_PUZZLE", "IN_PUZZLE", "POST_PUZZLE"};
    return origin_ >= 0 && origin_ <= 3 ? kTexts[origin_] : "";
}

