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


namespace {

LayerSharingGarden* s_openGarden = nullptr;
int s_currentCounter = -1;

constexpr int kPeersPerList = 3;
constexpr const char* kChestTables[] = {"Treasure_Chest_Bronze", "Treasure_Chest_Silver",
                                        "Treasure_Chest_Gold"};
constexpr const char* kChestNames[] = {"bronze chest", "silver chest", "gold chest"};
const engine::Vec2 kSlotPos[LayerSharingGarden::kSlots] = {{0.2f, 0.65f}, {0.8f, 0.65f}, {0.2f, 0.26f},
                                                           {0.8f, 0.26f}};

Player* player() { return GameManager::getInstance()->getPlayer(); }

void callJava(const char* method, const char* sig) {
    if (!java_query::exists(LayerSharingGarden::kJavaClass, method, sig)) return;
    engine::JniBridge::callStaticVoidMethod(LayerSharingGarden::kJavaClass, method, sig);
}

void countGarden(const std::string& counter, const std::string& kingdom, const std::string& phylum,
                 const std::string& clazz, const std::string& family, const std::string& genus, int value) {
    StatsManager::count(counter, kingdom, phylum, clazz, family, genus, value, "", "", 1);
}

engine::Vec2 at(engine::Node* parent, engine::Vec2 norm) {
    engine::Size s = parent->getContentSize();
    return engine::Vec2(s.width * norm.x, s.height * norm.y);
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, int size, engine::Vec2 norm) {
    engine::Label* label = UIUtils::createLabel(text, Constants::UIFont, size);
    label->setPosition(at(parent, norm));
    parent->addChild(label);
    return label;
}

constexpr int kPulseTag = 0x5301;

// A chain of 0.15 s scale steps.
engine::FiniteTimeAction* pop(std::initializer_list<float> scales) {
    Utilities::ActionArray steps;
    for (float s : scales) steps.push_back(engine::ScaleTo::create(0.15f, s));
    return Utilities::makeSequence(&steps);
}

// A ready slot pulses until it is tapped or cools down.
void startPulse(engine::Node* button) {
    button->stopActionByTag(kPulseTag);
    engine::Action* pulse =
        engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.15f, 2.0f), engine::ScaleTo::create(0.15f, 1.3f),
            engine::ScaleTo::create(0.15f, 1.6f), engine::ScaleTo::create(0.15f, 1.5f),
            engine::DelayTime::create(1.f), nullptr));
    pulse->setTag(kPulseTag);
    button->runAction(pulse);
}

void stopPulse(engine::Node* button) { button->stopActionByTag(kPulseTag); }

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

LayerSharingGarden::LayerSharingGarden(Info info) : info_(info) {
    flow_ = info.flow;
    closeMode_ = info.fromResult ? (info.giftMode != 0 ? 1 : 2) : 0;
}

LayerSharingGarden::~LayerSharingGarden() {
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
    initData();
    if (info_.giftMode == 1) {
        offeredGiftType_ = 1;
    } else if (info_.giftMode == 2) {
        offeredGiftType_ = info_.itemId < 1 ? 3 : info_.itemId + 100;
    } else {
        offeredGiftType_ = info_.giftMode != 0 ? 3 : 2;
    }
    peerCounter_ = 0;
    s_openGarden = this;
    buildScreen();
    switch (info_.flow) {
        case 1: initiateSendOrReceiveFlow(nullptr, false); break;
        case 2: initiateSendOrReceiveFlow(nullptr, true); break;
        case 3: firstSendFtue(); break;
        case 4: firstReceiveFtue(); break;
        default: break;
    }
    return true;
}

void LayerSharingGarden::initData() {
    showingGift_ = false;
    s_currentCounter = -1;
    searchLeft_ = searchSecs_;
}

engine::ui::Button* LayerSharingGarden::makeButton(const std::string& text, int tag) {
    engine::ui::Button* button = UIUtils::generateButton(ButtonConfig(text, 70, tag == 1 ? 1 : 0, 100));
    button->setActionTag(tag);
    return button;
}

