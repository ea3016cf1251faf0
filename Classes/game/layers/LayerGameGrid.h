#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/AffineTransform.h"
#include "engine/scene/Layer.h"
#include "game/layers/ColourBits.h"
#include "game/objectives/ObjectiveBoard.h"
#include "game/tiles/FallPattern.h"
#include "game/layers/BoardDecorationStock.h"
#include "game/layers/MoveMetaInfo.h"
#include "game/model/FtueStep.h"
#include "game/tiles/TileBoard.h"
#include "game/tiles/TileInventory.h"
#include "game/tiles/TileLibrary.h"
#include "game/tiles/TileSupply.h"
#include "game/tiles/TileSupplyHost.h"
#include "game/utils/Semaphore.h"

class Level;
class LayerGameGridPremiumHost;
class LayerGameGridScene;
class LayerGameGridTurnHost;
class TileBase;
class TileHazard;

namespace engine {
class EventListenerTouchOneByOne;
class ParticleSystem;
class Sprite;
}  // namespace engine

// The cells a tile on a cell may fall to: below, below-left, below-right;
// each a cell address, or -1 off the board or onto an empty cell. All -1 for
// an empty cell itself. Kept per cell in CoreLibrary::ChildTiles.
struct ChildPointers {
    int8_t below = 0;
    int8_t belowLeft = 0;
    int8_t belowRight = 0;
};

// One legal move: a swap of two tiles, or a tap on a power-up (toCell -1).
struct Move {
    int32_t fromCell = -1;
    int32_t fromType = -1;
    int32_t toCell = -1;
    int32_t toType = 0;
};

struct EMatch3MoveType {
    enum Type : int { Made = 0, Refused = 1 };
};

