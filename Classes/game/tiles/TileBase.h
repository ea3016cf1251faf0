#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "game/tiles/ETouchIndex.h"
#include "game/tiles/TileFlags.h"

class TileBoard;

namespace engine {
class Action;
class Layer;
class ParticleSystem;
class Sprite;
}  // namespace engine

// One piece on a board cell: a picture, a kind, a colour, an optional power-up
// type, and the state the turn loop, falls, explosions and objectives keep on
// it. It owns its own motions (swap, straight, crooked, belt and circular
// moves, refill drop), its soft deletion with effects and points, its turning
// into a power-up, and forwards touches to its board. The tile classes derive
// from it; a plain TileBase is also the frost overlay of a cell and the path
// cell of the path objective.
//
// Kinds: 1 regular, 2 power-up, 3 blocker, 4 hazard, 5 empty-cell marker, 7 item.
// Every pending step of a tile does nothing once `board` is null (the tile
// has left the scene). In level simulation motions jump to their end at once.
class TileBase : public engine::Node {
public:
    static constexpr int kFallActionTag = 1991;

    // Autoreleased and retained once more: the creator owns that extra
    // reference until the tile is in the scene (addToBoardContainer or
    // releaseCreationReference gives it up, once).
    static TileBase* create();
    ~TileBase() override;

    // Ties the tile to its board (the layer must implement TileBoard) and
    // resets its per-board state; takes a new running id.
    virtual bool initTile(engine::Layer* boardLayer);
    // The same for a caller that is the board itself and so already holds
    // both faces of it (no run-time cast per tile).
    bool initTileOn(engine::Layer* boardLayer, TileBoard* tileBoard);

    // Adds the tile to a parent and gives up the creation reference, so the
    // scene graph is the tile's only owner.
    void addToBoardContainer(engine::Node* parent, int localZOrder, int tag);
    // Gives up the creation reference; later calls do nothing.
    void releaseCreationReference();
    // Called by the turn loop when it empties the cell of a tile that has left
    // play: the hidden node leaves the scene graph. It stays alive until the
    // end of the frame, so lists still naming it this frame stay valid.
    // Returns false (and does nothing) for a tile still in play.
    bool removeHiddenNode();

    void onExit() override;

    // Cell address and board size.
    void SetGridAddress(int address) { cell = address; }
    int GetGridAddress() const { return cell; }
    int getGridWidth() const;
    int getGridHeight() const;
    bool isAnimated() const { return animated; }
    void setAnimated(bool) { animated = true; }  // always true, whatever the argument

    // Input.
    void TilePress(ETouchIndex::Type index, bool swipe);
    void TileEnter(ETouchIndex::Type index);

    // Motions.
    void OnSwapMove(TileBase* other, bool legal, bool withEffect);
    void StartTheFall(int order);
    void StartCrookedFall(int order);
    void move();
    void moveCircular(int centre);
    void moveTile(int from, int to, bool clearFrom, bool noAnimation);
    void StartTheFall2(float unused);
    void OnSpriteMoveFinished(engine::Node* node);
    void OnSpriteGrowFinished(engine::Node*) {}
    int getOffsetCircularMotion(int cellAddress, int centre) const;
    static int getTimeOffset(int position);

    // Selection and fall effects: nothing in any tile class.
    virtual void PlaySelectionEffect(bool) {}
    virtual void StartFallingEffect() {}
    virtual void StopFallingEffect() {}

    // Removal.
    virtual bool softDelete(float delay);
    virtual void postSoftDelete();
    virtual bool hardDelete();
    virtual bool isLastHit() { return true; }
    virtual void setNormalGlobalZOrder();
    void deleteNearbyBlockerHazard();
    void makePowerup(bool count);

    // The blocker and hazard kind of the tile classes that have one; -1 here.
    virtual int getBlockerKind() const { return -1; }
    virtual int getHazardKind() const { return -1; }

    // The nine flag bytes of a catalogue type, by position.
    void copyFlags(const TileFlagBytes& bytes);
    bool getFlag(int position) const;
    void setFlag(int position, bool value);

    void lockDeletion() { deletionLock.lock(); }
    void unlockDeletion() { deletionLock.unlock(); }

    TileBoard* getBoard() const { return board; }
    engine::Layer* getBoardLayer() const { return boardLayer; }

    static int counterTileId;

    // State kept on the tile (read and written by the board code).
    int32_t detonationOrder = 0;
    bool selectable = true;
    bool slowMove = false;
    TileBase* detonationParent = nullptr;
    float detonationDelay = 0.f;
    engine::Action* busyAction = nullptr;
    int32_t matchState = 0;
    engine::Sprite* sprite = nullptr;
    engine::ParticleSystem* sparkle = nullptr;
    engine::Sprite* overlaySprite = nullptr;
    int32_t frostLevel = 0;
    int32_t colour = 0;
    int32_t runningId = 0;
    int32_t pendingScore = 0;
    bool markedForDestruction = false;
    bool scoreGiven = false;
    engine::Color4F tint = engine::Color4F::WHITE;
    bool mergingIntoPowerup = false;
    int32_t kind = 0;
    bool deleteNow = false;
    engine::Node* effectNode = nullptr;
    int32_t powerupType = -1;
    int32_t premiumDirection = -1;
    int32_t fallCandidate = 0;
    bool isPowerup = false;
    bool immovable = false;
    bool premiumSwapLocked = false;
    bool flag3 = false, flag4 = false, flag5 = false, flag6 = false, flag7 = false;
    bool hasSparkle = false;
    int32_t fallDistance = 0;
    int32_t fallFrom = 0;
    int32_t fallTo = 0;
    bool clouded = false;
    bool beltConnected = true;
    bool beltShortMove = false;
    std::vector<int32_t> crookedPath;
    TileBoard* board = nullptr;
    engine::Layer* boardLayer = nullptr;
    bool falling = false;
    bool crookedPending = false;
    bool animated = false;
    float fallDuration = 0.f;
    engine::Vec2 fallStartPos;
    engine::Vec2 fallEndPos;
    int32_t cell = 0;
    int32_t fallTargetCell = 0;
    float swapDuration = 0.1f;
    std::recursive_mutex deletionLock;
    // Set by the tile classes whose removal breaks a frost layer.
    bool frostBreaking = false;

protected:
    TileBase();

    engine::Vec2 cellPosition(int address) const;
    float fallSpeed() const;
    void simulationJump();
    // The common end of a fall or move; true when it started a pending
    // crooked fall.
    bool endStep(bool placeAtEnd);
    void itemStep(int address);
    void reportStep(bool flag);
    void runRemovalSequence(float delay);
    void giveRemovalPoints();
    void breakFrost();

private:
    bool holdsCreationReference_ = false;
};
