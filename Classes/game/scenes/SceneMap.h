#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/core/MessageAlertScreen.h"
#include "game/core/RewardedAdsScreenHost.h"
#include "game/core/RewardedVideoHost.h"
#include "game/layers/LevelStartMap.h"
#include "game/layers/MapStoreHost.h"
#include "game/layers/PendingReturnScene.h"
#include "game/utils/Utilities.h"
#include "services/LeaderboardScreen.h"

struct Item;
class Reward;
class Level;
class LayerMapNode;
class MapInfo;
struct MapAnim;
struct MapImg;
class Player;
namespace engine {
class EventListenerCustom;
class Label;
class Layer;
class Menu;
class ShaderProgram;
class Sprite;
class Touch;
class Event;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The level map (scene tag 1): a window of at most five map pieces around the
// player's level in a vertical scroll view, one level node per level of the
// fully shown pieces, the pointer on the current level, the HUD around it and
// the sequence that plays back what the player has just done.
class SceneMap : public engine::Scene,
                 public PendingReturnScene,
                 public RewardedAdsScreenHost,
                 public MapStoreHost,
                 public LevelStartMap,
                 public RewardedVideoHost,
                 public LeaderboardScreen,
                 public MessageAlertScreen {
public:
    static constexpr int kNodeMenuTag = 20;
    static constexpr int kPointerBounceTag = 1907;
    static constexpr int kPopupTag = 1;
    static constexpr int kLivesBannerTag = 9999;
    static constexpr int kLivesPlusTag = 999;

    // Builds the scene, keeps it as the last map, starts its level move.
    static SceneMap* create();
    static void resetStaticPointer();
    static SceneMap* lastCreated() { return s_lastCreated; }
    // The running scene when it is the map, else null.
    static SceneMap* running();
    bool init() override;
    ~SceneMap() override;

    void onEnter() override;
    void onExit() override;

    // ---- window, pieces and nodes ----
    engine::Vec2 getLevelPos(int level, engine::Sprite* sprite = nullptr);
    void enableMapScroll(bool enabled) override;
    void handleLevelSelection(engine::Ref* sender, int level);
    void EnableCTAButtons(int unused = 0);
    engine::ShaderProgram* loadShaderVertex(engine::Node* node, const MapInfo& info);
    engine::ShaderProgram* loadShaderVertex(engine::Node* node, const MapImg& image);
    engine::ShaderProgram* loadShaderVertex(engine::Node* node, const MapAnim& anim);
    void addImages(MapInfo& info);
    void addAnims(MapInfo& info);
    void addPartEffs(MapInfo& info);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Scrolls so that content y is centred (kept as the last scroll percent).
    void centreOn(float y);
    // The percent the centring uses for content y in a window of that height.
    static float scrollPercentFor(float y, float maxHeight);
    // 3, 2, 1 or -1 stars for a high score against the three targets.
    static int starsFor(int highScore, int target1, int target2, int target3);

    // ---- HUD, timer and overlays ----
    void createUpperInfoTabs();
    void createLifeDataLevel(const std::string& text);
    void createInfiniteSprite();
    void updateTimer(float dt);
    void forceUpdateCoins() override;
    void showMsgAlert(bool shown) override;
    void toggleHideMapButtons(bool shown);
    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void settings();
    void showInventory() override;
    void messageBoxOverlay();
    void showFeedback();
    void purchaseCoinOverlay() override;
    void purchaseLifeOverlay() override;
    void showStarterPack() override;
    void showRewardedAdsIntro() override;
    void showFinalRewardedAdsScreen(int coins) override;
    void showDailySpinWheel(bool autoOpened) override;
    void shareApp();
    void openWifiDirect(int mode) override;
    void openPurchasePowerupLayer(Item* item) override;
    void addPurchaseStatusScreen(int status);
    void addPinDetectionScreen();
    // The open PIN screen, which a friend's reward slides out.
    engine::Node* getPinDetectionScreen() const { return pinDetectionScreen_; }
    void setPinDetectionScreen(engine::Node* screen) { pinDetectionScreen_ = screen; }
    void showNeighbors();
    void showPurchaseConfirmation(int status, engine::Node* layer) override;
    void handlePurchaseStatusContinue(int status);
    void initUnityAdsFunc();
    void initAds(float dt);
    void showBannerAd();
    void hideBannerAd();
    void rewardPlayer(const std::string& zone) override;
    // The countdown texts: M:SS to the next life, H:MM:SS of infinite life.
    static std::string lifeCountdownText(int seconds);
    static std::string infiniteCountdownText(int seconds);
    // The file-static last shown second of the countdown (test seam).
    static void resetCountdown();

    // ---- after-level sequence ----
    void moveLevel();
    void scrollAndGray(int level);
    void colorUpTheMap(int mapIndex);
    void moveLevelPointer(bool scrollAndGrayFirst);
    void showSketchbook(bool intro);
    void callNextLevelIntro();
    void removeFeedback();
    // The colour step's "percSize" for a picture: finite, 0 for a picture as
    // tall as its piece.
    static float colourSizeFor(int shaderOffset, int step, int pieceHeight, int itemHeight);

    // ---- first-run story, chest reward, built-in overlays ----
    void addNarrativeInteraction(int step);
    void moveToNextInteraction(engine::Ref* sender, int next, engine::Node* layer);
    void showLNChestRewardLayer();
    void grantChestRewards(engine::Ref* sender, engine::Node* layer,
                           const std::vector<Reward*>& rewards);
    void showGardenHelpOverlay();
    void gardenHelpClose(engine::Ref* sender);
    void showEmailOverlay();
    engine::Node* getEmailOverlay() const { return emailContainer_; }
    void emailOverlay();
    void removeEmailOverlay();
    void sendEmail();
    void showSendGiftFtue();
    void startAfterSendFtue();
    void showGlobalLeaderBoard() override;
    // A level board's answer, to the level intro open on the map.
    void showLevelLeaderboardData(const std::string& body, const std::string& customData) override;

    // ---- PendingReturnScene ----
    int getPendingReturnCode() const override { return pendingReturnCode_; }
    void setPendingReturnCode(int code) override { pendingReturnCode_ = code; }

    // Members other screens touch.
    float mapInputLock = 0.f;  // non-zero: level and button taps ignored
    void setLevelStartInputLocked(bool locked) override { mapInputLock = locked ? 1.f : 0.f; }
    void markOutOfLivesShown() override { mapOutOfLives = 1; }
    int mapOutOfLives = 0;
    bool chestRewardMark = false;
    bool sendGiftMark = false;

    // Read by tests and other screens.
    engine::ui::ScrollView* getScrollView() const { return scrollView_; }
    engine::Menu* getNodeMenu() const { return nodeMenu_; }
    engine::Sprite* getPointer() const { return pointer_; }
    engine::Sprite* getPulse() const { return pulse_; }
    engine::Layer* getHudLayer() const { return hudLayer_; }
    engine::Node* getContainer() const { return containerNode_; }
    LayerMapNode* getNode(int level) const;
    bool isBusy() const { return busy_; }
    void setBusy(bool busy) { busy_ = busy; }
    bool isOverlayOpen() const { return overlayOpen_; }
    // The daily wheel leaving: the overlay-open flag its opener raised and
    // the busy flag of the automatic opening come down.
    void releaseButtonLock() {
        overlayOpen_ = false;
        busy_ = false;
    }
    void hideDailySpinButton();
    engine::ui::Button* getDailySpinButton() const { return dailySpinButton_; }
    bool isGardenHelpOpen() const { return gardenHelp_; }
    int getWindowEnd() const { return windowEnd_; }
    int getLastNode() const { return lastNode_; }
    int getNodeCount() const { return nodeCount_; }
    const std::vector<int>& getPieceBottoms() const { return pieceBottoms_; }
    engine::ShaderProgram* getBackgroundState(int slot) const;
    float getLastScrollPercent() const { return lastScrollPercent_; }
    bool wasReplaced() const { return replaced_; }
    const std::vector<engine::Sprite*>& getFriendPointers() const { return friendPointers_; }
    engine::Label* getCountdownLabel() const { return countdownLabel_; }
    engine::Label* getLivesLabel() const { return livesLabel_; }
    engine::Label* getCoinsLabel() const { return coinsLabel_; }
    engine::Sprite* getBannerBar() const { return bannerBar_; }
    engine::ui::Button* getSettingsButton() const { return settingsButton_; }

protected:
    SceneMap();

private:
    static SceneMap* s_lastCreated;

    // StatsManager::count with the texts the map leaves empty, priority 1.
    static void count(const std::string& counter, const std::string& kingdom, const std::string& phylum = "",
                      const std::string& klass = "", const std::string& family = "", int value = 1);
    // window build steps
    void buildWindow();
    void buildNodes();
    void buildPointer();
    void addPagingButton(bool next, int cloudZ);
    void page(bool next);
    void replaceWith(SceneMap* next, bool recordScenes);
    engine::Vec2 pointerOffsetFor(int level) const;
    bool isMasterLevel(int level) const;
    int levelObjective(int level) const;
    const Level* levelRecord(int index) const;
    // HUD build steps
    void createSideButtons();
    void createSettingsButton();
    void createBannerBar();
    void addListeners();
    void countDeviceMemory();
    void applyMasterPatternBonus();
    engine::ui::Button* makeButton(const std::string& normal, const std::string& pressed, int actionTag,
                                   bool frames, bool withDisabled = true);
    void openPopup(engine::Layer* layer, bool scrollOff, bool overlayFlag);
    bool popupOpen() const;
    void onBackKey();
    // sequence steps
    void addStep(const std::function<void()>& step);
    void addWait(float seconds);
    void runList();
    void stepHide();
    void stepRestore();
    void stepBookIn();
    void stepStreak();
    void stepAdvance(int level);
    void startBounce(const engine::Vec2& target, int level);
    void pulseRing(const engine::Vec2& target, int level);
    void nodeOpening(int level);
    void fadeInMap();
    void dailyWheelOrChest();

    // window
    int pieceCount_ = 0;
    int windowEnd_ = 0;
    int runningHeight_ = 0;
    int nodeCount_ = 0;
    int lastNode_ = 0;
    std::vector<int> pieceBottoms_;
    std::vector<engine::ShaderProgram*> backgroundStates_;
    std::vector<engine::RefPtr<engine::ShaderProgram>> programs_;
    engine::ui::ScrollView* scrollView_ = nullptr;
    engine::Menu* nodeMenu_ = nullptr;
    engine::Sprite* pointer_ = nullptr;
    engine::Sprite* pulse_ = nullptr;
    Player* player_ = nullptr;
    bool busy_ = false;
    engine::Node* pinDetectionScreen_ = nullptr;
    float lastScrollPercent_ = 100.f;
    bool replaced_ = false;

    // HUD
    engine::Layer* hudLayer_ = nullptr;
    engine::Node* containerNode_ = nullptr;
    engine::Vec2 origin_;
    engine::Size visible_;
    engine::Sprite* livesBanner_ = nullptr;
    engine::Sprite* coinsBanner_ = nullptr;
    engine::ui::Button* livesPlus_ = nullptr;
    engine::ui::Button* coinsPlus_ = nullptr;
    engine::Label* countdownLabel_ = nullptr;
    engine::Label* livesLabel_ = nullptr;
    engine::Label* coinsLabel_ = nullptr;
    engine::Sprite* infiniteSign_ = nullptr;
    float timeValue_ = 0.f;
    engine::ui::Button* messageButtonA_ = nullptr;
    engine::ui::Button* messageButtonB_ = nullptr;
    engine::Sprite* messageBadge_ = nullptr;
    engine::ui::Button* rewardedAdButton_ = nullptr;
    engine::ui::Button* inviteButton_ = nullptr;
    engine::ui::Button* starterPackButton_ = nullptr;
    engine::ui::Button* dailySpinButton_ = nullptr;
    engine::ui::Button* settingsButton_ = nullptr;
    engine::Sprite* bannerBar_ = nullptr;
    engine::Node* settingsLayer_ = nullptr;
    engine::Node* coinStoreLayer_ = nullptr;
    bool overlayOpen_ = false;
    int pendingReturnCode_ = PendingReturnScene::kMapReturnCoins;
    bool bannerToRestore_ = false;
    std::vector<engine::EventListenerCustom*> fixedListeners_;

    // sequence
    Utilities::ActionArray actionList_;
    float stepCounter_ = 0.f;
    bool pointerMove_ = false;
    engine::Sprite* colourGlow_ = nullptr;

    // overlays
    bool chestGranted_ = false;
    bool gardenHelp_ = false;
    engine::Node* gardenHelpContainer_ = nullptr;
    engine::Node* emailContainer_ = nullptr;
    std::vector<engine::Node*> tutorialNodes_;
    std::vector<engine::Sprite*> friendPointers_;
    std::map<int, int> friendsAtLevel_;
    std::map<int, int> friendStack_;
};

// Lays the chest's rewards out on the layer: icon and "+" quantity, reward k
// of n at x = k / (n + 1).
void _addLootboxReward(const std::vector<Reward*>& rewards, engine::Node* layer);
