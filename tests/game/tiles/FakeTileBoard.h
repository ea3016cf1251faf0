/*
 * Gives tile tests a small board that answers a tile's questions from plain containers and writes
 * down what the tile reports back. A tile made by addTile learns of this board through initTile,
 * goes into the container node and is entered in cells, so later lookups by cell find it.
 * Callbacks from tiles append to the record vectors in call order, and a test reads or clears
 * those. Answers such as fallSpeed and itemDestination are public fields that a test sets before
 * it starts a move.
 */
#pragma once

#include <map>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "game/tiles/TileBase.h"
#include "game/tiles/TileBoard.h"

namespace velmora_test {

// A board for tile tests: cells laid out 100 points apart, row 0 at the top,
// and a record of every call a tile makes.
class FakeTileBoard : public engine::Layer, public TileBoard {
public:
    // The board is autoreleased, so the caller must add it to a scene to keep it past the next
    // pool clear.
    static FakeTileBoard* create(int width, int height) {
        auto* b = new FakeTileBoard(width, height);
        b->init();
        b->autorelease();
        b->container = engine::Node::create();
        b->addChild(b->container);
        return b;
    }

    struct Report {
        TileBase* tile;
        int cell;
        bool flag;
    };

    int getGridWidth() const override { return width; }
    int getGridHeight() const override { return height; }
    // On a board 5 wide, cell 11 is column 1 of row 2, which gives (100, 800). Rows further down
    // have a smaller y.
    engine::Vec2 getCellPosition(int cell) const override {
        return engine::Vec2(100.f * (cell % width), 1000.f - 100.f * (cell / width));
    }
    engine::Node* getTileContainer() override { return container; }
    TileBase* GetTileFromGridAddress(int cell) override {
        return cell >= 0 && cell < int(cells.size()) ? cells[cell] : nullptr;
    }
    void setCellTile(int cell, TileBase* tile) override {
        if (cell >= 0 && cell < int(cells.size())) cells[cell] = tile;
    }
    TileBase* getFrostTile(int cell) override { return frost.count(cell) ? frost[cell] : nullptr; }
    // Null erases the entry instead of storing it, so the map holds no null left by this call.
    void setFrostTile(int cell, TileBase* f) override {
        if (f) frost[cell] = f; else frost.erase(cell);
    }
    // Selections reuse Report: the cell is fixed at -1 and flag carries swipe.
    void OnTileWasSelected(TileBase* tile, bool swipe) override { selections.push_back({tile, -1, swipe}); }
    void OnSwapDisplayFinished(TileBase* tile) override { swapsFinished.push_back(tile); }
    void OnTileFinishedFalling(TileBase* tile, int cell, bool flag) override {
        reports.push_back({tile, cell, flag});
    }
    void toggleGamePlay(bool start) override { toggles.push_back(start); }
    void showScorePopup(engine::Vec2, int points) override { popups.push_back(points); }
    std::vector<TileBase*> updateObjective(std::vector<TileBase*> tiles) override {
        objectiveUpdates.push_back(tiles);
        return {};
    }
    // The column tests stop a row from wrapping: on a 5-wide board cell 5 has no left neighbour,
    // although cell 4 exists. Empty cells come back as null entries, so the caller has to check
    // each one.
    std::vector<TileBase*> FindImmediateNeighbours(TileBase* tile) override {
        std::vector<TileBase*> out;
        int c = tile->cell;
        int col = c % width;
        if (c - width >= 0) out.push_back(cells[c - width]);
        if (c + width < int(cells.size())) out.push_back(cells[c + width]);
        if (col > 0) out.push_back(cells[c - 1]);
        if (col < width - 1) out.push_back(cells[c + 1]);
        return out;
    }
    void addCreatedPowerupCount(int type) override { createdPowerups.push_back(type); }
    // The new overlay takes over the map entry, but an earlier overlay of the cell is not taken
    // out of the container here. Every call is also recorded, including those a test makes for its
    // own setup.
    void AddFrosting(int cell, int level) override {
        TileBase* f = TileBase::create();
        f->initTile(this);
        f->frostLevel = level;
        f->colour = -1;
        f->SetGridAddress(cell);
        f->addChild(engine::Node::create());  // stands for the overlay picture
        f->addToBoardContainer(container, 0, 0);
        frost[cell] = f;
        frostAdded.push_back({cell, level});
    }
    void addSceneScore(int points) override { scores.push_back(points); }
    float getSceneFallSpeed() const override { return fallSpeed; }
    bool hasItemReachedDestination(int cell) override { return itemDestination == cell; }

    // A tile of a kind on a cell, in the container, like the board makes them.
    TileBase* addTile(int cell, int kind, int colour = 0) {
        TileBase* t = TileBase::create();
        t->initTile(this);
        t->kind = kind;
        t->colour = colour;
        t->SetGridAddress(cell);
        t->setPosition(getCellPosition(cell));
        t->addToBoardContainer(container, 0, t->runningId);
        cells[cell] = t;
        return t;
    }

    int width, height;
    engine::Node* container = nullptr;
    // Plain pointers that own nothing; addTile puts its tiles in the container, which keeps them
    // alive.
    std::vector<TileBase*> cells;
    std::map<int, TileBase*> frost;
    float fallSpeed = 700.f;
    int itemDestination = -1;

    std::vector<Report> reports;
    std::vector<Report> selections;
    std::vector<TileBase*> swapsFinished;
    std::vector<bool> toggles;
    std::vector<int> popups;
    std::vector<int> scores;
    std::vector<std::vector<TileBase*>> objectiveUpdates;
    std::vector<int> createdPowerups;
    std::vector<std::pair<int, int>> frostAdded;

protected:
    FakeTileBoard(int w, int h) : width(w), height(h), cells(w * h, nullptr) {}
};

}  // namespace velmora_test