// The board of one level: an engine layer the game scene creates once per
// level and asks to build itself from the current level (InitGrid2).
//
// Cells are addressed column + row x width, row 0 at the top; every per-cell
// list below is indexed that way. `cells` is the truth: whoever moves a tile
// rewrites `cells` and the tile's cell address together. The census
// (`inventory`) is rebuilt on demand, never kept up to date.
//
// The board builds without a running game scene (tests, the level simulator):
// it then has no host scene, points go nowhere and nothing animates unless
// the board is in a running scene.
class LayerGameGrid : public engine::Layer,
                      public TileBoard,
                      public TileSupplyHost,
                      public ObjectiveBoard {
public:
    static constexpr int kMaxCells = 128;  // ChildTiles keeps addresses in signed bytes
    static constexpr int kMaxColumns = 9;

    static LayerGameGrid* create();
    ~LayerGameGrid() override;

    // Builds the board of the current level and starts play.
    void InitGrid2();
    // Sizes and clears the per-cell lists and sets the per-level state.
    void initGridData();

    // The game scene to report to; InitGrid2 takes the running scene when it
    // is one. Tools and tests may set it beforehand.
    void setScene(LayerGameGridScene* host) {
        scene = host;
        sceneHostsKnown_ = false;
    }
    LayerGameGridScene* getCurrentScene() const { return scene; }
    // The scene's turn and premium-bar faces (null when it has none), looked
    // up once per scene instead of by a run-time cast on every call.
    LayerGameGridTurnHost* getTurnHost();
    LayerGameGridPremiumHost* getPremiumHost();

    // ---- engine hooks ----
    void onEnter() override;
    void onExit() override;
    void update(float) override {}
    virtual void OnMoveMade(EMatch3MoveType::Type) {}

    // ---- cells ----
    TileBase* GetTileFromGridAddress(int address) override;
    bool GetGridAddressWithOffset(int address, int dColumn, int dRow, int& out) const;
    engine::Vec2 GetLocationFromGridAddress(int address);
    // The same, with the board's world-to-node transform given (the set-up
    // reads it once for every cell).
    engine::Vec2 gridLocation(int address, const engine::AffineTransform& worldToBoard);
    engine::Vec2 GetLocationFromGridAddressWithOffset(int address, int dx, int dy) const;
    engine::Vec2 getCenterPosition(int address, bool row) const;
    bool AreAddressesNeighbors(int a, int b) const;
    void AddHalo(TileBase*) {}
    void printGrid() {}
    int cellCount() const { return width * height; }

    // ---- tile creation ----
    TileBase* CreateTile2(int address, int kind);
    TileBase* CreateTile(engine::Vec2 position, int address, int colour);
    void CreatePowerup(int address, int code);
    void AddColorToTile(TileBase* tile, int colourId);
    void AddFrosting(int address, int level) override;
    void AddBorder(int address);
    void AddSprite(const std::string& frameName, int address);

    // ---- tables and census ----
    void InitChildPointers();
    void UpdateChildPointers(TileBase* tile);
    void updateInventory(std::map<int, int> excluded = {});
    std::vector<TileBase*> getPrioritizedRandomTiles(unsigned n, std::map<int, int> excluded = {});
    // Draws one of the candidate cells (lrand48() mod size); with remove,
    // every occurrence of it leaves the list. -1, logged, for an empty list.
    int getRandomTile(std::vector<int>& candidates, bool remove);

    // ---- tile supply (forwarded to `supply`) ----
    void initFallPatterns() { supply.initFallPatterns(); }
    FallPattern getFallPattern() { return supply.getFallPattern(); }
    void fillColTileSequence(int column, bool withItems) { supply.fillColTileSequence(column, withItems); }
    int SelectTileFromLibrary(int column, int n, bool withItems) {
        return supply.SelectTileFromLibrary(column, n, withItems);
    }
    bool hasTilesinQueue(int column) const { return supply.hasTilesinQueue(column); }
    int getNextTileFromQueue(int column, bool take) { return supply.getNextTileFromQueue(column, take); }
    void checkAndRemoveItems(int code) { supply.checkAndRemoveItems(code); }
    int getButterflyProbability() const { return supply.getButterflyProbability(); }
    int pickButterflyTile() const { return supply.pickButterflyTile(); }
    int getCurrentDifficulty() const;
    std::vector<int> getItemizedCount() const;

    // ---- TileSupplyHost ----
    bool nTilesPresentOfColor(int colour, int n) override;
    int getCurrentItemCount() override;
    int getItemsToAdd() override;
    void markAddedItem(int itemKind) override;
    std::vector<int> getFallTuningRow() override;

    // ---- small services of the turn loop and power-ups, used by the tiles ----
    void showScorePopup(engine::Vec2 position, int points) override;
    std::vector<TileBase*> updateObjective(std::vector<TileBase*> tiles) override;
    std::vector<TileBase*> FindImmediateNeighbours(TileBase* tile) override;
    std::vector<TileBase*> FindSquare(TileBase* tile, int radius);
    void addCreatedPowerupCount(int powerupType) override;
    void addTriggeredPowerupCount(int powerupType);

    // ---- the rest of TileBoard ----
    int getGridWidth() const override { return width; }
    int getGridHeight() const override { return height; }
    engine::Vec2 getCellPosition(int address) const override;
    engine::Node* getTileContainer() override { return container; }
    void setCellTile(int address, TileBase* tile) override;
    TileBase* getFrostTile(int address) override;
    void setFrostTile(int address, TileBase* frost) override;
    void addSceneScore(int points) override;
    float getSceneFallSpeed() const override;
    bool hasItemReachedDestination(int address) override;

    // ---- ObjectiveBoard ----
    const TileInventory& getInventory() const override { return inventory; }

    // ---- operations of the turn loop, input, hints and level end ----
    void OnTileWasSelected(TileBase* tile, bool swipe) override;
    void OnSwapDisplayFinished(TileBase* tile) override;
    void OnTileFinishedFalling(TileBase* tile, int address, bool flag) override;
    void toggleGamePlay(bool start) override;
    bool IsUnwinnable2();
    void reshuffleBoard();

    // -- idle hint (LayerGameGridHint.cpp) --
    // The move to hint; called only while legalMoves is not empty.
    Move getPriorityHint();
    // The 5 s idle-hint timer: once nextHintTime has passed, shows hintMove.
    void HighlightTiles(float dt);
    // nextHintTime = now + seconds.
    void changeHighlightTime(int seconds);
    // Stops the 5 s timer (level end).
    void unscheduleHightlightTiles();

    // -- board tutorial (LayerGameGridFtue.cpp) --
    // Shows the first remaining step of CoreLibrary::ftueSteps.
    void showFtue(bool turnStart);
    // Removes the step on screen and drops it from the list.
    void clearFtue();
    // The player skipped the tutorial: every remaining step goes.
    void skipFtue();
    // The taught premium power-up was tapped: the next step follows.
    void handlePowerupClickedForFtue();
    void setFtueStartTime();
    void setFtueStopTime();

    // -- level end (LayerGameGridLevelEnd.cpp) --
    // Starts or continues the level end: the celebration once, then the
    // leftover moves turned into line power-ups until none is left.
    void levelFinishSequence() override;

    // -- input, matching, turn loop and power-ups --
    // (LayerGameGridInput/Matching/Turn/Powerups/Explosion/Simulation.cpp)
    TileBase* hitTest(engine::Vec2 point);
    bool IsMoveLegal(TileBase* a, TileBase* b, bool markCombo);
    std::vector<TileBase*> CheckMatches();
    // The same, on colour planes read by an earlier call while nothing they
    // hold (tiles' cells, colours, clouds) has changed; read now unless held.
    std::vector<TileBase*> CheckMatches(ColourBits& planes, bool& planesHeld);
    std::vector<TileBase*> FindNeighbors(TileBase* tile, int minLength);
    // FindNeighbors into a list of the caller's (cleared first), so that a
    // reused list spares an allocation per group.
    void findNeighborsInto(TileBase* tile, int minLength, std::vector<TileBase*>& result);
    bool doesTilesMatch(int address, int dColumn, int dRow, int& out);
    // Whether FindNeighbors(tile, -1) would find a group, without building it.
    bool makesMatchAt(TileBase* tile);
    // The same over trialColours, which prepareTrialColours fills from the cells.
    void prepareTrialColours();
    // Fills trialColours and says whether the board surely holds no match
    // (every tile on its own cell, no colour run or block anywhere); false
    // when it cannot tell cheaply.
    bool prepareTrialColoursIfNoMatch();
    // Every tile stands on the cell it names.
    bool tilesInPlace() const;
    bool colourMatchAt(int address) const;
    // The cells' colours as bit planes, for the match finder's and the move
    // search's fast paths; false (and nothing to use) unless the board allows
    // them: the usual thresholds, a board that fits, every tile on its own
    // cell, every colour representable. `freeTiles`, when given, gets the
    // cells whose tile swaps only by its colour (regular, unmatched, free).
    bool readColourBits(ColourBits& bits, ColourBits::Bits* freeTiles = nullptr) const;
    std::vector<TileBase*> matchesOnPlanes(const ColourBits& bits);
    std::vector<TileBase*> matchesByWalk();
    // Off makes the match finder and the move search take their general path
    // (tests compare the two).
    bool colourBitsEnabled = true;
    void SwapTiles(TileBase* a, TileBase* b, bool unused = false);
    bool isSameTile(const TileBase* a, const TileBase* b) const;
    int getPremPowerupPos(int slot, int address) const;
    void setEnableTouchListener(bool enable);
    void setPremPowerupMode(bool on) { premPowerupMode = on; }
    bool isInPremPowerupMode() const { return premPowerupMode; }
    void setPremPowerupId(int id) { premPowerupId = id; }
    void removeSwapSelectionAnimation();
    // A tap while a premium power-up of the bottom bar is armed.
    void applyPremiumPowerup(TileBase* tile);
    void applyPremiumSwap(TileBase* tile);
    void HighlightStop();

    int ExecuteMatch(bool cascade);
    void cascadeDelightPopup(int gain);
    bool hasGridSettled() const { return fallingTiles.empty() && movingTiles.empty(); }
    bool isPowerupsDisabled() const;
    void deleteVictimTiles(float dt);
    void markFallingTiles();
    void initiateFall();
    void FallSequence(float dt);
    void postFallActions(float dt);
    void FillEmptySpaces();
    bool MoveTilesInNewPaths();
    bool GetEmptyTileBelow(TileBase* tile, short& address);
    bool GetDestinationTile(TileBase* tile, short& address);
    // The once-a-turn hazard and belt steps (LayerGameGridHazards.cpp); true
    // when they took the turn over: the step itself resumes the turn loop.
    bool updateHazards();
    // One hazard's action, run by the hazard: pinwheel, ice spawner or cloud.
    void activateHazard(TileHazard* hazard);
    bool moveConveyerBelt();

    TileBase* checkPowerups(std::vector<TileBase*> group, std::vector<TileBase*> sameGroup, TileBase* partner);
    std::vector<TileBase*> GetExplosionList(TileBase* tile, bool unused = false, float unusedDelay = 0.f);
    void AddToExplosionList(TileBase* tile, std::vector<TileBase*>& list);
    std::vector<TileBase*> FindTilesOfType(int colour);
    std::vector<TileBase*> SelectRandomTilesofType(int colour, int n);
    void detonationController(float dt);
    void detonate(std::vector<TileBase*> roots, float base);
    void BuildDetonationList(TileBase* tile, bool unused, float delay);
    static float getDetonationDelay(int type);
    void removeFrostTile(TileBase* tile);
    // The presentation of one power-up going off (LayerGameGridExplosion.cpp).
    void AnimateExplosion(TileBase* tile, std::vector<TileBase*> list, float delay);

    // -- explosion presentation --
    // (LayerGameGridExplosion*.cpp) Serial sweeps of the start cell's row
    // (column 0) or column: every tile but items and clouded ones is
    // soft-deleted at base + a fixed step per cell from the start cell,
    // 1/40 s for the rocket sweep, 1/20 s for the roll sweep.
    void serialRocketExplosion(int start, int column, bool unused, float base);
    void serialBijliExplosion(int start, int column, bool unused, float base);
    // A rocket taking off from the tile, shown after the delay; upright false
    // turns it by -90 degrees. The direction does not change what is shown.
    void chakraMove(TileBase* tile, int direction, float delay, bool upright);
    // -- end explosion presentation --

    // The legal moves of the settled board (reshuffles first when none).
    std::vector<Move> getMovesAvailable();
    // What swapping the two tiles would do (all zero when either is null);
    // the board is left as it was.
    MoveMetaInfo getMovesMetaInfo(TileBase* a, TileBase* b, const MoveMetaScope& scope = MoveMetaScope());
    // What the board holds now that a summary may count (see MoveMetaScope).
    MoveMetaScope getMovesMetaScope() const;
    // The worth of setting off a power-up: hazards and blockers it hits plus
    // the objective's weight of its list; 0 for no power-up.
    int getPowerupWeight(TileBase* tile);
    // Plays one move as the player would (a swap, or a tap for toCell < 0)
    // and settles the turn; false when the board refused it.
    bool playMove(const Move& move, double frameSeconds = 1.0 / 60.0);
    // Advances the engine's virtual clock frame by frame until the turn has
    // been handed back (toggleGamePlay(true)) and the board has settled, or
    // the level is over. The board must be in the running scene. False when
    // the limit passed first.
    bool settleTurn(double frameSeconds = 1.0 / 60.0, double limitSeconds = 600.0);
    // Called 1 s after the end of the level is decided.
    void LevelOver(bool won);

    // True once the turn of the last move is over: handed back and settled,
    // or the level decided.
    bool isTurnSettled();
    void schedulePostFall();
    int refillColumnTop(int column, bool passOccupiedHoles, bool countFree);

    bool turnInProgress = false;  // between toggleGamePlay(false) and (true)
    int32_t powerupSetupsPending = 0;  // new power-ups still waiting for their look
    bool localTrialSwaps = false;      // IsMoveLegal may test a trial swap locally
    std::vector<int32_t> trialColours; // per cell: the colour a match compares, -1 none
    int32_t levelOutcome = 0;     // 0 playing, 1 won, -1 lost
    bool levelOverPending = false;
    int32_t premiumSlot = -1;     // the scene's current premium power-up, -1 none
    // -- end --

    // ---------------------------------------------------------------- members
    // (Read and written directly by the other board code and its tests.)
    TileBase* touchStartTile = nullptr;
    TileBase* pendingPowerupTile = nullptr;
    engine::Node* container = nullptr;
    bool swipeArmed = false;
    bool idleHintShown = false;
    bool hazardHitThisTurn = false;
    bool hazardSpreadThisTurn = false;
    bool firstFtueShow = true;
    bool hasHazards = false;
    bool inputBlocked = false;
    bool premiumSwapPartnerChosen = false;
    std::vector<engine::Vec2> cellPositions;
    std::vector<TileBase*> cells;
    std::vector<engine::Sprite*> beltLeafSprites;
    std::vector<engine::Sprite*> beltPathSprites;
    std::vector<engine::Sprite*> wallSprites;
    std::vector<TileBase*> frostTiles;
    std::vector<int32_t> pathCells;
    std::map<int32_t, int32_t> createdPowerupCounts;
    std::map<int32_t, int32_t> triggeredPowerupCounts;
    TileInventory inventory;
    std::unique_ptr<TileLibrary> library;
    float cellWidth = 0.f;
    float cellHeight = 0.f;
    int32_t minMatch = 3;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> columnSpawnCounts;
    Semaphore semaphore{1};
    std::vector<TileBase*> detonatedTiles;
    bool deletionStarted = false;
    bool cascadePhase = false;
    bool detonationStarted = false;
    TileBase* selectedTile = nullptr;
    TileBase* swapPartnerTile = nullptr;
    TileBase* moveSourceTile = nullptr;
    TileBase* moveTargetTile = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    bool levelFinished = false;
    bool hazardStepDue = false;
    bool conveyorStepDue = false;
    int32_t ftueStartTime = 0;
    int32_t ftueStopTime = 0;
    bool ftueShowing = false;
    bool entered = false;
    LayerGameGridScene* scene = nullptr;
    engine::ParticleSystem* premiumSelectParticle1 = nullptr;
    engine::ParticleSystem* premiumSelectParticle2 = nullptr;
    bool premiumUsed = false;
    bool premPowerupMode = false;
    int32_t premPowerupId = 0;
    bool levelEndStarted = false;
    bool reshuffleInProgress = false;
    int32_t reshufflesThisTurn = 0;
    int32_t ftueStepCount = 0;
    std::recursive_mutex spareLock;
    std::recursive_mutex tileUpdateLock;
    std::array<std::vector<TileBase*>, kMaxColumns> columnFallQueues;
    // The supply's state (fall patterns and weights, butterfly override,
    // colour slots, column queues) lives in `supply`.
    TileSupply supply{this};
    std::array<int32_t, kMaxColumns> columnFallCounts{};
    std::vector<TileBase*> fallingTiles;
    std::vector<TileBase*> movingTiles;
    std::vector<TileBase*> swapFinishedTiles;
    std::vector<TileBase*> premiumSwapTiles;
    std::vector<TileBase*> victimTiles;
    bool comboSwap = false;
    std::vector<engine::Sprite*> cellTouchNodes;
    std::vector<Move> legalMoves;
    Move hintMove;  // the hint on screen; both cells -1 when none
    // Pinwheels of this hazard step whose shuffle is still to come, and
    // whether any of them has moved tiles (their landings resume the turn).
    int32_t pinwheelsPending = 0;
    bool pinwheelMovedTiles = false;
    std::vector<TileBase*> lastTrialMatch;
    // Set in level simulation while a legal swap of two plain tiles plays:
    // its turn starts at once on the board its trial swap saw, so the match
    // finder's first answer is lastTrialMatch (ExecuteMatch takes it).
    bool trialMatchAhead = false;
    std::vector<engine::Node*> ftueNodes;
    // The tap that ends a text step and the skip button's touch, while their
    // step shows.
    engine::EventListenerTouchOneByOne* ftueTapListener = nullptr;
    engine::EventListenerTouchOneByOne* ftueSkipListener = nullptr;
    int32_t nextHintTime = 0;
    int32_t turnStartScore = 0;
    int32_t turnEndScore = 0;
    int32_t cascadeCount = 1;
    bool swapLegal = false;
    // The post-fall timer's callback, made on first use and reused by every
    // landing that asks for the step again.
    engine::SchedulerFunc postFallStep;
    // Cell backgrounds and border pieces kept for the next board of the same
    // layout (the level simulator switches it on; see BoardDecorationStock).
    BoardDecorationStock decoration;

    // Draws after which the first-fill colour rule gives up on a cell and
    // takes the colour making the shortest line.
    static constexpr int kMaxColourDraws = 64;

protected:
    LayerGameGrid();
    bool init() override;

private:
    // The blockers and hazards a swap summary's matched tiles hit, into info
    // (LayerGameGridSimulation.cpp).
    void countBlockersAndHazards(const std::vector<TileBase*>& joined, MoveMetaInfo& info);
    // Set-up steps (LayerGameGridSetup.cpp).
    void setUpCell(int column, int row, std::vector<int>& candidates, const engine::AffineTransform& worldToBoard);
    void addBackgroundCell(int column, int row, int address);
    int chooseFirstColour(int column, int row, int address, bool& supplied);
    bool colourRejected(int column, int row, int colour) const;
    int shortestLineColour(int column, int row, int address) const;
    int lineLengthWith(int column, int row, int colour) const;
    bool colourAt(int column, int row, int colour) const;
    void colourCell(int address, int d, bool supplied, std::vector<int>& candidates, bool blocked);
    void placeItem(int address, int itemKind, bool tellObjective);
    void placeIntroPowerups(std::vector<int>& candidates);
    void placeIntroPowerup(int address, int type);
    void addWalls();
    void addConveyorBelts();
    void drawBelt(int start, int end, bool connected, std::vector<int32_t>& next);
    void addBeltPiece(int cell, int inStep, int outStep, bool first);
    void startTutorial();
    bool layoutPlayable(int column, int row) const;
    // A fixed picture of the cell showing the frame: from the decoration
    // stock when it has the same one, else made; null without such a frame.
    engine::Sprite* decorationSprite(const std::string& frameName, int address);
    Level* currentLevelRecord() const;

    // Idle hint steps (LayerGameGridHint.cpp).
    void showTapHint(TileBase* powerup);
    void showSwapHint(TileBase* from, TileBase* to);
    void showFillColourHint(const Move& move);
    TileBase* hintedPowerup() const;

    // Hazard steps (LayerGameGridHazards.cpp).
    void pinwheelShuffle(TileHazard* hazard);
    void spreadIce();
    void switchCloud(TileHazard* cloud);
    void pinwheelFinished();
    bool moveBelt(const std::vector<int32_t>& next, int start, int end, bool connected);

    // Level-end steps (LayerGameGridLevelEnd.cpp).
    void celebrate();
    void conversionStep();
    void endWonLevel();
    void convertAfterFlight(TileBase* tile, int index, bool last);

    // Tutorial steps (LayerGameGridFtue.cpp).
    void ftueStepShown(const FtueStep& step);
    void addFtueHand(const FtueStep& step, float delay);
    void addFtueSkipButton(float delay);
    void startPremiumFtueStep(const FtueStep& step, float delay);
    void restoreFtueDrawingOrders();
    static bool itemKnown(int itemId);

    // The analytics count of a reshuffle.
    void countReshuffle();

    // Construction helpers (LayerGameGrid.cpp).
    void countLevelTry();
    void findSceneHosts();

    // What getTurnHost / getPremiumHost found, for `sceneHostsOf_`.
    bool sceneHostsKnown_ = false;
    LayerGameGridScene* sceneHostsOf_ = nullptr;
    LayerGameGridTurnHost* turnHost_ = nullptr;
    LayerGameGridPremiumHost* premiumHost_ = nullptr;
};