void LayerSharingGarden::buildScreen() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Size size = info_.embedded ? visible : engine::Size(visible.width * 0.9f, visible.height * 0.8f);
    content_ = engine::Layer::create();
    content_->setContentSize(size);
    addChild(content_);

    errorLabel_ = addLabel(this, "", 60, {0.5f, 0.855f});
    errorLabel_->setPosition(engine::Vec2(visible.width * 0.5f, visible.height * 0.855f));
    errorLabel_->setColor(engine::Color3B(198, 71, 73));
    errorLabel_->setVisible(false);
    errorLabel_->setLocalZOrder(12);

    statusLabel_ = addLabel(content_, "", 55, {0.5f, 0.9f});

    chooser_ = engine::Layer::create();
    chooser_->setContentSize(size);
    content_->addChild(chooser_);
    sendButton_ = makeButton("   Send    ", 0);
    sendButton_->setPosition(at(chooser_, {0.5f, 0.75f}));
    sendButton_->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) initiateSendOrReceiveFlow(sender, false);
    });
    chooser_->addChild(sendButton_);
    receiveButton_ = makeButton("  Receive   ", 1);
    receiveButton_->setPosition(at(chooser_, {0.5f, 0.63f}));
    receiveButton_->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) initiateSendOrReceiveFlow(sender, true);
    });
    chooser_->addChild(receiveButton_);

    helpButton_ = engine::ui::Button::create("buttons/common/HelpButton_Normal.png",
                                             "buttons/common/HelpButton_Tapped.png");
    helpButton_->setPosition(at(content_, {0.9f, 0.9f}));
    helpButton_->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) showHelpScreen();
    });
    content_->addChild(helpButton_);

    engine::Sprite* flower = engine::Sprite::create("bg/sharing_garden/btn_1.png");
    flower->setPosition(at(content_, {0.5f, 0.45f}));
    flower->setLocalZOrder(10);
    content_->addChild(flower);
    if (Player* p = player()) addLabel(flower, p->getPlayerName(), 40, {0.5f, -0.1f});

    addRadarLines();

    closeButton_ = engine::ui::Button::create("button_close.png", "button_close_pressed.png");
    closeButton_->setPosition(engine::Vec2(size.width, size.height));
    closeButton_->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) closeButtonPressed();
    });
    content_->addChild(closeButton_);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        if (code != engine::EventKeyboard::KeyCode::KEY_BACK || CoreLibrary::isBackButtonDisabled) return;
        event->stopPropagation();
        closeButtonPressed();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void LayerSharingGarden::addRadarLines() {
    radar_ = engine::Node::create();
    radar_->setName("radar");
    radar_->setPosition(at(content_, {0.5f, 0.45f}));
    radar_->setVisible(false);
    content_->addChild(radar_, 5);
    // Four circles, each 1.5 s after the previous, grow and fade for ever.
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* circle = engine::Sprite::create("bg/sharing_garden/radarCircle.png");
        circle->setScale(0.01f);
        radar_->addChild(circle);
        // The action belongs to the circle: it cannot outlive it.
        circle->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.5f * i), engine::CallFunc::create([circle]() {
                circle->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::Spawn::create(engine::ScaleTo::create(3.f, 4.f), engine::FadeOut::create(3.f), nullptr),
                    engine::DelayTime::create(3.f), engine::ScaleTo::create(0.f, 0.01f),
                    engine::FadeIn::create(0.f), nullptr)));
            }),
            nullptr));
    }
}

void LayerSharingGarden::onEnter() {
    engine::Layer::onEnter();
    countGarden("sharing_garden", "view", "", "", "", "", 1);
}

void LayerSharingGarden::onExit() {
    if (SceneMap* map = runningMap()) map->enableMapScroll(true);
    if (!info_.embedded) {
        stopJava();
        if (closeMode_ == 1) setVisible(false);
    }
    engine::Layer::onExit();
}

void LayerSharingGarden::setStatus(const std::string& text) {
    if (statusLabel_ != nullptr) statusLabel_->setString(text);
}

void LayerSharingGarden::startJava(bool receive) {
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
    scheduleOnce(
        [this](float) {
            tickerRunning_ = true;
            schedule([this](float dt) { processTicker(dt); }, tickInterval_, "gardenTicker");
        },
        1.f, "gardenTickerStart");
}

// ---- flows ---------------------------------------------------------------

void LayerSharingGarden::initiateSendOrReceiveFlow(engine::Ref*, bool isReceive) {
    if (tutorialSend_) {
        if (ftueStep_ == 1) {
            countGarden("ftue", "sharing_garden", "send", "ftue_1", "", "", 1);
            secondSendFtue();
        }
        return;
    }
    helpButton_->setVisible(false);
    helpButton_->setEnabled(false);
    flow_ = isReceive ? 2 : 1;
    if (chooser_ != nullptr) {
        chooser_->removeFromParent();
        chooser_ = nullptr;
        sendButton_ = nullptr;
        receiveButton_ = nullptr;
    }
    if (!isReceive) {
        setStatus("Waiting for receiver");
        radar_->setVisible(true);
        if (peersLayer_ == nullptr) {
            engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            peersLayer_ = engine::Layer::create();
            peersLayer_->setContentSize(engine::Size(visible.width * 0.9f, visible.height * 0.9f));
            content_->addChild(peersLayer_, 11);
        }
        startJava(false);
        startTicker();
    } else {
        showReceiveFlow(true);
    }
}

void LayerSharingGarden::showReceiveFlow(bool supported) {
    if (supported) {
        radar_->setVisible(true);
        setStatus("Waiting for sender");
        startJava(true);
        startTicker();
        return;
    }
    engine::Layer* box = engine::Layer::create();
    box->setName("receiveUnsupported");
    box->setContentSize(engine::Size(800, 800));
    addLabel(box, "Receiving of gifts is not supported for Android version 7 yet. Thank you for your patience.", 60,
             {0.5f, 0.6f});
    engine::ui::Button* okay = makeButton("Okay", 0);
    okay->setName("okay");
    okay->setPosition(at(box, {0.5f, 0.2f}));
    okay->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) closeButtonPressed();
    });
    box->addChild(okay);
    addChild(box, 30);
}

