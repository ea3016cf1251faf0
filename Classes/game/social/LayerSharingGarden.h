/*
 * Holds the state and node pointers of a screen on which two nearby phones swap a gift. Arrays
 * named after the slots share one index from 0 to 3, so one slot's number, button, name and timer
 * belong together. A gift type number picks the picture and its scale in both directions. On a
 * send, showConnecting() puts up looping icons that stay until clearSendIcons(); on a receive,
 * showReceiveGiftAnimation() plays, hands over to addAckOverlay() and then calls
 * popIncomingGiftQueue(). The drawing methods use ownFlower_, content_ and statusLabel_ without
 * null checks, so the screen has to be built before a flow starts.
 */
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class ClippingNode;
class Label;
class SkeletonAnimation;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// Tier of a received treasure chest; picks its loot table and picture.
enum class TreasureChest { BRONZE = 0, SILVER = 1, GOLD = 2 };

// A peer waiting for a free slot.
struct IncomingReqsInfo {
    std::string number;
    std::string name;
    // Same coding as everywhere in the garden: 1 is the extra life, 2 the heart, 3 a chest, and a
    // value above 100 is an item id plus 100, so 107 means item 7.
    int giftType = 0;
};

// A received gift waiting to be shown.
struct IncomingGiftsInfo {
    std::string name;
    int giftType = 0;
};

// One known nearby peer.
struct wdPlayerInfo {
    int slot = 0;
    int flag = 1;
    std::string gameName;
    int giftType = 0;
    std::string number;
    bool isAvailable = false;
    bool updated = false;
    bool canGift = false;
    float secsToNextGift = 0.f;
    std::string name;  // Wi-Fi Direct name: the only thing Java is handed back
};

// The sharing garden: exchanges one gift with a nearby player over the Java
// side's Wi-Fi Direct. Lives on the engine thread; the natives reach the open
// one through openGarden().
class LayerSharingGarden : public engine::Layer {
public:
    struct Info {
        char fromResult = 0;
        char embedded = 0;
        char inGame = 0;
        int giftMode = 0;
        int flow = 0;
        char flag = 0;
        int itemId = -1;
    };

