#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Scene.h"
#include "game/core/RewardedAdsScreenHost.h"
#include "game/core/RewardedVideoHost.h"
#include "game/layers/GameStoreHost.h"
#include "game/layers/LayerGameGridExplosionHost.h"
#include "game/layers/LayerGameGridPremiumHost.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/layers/LayerGameGridTurnHost.h"
#include "game/layers/PendingReturnScene.h"
#include "game/objectives/ObjectiveScene.h"
#include "services/LeaderboardScreen.h"

class GameState;
struct Item;
class LayerGameGrid;
class Objective;
class ObjectiveSwirletFill;
class Player;

namespace engine {
class EventListenerCustom;
class EventListenerKeyboard;
class Layer;
class Node;
class ParticleBatchNode;
class ParticleSystem;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// The in-level scene (tag 2): hosts the board, the play state, the
// objective with its panel, the HUD, the bottom bar with the premium slots
// and, at the end, the result overlays and screens. Built by
// Utilities::loadGameSceneWithLevel, then init() by the caller, then shown.
class SceneGame : public engine::Scene,
                  public LayerGameGridScene,
                  public LayerGameGridTurnHost,
                  public LayerGameGridPremiumHost,
                  public LayerGameGridExplosionHost,
                  public ObjectiveScene,
                  public RewardedAdsScreenHost,
                  public PendingReturnScene,
                  public GameStoreHost,
                  public LeaderboardScreen,
                  public RewardedVideoHost {
public:
    using WidgetFactory = std::function<engine::Layer*(GameState*)>;

    static constexpr int kSceneTag = 2;
    static constexpr int kPurchaseResultShowing = 14;
    static constexpr int kPurchaseResultNone = 12;
    static constexpr int kBackKeyCode = 6;
    static constexpr int kPremiumSlots = 4;
    // Item shown by each premium slot, and the level each unlocks on.
    static constexpr std::array<int, kPremiumSlots> kPremiumItemIds{6, 3, 5, 7};
    static constexpr std::array<int, kPremiumSlots> kPremiumUnlockLevels{12, 18, 22, 26};
    static const char* const kPremiumIcons[kPremiumSlots];
    // Status values of a purchase result.
    enum PurchaseStatus : int { CoinsBought = 1, PurchaseFailed = 2, LivesRefilled = 3, PurchaseStatus4 = 4 };

    explicit SceneGame(int level);
    // The running scene when it is a game scene, else null.
    static SceneGame* running();
    ~SceneGame() override;

    // ---- life cycle (SceneGame.cpp) ----
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Removes every child and forgets the pointers held to them.
    void dropChildren();
    void update(float dt) override;

    // Builds the objective of the current level's kind; false for a kind
    // outside 1 to 5 (the objective is then left as it was).
    bool buildObjective(int kind);
    // The play state, HUD factory and level of a fresh level (the builder's
    // step and the level 1 to 2 continuation's).
    void startPlayState(int level);

    void AddScore(int points) override;
    void deductLifeAndPremPowerups();
    bool hasTakenLevelCost() const { return levelCostTaken; }
    void NoMoreMoves() override;
    void startScreenShake() override;
    void stopScreenShake() override;
    void shakeScreen(float dt);
    static float rangeRandom(float a, float b);
    void PauseGameTimer(bool pause) override;
    bool GetTimerPaused() const { return timerPaused; }
    LayerGameGrid* getGrid() override { return board; }
    void setLevel(int level) { this->level = level; }
    int getLevel() const { return level; }

    void settingsButtonPresses(engine::Ref* sender);
    void exitButtonPresses(engine::Ref* sender);
    void exitButtonPressed(engine::Ref* sender, engine::Layer* dialog);
    void cancelExitButtonPressed(engine::Ref* sender, engine::Layer* dialog);
    void onBackKey();

    void showAnimatedFtue() override;
    void removeAnimatedFtue(engine::Ref* sender, engine::Layer* tutorial);

    void ChangeSceneWidget(const WidgetFactory& factory);
    void ChangeMenuWidget(const WidgetFactory& factory);
    void disableGameGridAndBottomButtons();
    void enableGameGridAndBottomButtons();
    // The three gates: board input, premium taps, settings.
    void closeGates();
    void openGates();
    void retryLevel();
    // After a won level 1: level 2 in this scene. False (nothing changed)
    // when level 2 cannot be loaded or built.
    bool continueToLevelTwo();
    // Level simulation only: the next play of the level this scene played,
    // built as a fresh scene would build it, in this scene; its bottom bar,
    // the same for the same level and counts, stays. The scene has left the
    // stage: the caller runs its entering frame and enters it again. False
    // when the bar would differ (nothing changed) or the level cannot be
    // loaded (the scene then holds no play): the caller builds a fresh scene.
    bool replayLevel(int level);

    void showDynamicTuningProb(std::vector<int> values);
    void showLevelTryCounts(int a, int b, int c);
    void sendGiftButtonPressed(engine::Ref*) {}
    void buttonPressed(engine::Ref* sender);

    // ---- bottom bar, premium slots, purchases (SceneGameBottomBar.cpp) ----
    void createBottomControlBar();
    // Unlocked from the slot's level on, when the catalogue knows its item.
    bool isPremiumSlotUnlocked(int slot, int level) const;
    void onPowerupsTap(engine::Ref* sender, int slot, int itemId);
    void setPremPowerUpSelected(int slot, bool selected) override;
    void setInPremPowerupMode(bool on) override;
    int getCurrPremPowerup() override { return currentPremiumSlot; }
    void setCurrPremPowerup(int slot) override { currentPremiumSlot = slot; }
    void changeDarkOverlayVisibility(bool visible) override;
    void disableAllPremiumPowerupAnimation() override;
    void disablePremiumPowerupAnimation(int index);
    void updatePremPowerUpIcon(int slot) override;
    void updatePremiumPowerCount();
    bool isPremiumTutorialOn() override { return premiumTutorialActive; }
    void setPremiumTutorialOn(bool on) override { premiumTutorialActive = on; }
    void raisePathPanel() override;
    void setLowZOrder() override;
    void highlightPremiumSlot(int slot) override;
    void releasePremiumSlot(int slot) override;
    void setPremiumSlotEnabled(int slot, bool on) override;
    void setPremiumTapsEnabled(bool on) override { premiumTapsEnabled = on; }

    void purchaseMoveOverlay();
    void purchaseLifeOverlay();
    void purchaseCoinOverlay();
    void openPurchasePowerupLayer(Item* item);
    void showLayerOutOfLives();
    void showLevelLoseTip();
    void showRewardedAdsIntro();
    void showFinalRewardedAdsScreen(int coins) override;
    void purchaseMoveSuccess();
    void showPurchaseConfirmation(int status, engine::Layer* opener);
    void onCoinPurchaseResult(int status);
    void handlePurchaseStatusContinue(int status);
    void rewardPlayer(const std::string& placement) override;
    void showLNMovesRewardLayer();
    void collectLNRewardMoves(engine::Ref* sender, engine::Layer* layer);

    // ---- level over (SceneGameLevelOver.cpp) ----
    void LevelOver(bool won) override;
    void displayResultOverlay(engine::Node* target);
    void displayFireworks(engine::Node* target);
    void displayResultScreen(engine::Node* target);
    void ChangeResultWidget(const WidgetFactory& factory);
    // A level board's answer: to the win screen after a won level, else to
    // the open level intro, else to the lose screen; nothing while none of
    // them is on the scene.
    void showLevelLeaderboardData(const std::string& body, const std::string& customData) override;
    void removeResultOverlay();
    void removeOutroOverlay();
    // Shows the HUD, the bar, the slots, the panel and the board, opens the
    // gates and lets play go on after a lost level (bought moves, the outro).
    void resumeLostLevel();

    // ---- host faces ----
    GameState* getGameState() override { return gameState; }
    Objective* getObjective() override { return objective.get(); }
    ObjectiveBoard* getObjectiveBoard() override;
    engine::Layer* getObjectivePanel() override { return objectivePanel; }
    float getFallSpeed() const override { return fallSpeed; }
    void setSettingsEnabled(bool on) override { settingsEnabled = on; }
    bool isLevelOver() const override { return levelOver; }
    int getItemsToAdd() override;
    void markAddedItem(int kind) override;
    bool hasItemReachedDestination(int cell) override;
    int getPendingReturnCode() const override { return pendingReturnCode; }
    void setPendingReturnCode(int code) override { pendingReturnCode = code; }
    int getPurchaseResultState() const override { return purchaseResultCode; }

    // ---- members (public: the store pop-ups, tests and the host tool read
    //      and set them, as the neighbouring screens do) ----
    LayerGameGrid* board = nullptr;
    std::vector<engine::ui::Button*> premiumButtons;
    engine::Node* bottomBar = nullptr;
    engine::Layer* resultOverlay = nullptr;
    engine::Sprite* darkOverlay = nullptr;
    engine::Node* container = nullptr;
    std::array<engine::Node*, kPremiumSlots> premiumCountLabels{};
    std::array<engine::ui::Button*, kPremiumSlots> premiumCountBadges{};
    std::array<engine::ui::Button*, kPremiumSlots> premiumPlusButtons{};
    std::array<bool, kPremiumSlots> premiumSelected{};
    Player* player = nullptr;
    std::array<int, kPremiumSlots> lastPremiumCounts{};
    engine::ParticleBatchNode* effectsBatch = nullptr;
    bool premiumMode = false;
    int currentPremiumSlot = -1;
    bool quitDialogOpen = false;
    engine::Layer* quitDialog = nullptr;
    std::vector<engine::Sprite*> glowSprites;
    std::vector<engine::ParticleSystem*> selectParticles;
    std::vector<engine::Sprite*> iconSprites;
    std::array<engine::ui::Button*, kPremiumSlots> premiumSlotButtons{};
    bool premiumTutorialActive = false;
    bool premiumTapsEnabled = true;
    bool settingsEnabled = true;
    bool extraMovesRewardPending = false;
    engine::Vec2 shakeOrigin;
    std::array<int, kPremiumSlots> premiumItemIds{6, 3, 5, 7};
    engine::Sprite* fadeOverlay = nullptr;
    bool levelOver = false;
    bool levelWon = false;
    GameState* gameState = nullptr;
    WidgetFactory hudFactory;
    WidgetFactory loseFactory;
    WidgetFactory winFactory;
    engine::Layer* resultScreen = nullptr;
    engine::Layer* lastWidget = nullptr;
    engine::Layer* hud = nullptr;
    engine::Layer* objectivePanel = nullptr;
    std::unique_ptr<Objective> objective;
    int pendingReturnCode = kReturnNothing;
    int purchaseResultCode = kPurchaseResultNone;
    engine::Layer* coinStore = nullptr;
    engine::Layer* buyMovesPopup = nullptr;
    engine::Layer* buyLivesPopup = nullptr;
    engine::Layer* loseTipPopup = nullptr;
    bool timerPaused = false;
    float fallSpeed = 700.f;
    int level = 1;
    bool extraMovesRewardCollected = false;
    // Called by init with the new board before it is built (the level
    // simulator hands it the previous board's pictures).
    std::function<void(LayerGameGrid*)> onBoardCreated;

private:
    // What onEnter does for a level once the scene runs (again after the
    // level 1 to 2 continuation).
    void startLevelInScene();
    // init's steps from the container to the objective panel.
    void buildLevelContent(bool withBottomBar);
    // What a fresh scene holds before init, but the bottom bar.
    void resetForReplay();
    void addBackground();
    void runEntrySequence();
    void registerListeners();
    void showBoardAndPanel(bool shown);
    engine::Layer* buildQuitDialog();
    engine::Node* addRocket(int index);

    ObjectiveSwirletFill* fill = nullptr;
    // The level's life and intro power-ups were taken (with its first points).
    bool levelCostTaken = false;
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerCustom* coinResultListener = nullptr;
    engine::EventListenerCustom* statusContinueListener = nullptr;
};