// ---- peers ---------------------------------------------------------------

void LayerSharingGarden::updatePeersInfo(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::log("SharingGarden: peer list is not a JSON object, ignored");
        return;
    }
    int i = -1;
    for (auto member = doc.MemberBegin(); member != doc.MemberEnd(); ++member) {
        ++i;
        const rapidjson::Value& peer = member->value;
        if (!peer.IsObject() || !peer.HasMember("number") || !peer["number"].IsString()) {
            engine::log("SharingGarden: peer %d without a number, skipped", i);
            continue;
        }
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
        const bool available = avail != peer.MemberEnd() && avail->value.IsTrue();

        auto known = peers_.find(number);
        if (known == peers_.end()) {
            initFriendAction(number, gameName, giftType, available, name);
        } else {
            wdPlayerInfo& info = known->second;
            if (s_currentCounter >= 0 && i == s_currentCounter && !available && !info.updated) {
                info.updated = true;
                // Only the send in progress can fail this way.
                if (sending_) sendStatus_ = 1;
            }
            // A peer first seen unavailable is queued again once it shows up.
            if (available && !info.isAvailable) {
                info.isAvailable = true;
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
    if (!NeighborManager::InitList()->isNeighbor(number)) NeighborManager::InitList()->addNeighbor(Neighbor(number, 1, 0));
    const long secs = NeighborManager::InitList()->getTimeTillNextGift(number);
    const bool can = NeighborManager::InitList()->canGetGift(number);
    wdPlayerInfo info;
    info.slot = peerCounter_++;
    info.flag = 1;
    info.gameName = gameName;
    info.giftType = giftType;
    info.number = number;
    info.isAvailable = isAvailable;
    info.updated = false;
    info.canGift = can;
    info.secsToNextGift = can ? -1.f : static_cast<float>(secs);
    info.name = name;
    peers_[number] = info;
    queueIncomingRequest(number, gameName, giftType);
}

void LayerSharingGarden::queueIncomingRequest(const std::string& number, const std::string& gameName,
                                              int giftType) {
    requests_.push_back(IncomingReqsInfo{number, gameName, giftType});
}

void LayerSharingGarden::popIncomingRequestQueue() {
    if (!requests_.empty()) requests_.pop_front();
}

void LayerSharingGarden::processIncomingRequest() {
    while (!requests_.empty()) {
        IncomingReqsInfo front = requests_.front();
        auto peer = peers_.find(front.number);
        if (peer != peers_.end() && peer->second.isAvailable) {
            populateSlot(front.number, front.name, front.giftType);
            return;
        }
        popIncomingRequestQueue();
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
    int slot = -1;
    for (int i = 0; i < kSlots && slot < 0; ++i)
        if (!slotUsed_[i]) slot = i;
    if (slot < 0) return;
    slotUsed_[slot] = true;
    slotNumber_[slot] = number;

    static const char* kPictures[kSlots] = {"bg/sharing_garden/btn_2.png", "bg/sharing_garden/btn_3.png",
                                            "bg/sharing_garden/btn_4.png", "bg/sharing_garden/btn_5.png"};
    engine::ui::Button* button = engine::ui::Button::create(kPictures[slot]);
    button->setPosition(at(peersLayer_, kSlotPos[slot]));
    button->setScale(sending_ ? 1.0f : 1.5f);
    button->addTouchEventListener(
        [this, giftType, slot, gameName, number](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onFriendClick(sender, giftType, slot, gameName, number);
        });
    peersLayer_->addChild(button);
    slotButton_[slot] = button;
    slotName_[slot] = addLabel(peersLayer_, gameName, 50, {kSlotPos[slot].x, kSlotPos[slot].y - 0.075f});
    slotTimer_[slot] = addLabel(peersLayer_, "", 60, {kSlotPos[slot].x, kSlotPos[slot].y + 0.075f});
    slotTimer_[slot]->setVisible(false);
    popIncomingRequestQueue();
    if (!sending_) setStatus("Tap on avatar to send");
    if (NeighborManager::InitList()->canGetGift(number)) {
        button->setEnabled(!sending_);
        startPulse(button);
    } else {
        showCooldown(slot, number);
    }
}

void LayerSharingGarden::showCooldown(int slot, const std::string& number) {
    wdPlayerInfo& info = peers_[number];
    info.canGift = false;
    info.secsToNextGift = static_cast<float>(NeighborManager::InitList()->getTimeTillNextGift(number));
    slotButton_[slot]->setEnabled(false);
    stopPulse(slotButton_[slot]);
    slotButton_[slot]->runAction(pop({2.2f, 1.0f, 1.75f, 1.35f, 1.25f}));
    slotTimer_[slot]->setString(cooldownText(static_cast<long>(info.secsToNextGift)));
    slotTimer_[slot]->setVisible(true);
}

std::string LayerSharingGarden::cooldownText(long secs) {
    if (secs < 0) secs = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", secs / 3600, (secs / 60) % 60, secs % 60);
    return text;
}

// ---- sending -------------------------------------------------------------

void LayerSharingGarden::onFriendClick(engine::Ref*, int giftType, int slot, const std::string&,
                                       const std::string& number) {
    if (sending_ || tutorialTapLock_) return;
    if (tutorialSend_ && ftueStep_ == 3) {
        ftuePanel_->setVisible(false);
        ftueTap();
    }
    radar_->setVisible(false);
    sending_ = true;
    // A result that came while nothing was being sent is not this send's.
    sendStatus_ = kNoUpdate;
    sendTimer_ = 0.f;
    selectedSlot_ = slot;
    sendingGiftType_ = giftType;
    setStatus("");
    for (int i = 0; i < kSlots; ++i) {
        if (slotButton_[i] == nullptr) continue;
        stopPulse(slotButton_[i]);
        slotButton_[i]->setScale(i == slot ? 1.8f : 1.0f);
        if (i != slot) slotButton_[i]->setEnabled(false);
    }
    if (!tutorialSend_) {
        auto peer = peers_.find(number);
        const std::string name = peer != peers_.end() ? peer->second.name : std::string();
        if (java_query::exists(kJavaClass, "sendWifiDirectGift", "(Ljava/lang/String;)V")) {
            engine::JniBridge::callStaticVoidMethod(kJavaClass, "sendWifiDirectGift", "(Ljava/lang/String;)V", name);
        }
    }
}

int LayerSharingGarden::usedSlotCount() const {
    int n = 0;
    for (bool used : slotUsed_) n += used ? 1 : 0;
    return n;
}

void LayerSharingGarden::_sendGiftRocketAnimHelper(int slotPos) {
    engine::log("SEND LOG CHECK - slotPos = %d", slotPos);
    if (flow_ == 0 || flow_ == 2 || !sending_ || selectedSlot_ < 0) return;
    const int slot = selectedSlot_;
    if (sendStatus_ == 0) {
        countGarden("dialog", "sharing_garden", "send_screen", getOriginString(), "",
                    getGiftName(sendingGiftType_), usedSlotCount());
        showSendSuccess(slot);
    } else {
        countGarden("dialog", "sharing_garden", "failure", getOriginString(), getSendStatusString(), "", 1);
        showSendFailure(slot);
    }
    sendStatus_ = kNoUpdate;
}

void LayerSharingGarden::showSendSuccess(int slot) {
    const std::string number = slotNumber_[slot];
    engine::Label* connected = addLabel(peersLayer_, "Connected!", 60, {kSlotPos[slot].x, kSlotPos[slot].y - 0.17f});
    connected->setName("connectedLabel");
    engine::RefPtr<engine::Node> keep(connected);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.9f), engine::CallFunc::create([number]() {
            NeighborManager::InitList()->setGiftTS(number, static_cast<long>(engine::Clock::wallSeconds()));
        }),
        engine::DelayTime::create(1.5f), engine::CallFunc::create([this, slot, number, keep]() {
            sending_ = false;
            wdPlayerInfo& info = peers_[number];
            info.canGift = false;
            info.secsToNextGift = coolDownSecs_;
            slotButton_[slot]->setEnabled(false);
            keep->removeFromParent();
            setStatus("Tap on avatar to send");
        }),
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this, slot]() {
            restoreSlots();
            slotButton_[slot]->setScale(1.25f);
            slotTimer_[slot]->setString(cooldownText(static_cast<long>(coolDownSecs_)));
            slotTimer_[slot]->setVisible(true);
            radar_->setVisible(true);
            if (tutorialSend_ && ftueStep_ == 3) {
                ftueStep_ = 4;
                scheduleOnce(
                    [this](float) {
                        showFtuePanel("Great! You sent your friend a gift!\nYou can send gift to the same\nfriend "
                                      "every 8 hours. Happy Gifting!",
                                      "Tap here to continue.");
                    },
                    1.5f, "gardenFtueGreat");
            }
        }),
        nullptr));
}