    // Sizes the slot arrays below. The position tables kSlotPos and kNearSlot hold one entry per
    // slot, so a change here needs new entries there too.
    static constexpr int kSlots = 4;
    static constexpr float kSendTimeoutSecs = 20.f;
    static constexpr int kNoUpdate = 4;
    // Written with slashes instead of dots, the form in which JNI looks up a class.
    static constexpr const char* kJavaClass = "com/quorvex/swirlet/AppActivity";
    // Three strings, an int and two booleans, returning void. JNI matches a method by its exact
    // signature, so a change to the Java parameter list has to be repeated here.
    static constexpr const char* kStartSig = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IZZ)V";

    explicit LayerSharingGarden(Info info);
    ~LayerSharingGarden() override;
    // Only allocates; the opener sets the origin and calls init().
    static LayerSharingGarden* create(Info info);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The open garden, or null.
    static LayerSharingGarden* openGarden();

    void initData();
    void initiateSendOrReceiveFlow(engine::Ref* sender, bool isReceive);
    void showReceiveFlow(bool supported);
    void updatePeersInfo(const std::string& json);
    void initFriendAction(const std::string& number, const std::string& gameName, int giftType,
                          bool isAvailable, const std::string& name);
    void queueIncomingRequest(const std::string& number, const std::string& gameName, int giftType);
    size_t getIncomingRequestCount() const { return requests_.size(); }
    void popIncomingRequestQueue();
    void processIncomingRequest();
    void populateSlot(const std::string& number, const std::string& gameName, int giftType);
    void onFriendClick(engine::Ref* sender, int giftType, int slot, const std::string& gameName,
                       const std::string& number);
    void processTicker(float dt);
    void _sendGiftRocketAnimHelper(int slotPos);
    void resetWifiState();
    void queueIncomingGift(const std::string& name, int giftType);
    size_t getIncomingGiftsCount() const { return gifts_.size(); }
    // The receive animation calls this as its last step, once the acknowledgement is up and the
    // icon pointer is cleared.
    void popIncomingGiftQueue();
    void processIncomingGift();
    void showIncomingGift(const std::string& name, int giftType);
    TreasureChest pickRandChest();
    // Needs no garden: the draw comes in as r, so the tier for a given number can be checked
    // without any randomness.
    static TreasureChest chestForDraw(long r);
    void doRegularReward(TreasureChest tier);
    void rewardExtraLife();
    void doubleGiftReward();
    void goBackToHome();
    void closeButtonPressed();
    void moreGiftsButtonClick();
    void doubleGiftButtonClick();
    void playOnButtonClicked(int giftType);
    void refreshWifiDirect1();
    void showHelpScreen();
    // The receive animation gets here one second after the gift has reached the flower, and passes
    // doubled as false.
    void addAckOverlay(const std::string& sender, const std::string& title,
                       const std::vector<std::map<int, int>>& rewards, int type, bool doubled);

    // ---- drawing (LayerSharingGardenDrawing.cpp) ----
    // Puts the picture of a gift type on the sprite (a type without one
    // leaves it empty).
    static void getGiftIconFile(engine::Sprite* sprite, int type);
    // Three dots fading in one after another, for ever.
    static engine::Node* getPulsingDots(const std::string& font, float size);
    // Builds the radar hidden under content_, which must exist by then; showRadarLines() turns it
    // on and off and does nothing before this has run.
    void addRadarLines();
    void showRadarLines(bool show);
    void showRefreshButton();
    // Gives the used slots but one their resting look after a send.
    void resizeAllReceiverButtons(int except);
    // Copies sender, title and rewards into its delayed steps, so the caller's objects may go as
    // soon as this returns.
    void showReceiveGiftAnimation(const std::string& sender, const std::string& title,
                                  const std::vector<std::map<int, int>>& rewards, int type);
    // The power-ups of the last chest draw that did not fit.
    void showExtraRewards();

    // ---- tutorials (LayerSharingGardenTutorial.cpp) ----
    void initFtueElements();
    void firstSendFtue();
    void secondSendFtue();
    void thirdSendFtue();
    void fourthSendFtue();
    void fifthSendFtue();
    void firstReceiveFtue();
    void secondReceiveFtue();

    // Java-driven labels.
    void onConnectionError();
    void updatePeersList(const std::vector<std::string>& names);
    void onInstallIncentivized();

    std::string getGiftName(int type) const;
    std::string getSendStatusString() const;
    std::string getOriginString() const;
    static std::string cooldownText(long secs);

    // ---- state a test reads ----
    void setOrigin(int origin) { origin_ = origin; }
    void setSendStatus(int status) { sendStatus_ = status; }
    int getFlow() const { return flow_; }
    int getOfferedGiftType() const { return offeredGiftType_; }
    int getSendStatus() const { return sendStatus_; }
    bool isSending() const { return sending_; }
    bool isRefreshShown() const { return refreshShown_; }
    bool isShowingGift() const { return showingGift_; }
    int getSelectedSlot() const { return selectedSlot_; }
    TreasureChest getChestTier() const { return chestTier_; }
    const std::map<std::string, wdPlayerInfo>& getPeers() const { return peers_; }
    const std::array<std::string, kSlots>& getSlotNumbers() const { return slotNumber_; }
    // No range check here or in the other slot getters: i must be 0 to 3.
    bool isSlotUsed(int i) const { return slotUsed_[i]; }
    engine::ui::Button* getSlotButton(int i) const { return slotButton_[i]; }
    engine::Label* getSlotTimer(int i) const { return slotTimer_[i]; }
    engine::Label* getStatusLabel() const { return statusLabel_; }
    engine::Label* getErrorLabel() const { return errorLabel_; }
    engine::ui::Button* getSendButton() const { return sendButton_; }
    engine::ui::Button* getReceiveButton() const { return receiveButton_; }
    engine::Node* getAckOverlay() const { return ackOverlay_; }
    const std::vector<std::map<int, int>>& getLastLoot() const { return lastLoot_; }
    int getFtueStep() const { return ftueStep_; }
    static int currentCounter();
    engine::Sprite* getFrame() const { return frame_; }
    engine::Layer* getContentLayer() const { return content_; }
    engine::Layer* getPeersLayer() const { return peersLayer_; }
    engine::Layer* getReceiveLayer() const { return receiveLayer_; }
    engine::Sprite* getOwnFlower() const { return ownFlower_; }
    engine::Node* getStatusDots() const { return statusDots_; }
    engine::Node* getRadar() const { return radar_; }
    engine::ui::Button* getHelpButton() const { return helpButton_; }
    engine::ui::Button* getCloseButton() const { return closeButton_; }
    engine::ui::Button* getRefreshButton() const { return refreshButton_; }
    engine::Label* getSlotName(int i) const { return slotName_[i]; }
    engine::Label* getConnectingLabel() const { return connectingLabel_; }
    // The gift beside the own flower and its looping copy during a send.
    engine::Sprite* getSendIcon() const { return sendIcon_; }
    engine::Sprite* getFlyingIcon() const { return flyingIcon_; }
    engine::Sprite* getReceiveIcon() const { return receiveIcon_; }
    engine::Label* getIntroLabel() const { return introLabel_; }
    engine::Label* getItemsTapLabel() const { return itemsTapLabel_; }
    engine::Sprite* getFtuePanel() const { return ftuePanel_; }
    engine::Sprite* getFtueGreatPanel() const { return ftueGreatPanel_; }
    engine::SkeletonAnimation* getFtueHand() const { return ftueHand_; }
    engine::Sprite* getFtueDark() const { return ftueDark_; }
    engine::Sprite* getFtueMascot() const { return ftueMascot_; }
    engine::ClippingNode* getFtueClip() const { return ftueClip_; }

