// What the level simulator pays per board: a catalogue per board (and per
// blocker, hazard and item tile), a tile node per cell, and the supply's
// refills.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "game/core/CoreLibrary.h"
#include "game/tiles/TileBase.h"
#include "game/tiles/TileLibrary.h"
#include "game/tiles/TileSupply.h"
#include "game/tiles/TileSupplyHost.h"

namespace {

// Answers with constants, so the supply's draws are timed without a real board behind them and no
// added item is recorded.
struct QuietHost : TileSupplyHost {
    bool nTilesPresentOfColor(int, int) override { return true; }
    int getCurrentItemCount() override { return 0; }
    int getItemsToAdd() override { return -1; }
    void markAddedItem(int) override {}
    std::vector<int> getFallTuningRow() override { return {10, 30, 40, 20, 0}; }
};

// These flags are static and shared by the whole program, so each benchmark that builds a
// TileLibrary sets them first instead of relying on an earlier one having run.
void enableSixColours() {
    CoreLibrary::Tile1 = CoreLibrary::Tile2 = CoreLibrary::Tile3 = true;
    CoreLibrary::Tile4 = CoreLibrary::Tile5 = CoreLibrary::Tile6 = true;
    CoreLibrary::ObjectiveType = 1;
}

void BM_TileLibraryBuild(benchmark::State& state) {
    enableSixColours();
    // The library is created and destroyed inside the loop, so both costs count.
    for (auto _ : state) {
        TileLibrary lib;
        benchmark::DoNotOptimize(lib.getTileTypes().data());
    }
}
BENCHMARK(BM_TileLibraryBuild);

// A blocker, hazard or item tile keeps its own copy of the board's catalogue.
void BM_TileLibraryCopyForATile(benchmark::State& state) {
    enableSixColours();
    // Built once outside the loop, so the timing covers only the copy and its destruction.
    TileLibrary board;
    board.init();
    for (auto _ : state) {
        TileLibrary copy(board);
        benchmark::DoNotOptimize(copy.getBlockerTypes().data());
    }
}
BENCHMARK(BM_TileLibraryCopyForATile);

void BM_TileNodesForABoard(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<TileBase*> tiles;
        // 81 tiles are the cells of a 9 x 9 board.
        for (int i = 0; i < 81; ++i) {
            TileBase* t = TileBase::create();
            t->initTile(nullptr);
            tiles.push_back(t);
        }
        // The vector holds plain pointers and frees nothing itself. Giving up the creation
        // references and clearing the pool in every iteration keeps tiles from piling up, and
        // makes teardown part of the measured time.
        for (TileBase* t : tiles) t->releaseCreationReference();
        engine::AutoreleasePool::current().clear();
    }
}
BENCHMARK(BM_TileNodesForABoard);

void BM_SupplyDraws(benchmark::State& state) {
    enableSixColours();
    TileLibrary lib;
    // Declared before the supply, which is given its address, so it is destroyed after it.
    QuietHost host;
    TileSupply supply(&host);
    supply.reset(9, lib);
    int column = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(supply.SelectTileFromLibrary(column, 1, false));
        // Cycles through columns 0 to 8 and back to 0, spreading the draws evenly over the nine
        // columns.
        column = (column + 1) % 9;
    }
}
BENCHMARK(BM_SupplyDraws);

}  // namespace

BENCHMARK_MAIN();
