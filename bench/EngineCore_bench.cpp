// Engine bookkeeping under the level simulator's load: many small boards of
// nodes, each tile running a short action sequence, built, run and torn down.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// One timed iteration covers resetting the director, building the boards, running them and tearing
// them down. Time advances by fixed steps on the virtual clock.
void BoardsWithActions(benchmark::State& state) {
    const int boards = static_cast<int>(state.range(0));
    Clock::useVirtual();
    for (auto _ : state) {
        Director::reset();
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->mainLoop(1.0 / 60);
        int calls = 0;
        for (int b = 0; b < boards; ++b) {
            Node* board = Node::create();
            scene->addChild(board);
            for (int i = 0; i < 81; ++i) {
                Node* tile = Node::create();
                board->addChild(tile, i);
                // The delay grows from 0 to 0.08 s across nine columns, so the slowest sequence
                // ends at about 0.18 s, within the 20 frames (0.33 s) run below. The closing
                // nullptr ends the variadic list.
                tile->runAction(Sequence::create(DelayTime::create(0.01f * float(i % 9)),
                                                 MoveBy::create(0.1f, Vec2(0, -100)),
                                                 CallFunc::create([&calls]() { ++calls; }), nullptr));
                tile->schedule([](float) {}, 0.2f, "idle");
            }
        }
        for (int f = 0; f < 20; ++f) Director::getInstance()->mainLoop(1.0 / 60);
        // The callbacks hold a reference to calls, so the tiles are removed while that variable is
        // still in scope.
        scene->removeAllChildren();
        Director::getInstance()->mainLoop(1.0 / 60);
        benchmark::DoNotOptimize(calls);
    }
    // Items are tiles: 10 boards count as 810 per iteration.
    state.SetItemsProcessed(state.iterations() * boards * 81);
    Director::reset();
}
BENCHMARK(BoardsWithActions)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