private:
    void buildScreen();
    void startTicker();
    void showCooldown(int slot, const std::string& number);
    void showSendSuccess(int slot);
    void showSendFailure(int slot);
    int usedSlotCount() const;
    void startJava(bool receive);
    void stopJava();
    // A status text; the waiting texts carry the pulsing dots.
    void setStatus(const std::string& text, bool withDots = false);
    engine::ui::Button* makeButton(const std::string& text, int tag);
    void buildFrame(const engine::Size& size);
    void buildJavaLabels();
    void startFlowLook(bool receive);
    // Builds the layer on the first call and keeps it afterwards. It has to run before
    // showConnecting(), which adds its label to peersLayer_ without a null check.
    void ensurePeersLayer();
    void removeChooser();
    void popSlotIn(int slot, bool ready);
    // Gives the same point whether or not the peers layer exists yet, because the fallback repeats
    // that layer's size.
    engine::Vec2 slotPointInContent(int slot) const;
    void showConnecting(int slot);
    // Removes the two send icons and the connecting label and nulls their pointers, so calling it
    // twice, or with no send running, is harmless.
    void clearSendIcons();
    void slideAckIn(engine::Node* ack);
    // Lets go of ackOverlay_ before the slide starts, so a new acknowledgement can be set while
    // the old one is still moving.
    void slideAckOut();
    void sendFtueSlotTapped();
    void showFtuePanel(const std::string& text, const std::string& tapLine);
    void fadeFtuePanel(float secs);
    void slideMascot(bool in);
    // Calls onTap once, on the first release inside the box of the node (moved
    // by the offset); the listener then goes.
    void onFtueTap(engine::Node* target, engine::Vec2 offset, std::function<void()> onTap);
    engine::Sprite* makeFtuePanel(const engine::Size& size, const std::string& text, const std::string& tapLine);
    engine::SkeletonAnimation* makeHand(engine::Vec2 position, float rotation);

    Info info_;
    // Eight hours: 8 * 3600 = 28800.
    float coolDownSecs_ = 28800.f;
    float tickInterval_ = 1.f / 30.f;
    float searchSecs_ = 60.f;
    float searchLeft_ = 999.f;
    int flow_ = 0;
    int closeMode_ = 0;
    int offeredGiftType_ = 0;
    int sendStatus_ = kNoUpdate;
    // popSlotIn() reads this twice, for the size of the pop and again when the pop ends, so that a
    // slot does not start to pulse in the middle of a send.
    bool sending_ = false;
    float sendTimer_ = 0.f;
    bool refreshShown_ = false;
    std::array<std::string, kSlots> slotNumber_;
    // The braces matter: without them the four flags would start with undefined values.
    std::array<bool, kSlots> slotUsed_{};
    // Starts at -1, outside the valid 0 to 3, so it must be checked before it is used as an index.
    int selectedSlot_ = -1;
    int sendingGiftType_ = 0;
    std::map<std::string, wdPlayerInfo> peers_;
    int peerCounter_ = 0;
    std::deque<IncomingReqsInfo> requests_;
    std::deque<IncomingGiftsInfo> gifts_;
    bool showingGift_ = false;
    // showExtraRewards() reads the first map alone and treats an empty vector as an empty map.
    std::vector<std::map<int, int>> lastLoot_;
    std::string lastAckTitle_;
    int lastAckGiftType_ = 0;
    std::vector<std::map<int, int>> lastAckRewards_;
    // getGiftIconFile() reads this through openGarden() to choose the chest picture, so the tier
    // has to be set before a picture of type 3 is made. A later change does not alter a sprite
    // that already has its picture.
    TreasureChest chestTier_ = TreasureChest::BRONZE;
    bool tutorialSend_ = false;
    bool tutorialTapLock_ = false;
    int ftueStep_ = 0;
    int origin_ = 0;
    bool tickerRunning_ = false;

    // These raw pointers do not keep their nodes alive; the parent does, through addChild(). Code
    // that removes a node early must also null its pointer, as clearSendIcons() does, or the next
    // null check passes on a dead node.
    engine::Sprite* frame_ = nullptr;
    engine::Layer* content_ = nullptr;
    // Stays null until the first receive flow; startFlowLook() then makes it once and later flows
    // reuse it.
    engine::Layer* receiveLayer_ = nullptr;
    engine::Sprite* ownFlower_ = nullptr;
    engine::Node* statusDots_ = nullptr;
    engine::Label* introLabel_ = nullptr;
    engine::Label* itemsTapLabel_ = nullptr;
    engine::Label* connectingLabel_ = nullptr;
    engine::Sprite* sendIcon_ = nullptr;
    engine::Sprite* flyingIcon_ = nullptr;
    // Set just while a received gift is on its way; the last step of the animation removes the
    // sprite and nulls this.
    engine::Sprite* receiveIcon_ = nullptr;
    engine::Sprite* ftueGreatPanel_ = nullptr;
    engine::SkeletonAnimation* ftueHand_ = nullptr;
    engine::Sprite* ftueDark_ = nullptr;
    engine::Sprite* ftueMascot_ = nullptr;
    engine::ClippingNode* ftueClip_ = nullptr;
    engine::Layer* chooser_ = nullptr;
    engine::Layer* peersLayer_ = nullptr;
    engine::Label* statusLabel_ = nullptr;
    engine::Label* errorLabel_ = nullptr;
    engine::ui::Button* sendButton_ = nullptr;
    engine::ui::Button* receiveButton_ = nullptr;
    engine::ui::Button* helpButton_ = nullptr;
    engine::ui::Button* closeButton_ = nullptr;
    engine::ui::Button* refreshButton_ = nullptr;
    engine::Node* radar_ = nullptr;
    // Points to the acknowledgement that can still be tapped. One that is sliding out has already
    // moved to leavingAck_.
    engine::Node* ackOverlay_ = nullptr;
    // The acknowledgement sliding out; a new one replaces it at once.
    engine::RefPtr<engine::Node> leavingAck_;
    engine::Sprite* ftuePanel_ = nullptr;
    engine::Label* ftueText_ = nullptr;
    engine::Label* ftueTapLine_ = nullptr;
    // Empty braces start the pointers in these three arrays as null, so a slot without a button
    // can be told apart.
    std::array<engine::ui::Button*, kSlots> slotButton_{};
    std::array<engine::Label*, kSlots> slotName_{};
    std::array<engine::Label*, kSlots> slotTimer_{};
};