void LayerSharingGarden::showSendFailure(int slot) {
    engine::Sprite* box = engine::Sprite::create("bg/sharing_garden/ConnectionFailedBox.png");
    box->setName("connectionFailed");
    box->setPosition(at(peersLayer_, {slot % 2 == 0 ? 0.35f : 0.65f, slot < 2 ? 0.55f : 0.355f}));
    addLabel(box, "Connection Failed", 50, {0.56f, 0.6f});
    peersLayer_->addChild(box);
    engine::RefPtr<engine::Node> keep(box);
    runAction(engine::Sequence::create(engine::DelayTime::create(1.85f), engine::CallFunc::create([this, keep]() {
                                           keep->removeFromParent();
                                           sending_ = false;
                                           restoreSlots();
                                           setStatus("Tap on avatar to send");
                                           radar_->setVisible(true);
                                       }),
                                       nullptr));
}

void LayerSharingGarden::restoreSlots() {
    for (int i = 0; i < kSlots; ++i) {
        if (!slotUsed_[i] || slotButton_[i] == nullptr) continue;
        auto peer = peers_.find(slotNumber_[i]);
        const bool ready = !sending_ && peer != peers_.end() && peer->second.canGift;
        slotButton_[i]->setEnabled(ready);
        slotButton_[i]->setScale(1.25f);
        if (ready) startPulse(slotButton_[i]);
    }
}

// ---- ticker --------------------------------------------------------------

void LayerSharingGarden::processTicker(float dt) {
    if (flow_ == 1) {
        if (searchLeft_ >= 0) searchLeft_ -= dt;
        if (searchLeft_ < 0 && !refreshShown_ && usedSlotCount() == 0) showRefreshButton();
    }
    if (flow_ == 2 && !showingGift_ && !gifts_.empty()) processIncomingGift();
    if (flow_ == 1 || flow_ == 3) {
        if (sendStatus_ != kNoUpdate) _sendGiftRocketAnimHelper(0);
        if (!requests_.empty() && usedSlotCount() < kSlots) processIncomingRequest();
    }
    for (auto& [number, info] : peers_) {
        if (!NeighborManager::InitList()->isNeighbor(number) || info.secsToNextGift <= 0 || info.canGift) continue;
        const float before = info.secsToNextGift;
        info.secsToNextGift -= dt;
        const long remaining = NeighborManager::InitList()->getTimeTillNextGift(number);
        for (int i = 0; i < kSlots; ++i) {
            if (slotNumber_[i] != number || slotTimer_[i] == nullptr) continue;
            if (std::floor(before) != std::floor(info.secsToNextGift)) slotTimer_[i]->setString(cooldownText(remaining));
            if (info.secsToNextGift <= 0 && !NeighborManager::InitList()->canGetGift(number)) {
                // The store's clock is not there yet: keep counting, or the slot never wakes.
                info.secsToNextGift = std::max(static_cast<float>(remaining), tickInterval_);
            } else if (info.secsToNextGift <= 0) {
                info.secsToNextGift = coolDownSecs_;
                info.canGift = true;
                slotTimer_[i]->setVisible(false);
                slotButton_[i]->setEnabled(!sending_);
                startPulse(slotButton_[i]);
            }
        }
    }
    if (sending_) {
        sendTimer_ += dt;
        if (sendTimer_ > kSendTimeoutSecs) {
            sendStatus_ = 3;
            resetWifiState();
            sendTimer_ = 0.f;
        }
    } else {
        sendTimer_ = 0.f;
    }
}

void LayerSharingGarden::showRefreshButton() {
    stopJava();
    refreshShown_ = true;
    radar_->setVisible(false);
    setStatus("");
    refreshButton_ = engine::ui::Button::create("buttons/sharing_garden/refresh_btn.png",
                                                "buttons/sharing_garden/refresh_pressed.png");
    refreshButton_->setPosition(at(content_, {0.5f, 0.5f}));
    addLabel(refreshButton_, "Refresh", 70, {0.965f, 0.5f});
    engine::Label* none = addLabel(refreshButton_, "No friends found", 70, {1.35f, 2.0f});
    none->setColor(engine::Color3B(255, 0, 0));
    refreshButton_->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) refreshWifiDirect1();
    });
    content_->addChild(refreshButton_, 15);
}

void LayerSharingGarden::refreshWifiDirect1() {
    if (refreshButton_ != nullptr) {
        refreshButton_->removeFromParent();
        refreshButton_ = nullptr;
    }
    setStatus("Refreshing ");
    scheduleOnce(
        [this](float) {
            refreshShown_ = false;
            peers_.clear();
            initData();
            flow_ = 1;
            requests_.clear();
            gifts_.clear();
            unschedule("gardenTicker");
            initiateSendOrReceiveFlow(nullptr, false);
        },
        6.f, "gardenRefresh");
}

// ---- receiving -----------------------------------------------------------

void LayerSharingGarden::queueIncomingGift(const std::string& name, int) {
    gifts_.push_back(IncomingGiftsInfo{name, offeredGiftType_});
}

void LayerSharingGarden::popIncomingGiftQueue() {
    if (!gifts_.empty()) gifts_.pop_front();
}

void LayerSharingGarden::processIncomingGift() {
    if (gifts_.empty()) return;
    showingGift_ = true;
    showIncomingGift(gifts_.front().name, gifts_.front().giftType);
}

void LayerSharingGarden::showIncomingGift(const std::string& name, int giftType) {
    countGarden("dialog", "sharing_garden", "receive_screen", getOriginString(), "", getGiftName(giftType), 1);
    std::vector<std::map<int, int>> rewards;
    std::string title;
    if (giftType == 2) {
        rewardExtraLife();
        rewards = {{{1, 2}}};
        title = "a Life!";
    } else if (giftType == 1) {
        rewards = {{{1, 1}}};
        title = "+5 moves!";
    } else if (giftType == 3 || giftType > 100) {
        // The name and picture show the tier the loot came from.
        chestTier_ = pickRandChest();
        doRegularReward(chestTier_);
        rewards = lastLoot_;
        title = giftType == 3 ? "a Treasure Chest!" : "a Powerup!";
    }
    radar_->setVisible(false);
    runAction(engine::Sequence::create(engine::DelayTime::create(3.f), engine::CallFunc::create([this, name, title, rewards, giftType]() {
                                           addAckOverlay(name, title, rewards, giftType, false);
                                           popIncomingGiftQueue();
                                       }),
                                       nullptr));
}

TreasureChest LayerSharingGarden::chestForDraw(long r) {
    if (r < 60) return TreasureChest::BRONZE;
    if (r < 95) return TreasureChest::SILVER;
    return TreasureChest::GOLD;
}

TreasureChest LayerSharingGarden::pickRandChest() { return chestForDraw(engine::Random::lrand48() % 100); }

void LayerSharingGarden::doRegularReward(TreasureChest tier) {
    lastLoot_ = LootTableManager::getInstance()->rewardItem(kChestTables[static_cast<int>(tier)], info_.itemId, false);
}

void LayerSharingGarden::rewardExtraLife() {
    if (Player* p = player()) p->addLife(1);
}

void LayerSharingGarden::addAckOverlay(const std::string& sender, const std::string& title,
                                       const std::vector<std::map<int, int>>& rewards, int type, bool doubled) {
    engine::log("in ack overlay");
    if (ackOverlay_ != nullptr) ackOverlay_->removeFromParent();
    engine::Layer* panel = engine::Layer::create();
    panel->setName("ackOverlay");
    panel->setContentSize(engine::Size(900, 1200));
    addLabel(panel, "You got " + title, 70, {0.5f, 0.87f})->setName("ackTitle");
    if (!doubled) {
        addLabel(panel, sender + " sent you:", 70, {0.5f, 0.75f})->setName("ackSender");
        lastAckTitle_ = title;
        lastAckGiftType_ = type;
        lastAckRewards_ = rewards;
    } else {
        // A doubled overlay grants what was granted once more.
        if (rewards.size() >= 2) {
            for (const auto& [id, count] : rewards[1]) ItemReward(id, count).grantReward();
        } else if (type == 2) {
            rewardExtraLife();
        }
    }
    if (type != 1) {
        engine::ui::Button* more = makeButton("More Gifts", 1);
        more->setName("moreGifts");
        more->setPosition(at(panel, {0.07f, 0.1f}));
        more->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType t) {
            if (t == engine::ui::Widget::TouchEventType::ENDED) moreGiftsButtonClick();
        });
        panel->addChild(more);
    }
    engine::ui::Button* playOn = makeButton("Play On!", 0);
    playOn->setName("playOn");
    playOn->setPosition(at(panel, {type == 1 ? 0.3f : 0.57f, 0.1f}));
    playOn->addTouchEventListener([this, type](engine::Ref*, engine::ui::Widget::TouchEventType t) {
        if (t == engine::ui::Widget::TouchEventType::ENDED) playOnButtonClicked(type);
    });
    panel->addChild(playOn);
    if (doubled) {
        addLabel(panel, "You have Doubled your Gifts!", 60, {0.5f, 0.4f})->setName("ackLine");
    } else if (type != 1 && Utilities::showRewardedAdsTrigger()) {
        engine::ui::Button* dbl = UIUtils::generateButton(ButtonConfig("Double", 60, 2, 100));
        dbl->setName("double");
        dbl->setPosition(at(panel, {0.5f, 0.3f}));
        dbl->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType t) {
            if (t == engine::ui::Widget::TouchEventType::ENDED) doubleGiftButtonClick();
        });
        panel->addChild(dbl);
        addLabel(panel, "Watch a Video to Double your Gift!", 60, {0.5f, 0.4f})->setName("ackLine");
    }
    if (rewards.size() >= 2) {
        static const std::vector<std::vector<float>> kXs = {
            {0.5f}, {0.33f, 0.67f}, {0.25f, 0.5f, 0.75f}, {0.2f, 0.4f, 0.6f, 0.8f}, {0.167f, 0.33f, 0.5f, 0.667f, 0.833f}};
        const size_t n = rewards[1].size();
        size_t k = 0;
        for (const auto& entry : rewards[1]) {
            if (n == 0 || k >= 5) break;
            Item* item = ItemManager::getInstance()->getItem(entry.first);
            engine::Sprite* icon = iconSprite(item != nullptr ? item->imgPath : std::string());
            icon->setName("rewardIcon");
            icon->setPosition(at(panel, {kXs[std::min<size_t>(n, 5) - 1][k], 0.5f}));
            panel->addChild(icon);
            ++k;
        }
    } else if (!rewards.empty()) {
        engine::Sprite* icon = engine::Sprite::create(rewards[0].begin()->second == 2
                                                          ? "icon_heart.png"
                                                          : "Animations/sharing_garden/extra_life.png");
        icon->setName("rewardIcon");
        icon->setPosition(at(panel, {0.5f, 0.5f}));
        panel->addChild(icon);
    }
    ackOverlay_ = panel;
    addChild(panel, 40);
}

void LayerSharingGarden::moreGiftsButtonClick() {
    if (ackOverlay_ != nullptr) {
        ackOverlay_->removeFromParent();
        ackOverlay_ = nullptr;
    }
    if (flow_ == 4) {
        flow_ = 2;
        showingGift_ = false;
        showReceiveFlow(true);
        return;
    }
    scheduleOnce(
        [this](float) {
            radar_->setVisible(true);
            setStatus("Waiting for sender");
            showingGift_ = false;
        },
        1.5f, "gardenMoreGifts");
}

void LayerSharingGarden::doubleGiftButtonClick() {
    GlobalRefrences::layerSharingGarden = this;
    if (ackOverlay_ != nullptr) {
        ackOverlay_->removeFromParent();
        ackOverlay_ = nullptr;
    }
    scheduleOnce([](float) { Utilities::showUnityAdsFunc(Constants::rewardedAdszonePowerup); }, 0.45f,
                 "gardenDoubleVideo");
}

void LayerSharingGarden::doubleGiftReward() {
    addAckOverlay("", lastAckTitle_, lastAckRewards_, lastAckGiftType_, true);
}

void LayerSharingGarden::playOnButtonClicked(int giftType) {
    if (giftType != 1) {
        closeButtonPressed();
        return;
    }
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
    stopJava();
    unschedule("gardenTicker");
    tickerRunning_ = false;
    UIUtils::removeSlidingChild(this, true, nullptr);
}

void LayerSharingGarden::closeButtonPressed() {
    CoreLibrary::isBackButtonDisabled = false;
    if (ackOverlay_ != nullptr) {
        ackOverlay_->removeFromParent();
        ackOverlay_ = nullptr;
    }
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
        scene->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([]() {
                                                      if (SceneMap* map = runningMap()) map->showGardenHelpOverlay();
                                                  }),
                                                  nullptr));
    }
}

// ---- labels driven by Java -------------------------------------------------

void LayerSharingGarden::onConnectionError() {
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
        case 3: return kChestNames[static_cast<int>(chestTier_)];
        default: break;
    }
    if (type > 100) {
        Item* item = ItemManager::getInstance()->getItem(type - 100);
        return item != nullptr ? item->name : std::string();
    }
    return "";
}

std::string LayerSharingGarden::getSendStatusString() const {
    static const char* kTexts[] = {"SUCCESS", "NO_DEVICE_FOUND", "IN_COOL_DOWN", "CONNECTION_ERROR", "NO_UPDATE"};
    return sendStatus_ >= 0 && sendStatus_ <= 4 ? kTexts[sendStatus_] : "";
}

std::string LayerSharingGarden::getOriginString() const {
    static const char* kTexts[] = {"MAP", "PRE_PUZZLE", "IN_PUZZLE", "POST_PUZZLE"};
    return origin_ >= 0 && origin_ <= 3 ? kTexts[origin_] : "";
}

// ---- tutorials -------------------------------------------------------------

void LayerSharingGarden::initFtueElements() {
    ftuePanel_ = UIUtils::getGenericSprite(engine::Size(900, 500), true, true);
    ftuePanel_->setName("ftuePanel");
    ftuePanel_->setAnchorPoint(engine::Vec2(0.f, 1.f));
    ftuePanel_->setPosition(at(content_, {0.08f, 0.92f}));
    ftuePanel_->setScale(0.75f);
    ftuePanel_->setVisible(false);
    ftueText_ = addLabel(ftuePanel_, "", 60, {0.5f, 0.6f});
    ftueText_->setColor(engine::Color3B(105, 189, 200));
    ftueTapLine_ = addLabel(ftuePanel_, "", 55, {0.5f, 0.25f});
    ftueTapLine_->setColor(engine::Color3B(206, 187, 128));
    content_->addChild(ftuePanel_, 50);

    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        const bool panelStep = tutorialSend_ ? (ftueStep_ == 2 || ftueStep_ == 4) : (ftueStep_ == 1 || ftueStep_ == 2);
        return panelStep && ftuePanel_->isVisible();
    };
    touch->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
        if (!ftuePanelHit(t->getLocation())) return;
        ftuePanel_->setVisible(false);
        if (!tutorialSend_) {
            receiveFtueTap();
        } else if (ftueStep_ == 2) {
            countGarden("ftue", "sharing_garden", "send", "ftue_2", "", "", 1);
            ftueStep_ = 3;
            tutorialTapLock_ = false;
            showFtuePanel("Tap on your friend's icon\nto send a treasure chest!", "");
        } else if (ftueStep_ == 4) {
            ftueTap();
        }
    };
    touch->setSwallowTouches(true);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
}

void LayerSharingGarden::showFtuePanel(const std::string& text, const std::string& tapLine) {
    ftueText_->setString(text);
    ftueTapLine_->setString(tapLine);
    ftuePanel_->setVisible(true);
}

bool LayerSharingGarden::ftuePanelHit(const engine::Vec2& world) const {
    engine::Rect box = ftuePanel_->getBoundingBox();
    engine::Vec2 origin = content_->convertToWorldSpace(box.origin);
    // In the send tutorial the tap area sits a little right of and above the panel.
    const float dx = tutorialSend_ ? 80.f : 0.f;
    const float dy = tutorialSend_ ? 110.f : 0.f;
    engine::Rect area(origin.x + dx, origin.y + dy, box.size.width, box.size.height);
    return area.containsPoint(world);
}

void LayerSharingGarden::firstSendFtue() {
    tutorialSend_ = true;
    ftueStep_ = 1;
    initFtueElements();
    CoreLibrary::isBackButtonDisabled = true;
    closeButton_->setVisible(false);
    closeButton_->setEnabled(false);
    receiveButton_->setEnabled(false);
}

void LayerSharingGarden::secondSendFtue() {
    ftueStep_ = 2;
    tutorialTapLock_ = true;
    if (chooser_ != nullptr) {
        chooser_->removeFromParent();
        chooser_ = nullptr;
        sendButton_ = nullptr;
        receiveButton_ = nullptr;
    }
    flow_ = 3;
    radar_->setVisible(true);
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    peersLayer_ = engine::Layer::create();
    peersLayer_->setContentSize(engine::Size(visible.width * 0.9f, visible.height * 0.9f));
    content_->addChild(peersLayer_, 11);
    wdPlayerInfo fake;
    fake.slot = peerCounter_++;
    fake.gameName = "Sanveti";
    fake.giftType = 3;
    fake.number = "1234";
    fake.isAvailable = true;
    fake.canGift = true;
    fake.secsToNextGift = 40.f;
    peers_[fake.number] = fake;
    scheduleOnce(
        [this](float) {
            populateSlot("1234", "Sanveti", 3);
            scheduleOnce(
                [this](float) {
                    showFtuePanel("If you have a friend close by\nthey will appear here like this.",
                                  "Tap here to continue.");
                },
                0.5f, "gardenFtuePanel");
        },
        1.5f, "gardenFtueSlot");
    startTicker();
}

void LayerSharingGarden::ftueTap() {
    if (ftueStep_ == 3) {
        countGarden("ftue", "sharing_garden", "send", "ftue_3", "", "", 1);
        // The fake friend answers after a pause.
        scheduleOnce([this](float) { sendStatus_ = 0; }, 2.3f, "gardenFtueSend");
    } else if (ftueStep_ == 4) {
        countGarden("ftue", "sharing_garden", "send", "ftue_4", "", "", 1);
        ftueStep_ = 5;
        closeButton_->setVisible(true);
        closeButton_->setEnabled(true);
    }
}

void LayerSharingGarden::firstReceiveFtue() {
    CoreLibrary::isBackButtonDisabled = true;
    closeButton_->setVisible(false);
    closeButton_->setEnabled(false);
    if (chooser_ != nullptr) {
        chooser_->removeFromParent();
        chooser_ = nullptr;
        sendButton_ = nullptr;
        receiveButton_ = nullptr;
    }
    radar_->setVisible(true);
    initFtueElements();
    ftueStep_ = 1;
    scheduleOnce(
        [this](float) {
            showFtuePanel("Hi there! Here you can get gifts\nlike powerups and extra moves\nfrom friends who are close by.",
                          "Tap here to continue.");
        },
        1.1f, "gardenFtueReceive");
}

void LayerSharingGarden::receiveFtueTap() {
    if (ftueStep_ == 1) {
        countGarden("ftue", "sharing_garden", "receive", "ftue_1", "", "", 1);
        ftueStep_ = 2;
        showFtuePanel("For this first time, I'll be\nthe friend who sends you\nthe gift you requested!", "");
        return;
    }
    if (ftueStep_ != 2) return;
    countGarden("ftue", "sharing_garden", "receive", "ftue_2", "", "", 1);
    ftueStep_ = 3;
    CoreLibrary::isBackButtonDisabled = false;
    closeButton_->setVisible(true);
    closeButton_->setEnabled(true);
    // The mascot is the friend: a gift of the garden's own type, at once.
    scheduleOnce(
        [this](float) {
            queueIncomingGift("Mirel", offeredGiftType_);
            processIncomingGift();
        },
        0.15f, "gardenFtueMirel");
}
