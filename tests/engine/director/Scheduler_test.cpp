/*
 * Checks when scheduled callbacks run, how often and in what order, by stepping frames of 1/60 s.
 * Node timers, per-frame updates and work posted from other threads all come due inside frame(). A
 * timer's first tick starts its clock without calling back, so the expected frame numbers count
 * from there. Tests that use stack objects as targets take them off the scheduler themselves
 * before those objects go out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/EngineThread.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class SchedulerTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // This frame makes the scene the running one; without it, timers that a test adds to the
        // scene would stand still.
        frame();
    }
    Scene* scene = nullptr;
};

TEST_F(SchedulerTest, IntervalRepeatAndDelay) {
    std::vector<int> firedAtFrame;
    int frames = 0;
    // Delay 0.25 s, then every 0.1 s; repeat 2 means three calls in all.
    scene->schedule([&](float) { firedAtFrame.push_back(frames); }, 0.1f, 2, 0.25f, "t");
    // The count goes up after frame() returns, so a callback records the zero-based index of the
    // frame under way. Index 0 starts the clock, and index 15 is 15 / 60 = 0.25 s later.
    for (; frames < 120; ++frames) frame();
    ASSERT_EQ(firedAtFrame.size(), 3u);
    // The first tick only starts the clock: 0.25 s after it is frame 16.
    EXPECT_EQ(firedAtFrame[0], 15);
    // 0.1 s is 6 frames, which gives 21 and then 27. After the third call the timer is gone
    // without an unschedule.
    EXPECT_EQ(firedAtFrame[1], 21);
    EXPECT_EQ(firedAtFrame[2], 27);
    EXPECT_FALSE(scene->isScheduled("t"));
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    int calls = 0;
    float seen = 0.f;
    scene->scheduleOnce([&](float dt) {
        ++calls;
        seen = dt;
    }, 0.5f, "once");
    advance(0.45);
    EXPECT_EQ(calls, 0);
    // The 27 frames so far, the first of which started the clock, make 26 / 60 = 0.433 s; six more
    // make 0.533 s and pass the delay.
    advance(0.1);
    EXPECT_EQ(calls, 1);
    // The callback is given the delay it waited for, not the 1/60 s step of the frame.
    EXPECT_FLOAT_EQ(seen, 0.5f);
    advance(2.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfAndOthersKeepRunning) {
    int self = 0, other = 0;
    scene->schedule([&](float) {
        if (++self == 2) scene->unschedule("self");
    }, "self");
    scene->schedule([&](float) { ++other; }, "other");
    advance(0.5);
    EXPECT_EQ(self, 2);
    EXPECT_EQ(other, 29);  // every frame but the first
    EXPECT_TRUE(scene->isScheduled("other"));
    EXPECT_FALSE(scene->isScheduled("self"));
}

TEST_F(SchedulerTest, TimersAndUpdatesOfANodeOffTheSceneDoNotRun) {
    struct Counting : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* n = new Counting();  // kept by the test until added
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    n->scheduleUpdate();
    advance(0.2);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(n->updates, 0);
    // Joining the running scene sets the timer and the update going. The parent keeps its own
    // reference, so the test can give up the one from new.
    scene->addChild(n);
    n->release();
    advance(0.2);
    EXPECT_GT(ticks, 0);
    EXPECT_GT(n->updates, 0);
    int ticksBefore = ticks, updatesBefore = n->updates;
    // Holds the node over the gap between parents: removal drops the scene's reference, which is
    // the last one by now.
    n->retain();
    n->removeFromParent();  // with cleanup: gone for good
    scene->addChild(n);
    n->release();
    advance(0.2);
    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_EQ(n->updates, updatesBefore);
    EXPECT_FALSE(n->isScheduled("tick"));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimersOnAnyRef) {
    std::vector<std::string> order;
    struct Plain : Ref {};
    Plain plain;
    Scheduler* s = Director::getInstance()->getScheduler();
    s->scheduleUpdate(&plain, 5, false, [&](float) { order.push_back("p5"); });
    // Each update needs a target of its own. The addresses just inside plain serve as two more
    // keys, with no object behind them.
    s->scheduleUpdate(reinterpret_cast<char*>(&plain) + 1, -3, false, [&](float) { order.push_back("m3"); });
    s->scheduleUpdate(reinterpret_cast<char*>(&plain) + 2, 0, false, [&](float) { order.push_back("z0"); });
    s->schedule([&](float) { order.push_back("timer"); }, &plain, 0.f, false, "t");
    frame();  // timers start their clock
    order.clear();
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"m3", "z0", "p5", "timer"}));
    // Clears the p5 update and the timer, but not the two offset keys, which are separate targets
    // and need their own calls.
    s->unscheduleAllForTarget(&plain);
    s->unscheduleUpdate(reinterpret_cast<char*>(&plain) + 1);
    s->unscheduleUpdate(reinterpret_cast<char*>(&plain) + 2);
    order.clear();
    frame();
    EXPECT_TRUE(order.empty());
}

TEST_F(SchedulerTest, AnObjectTakingTheAddressOfOneUnscheduledMidFrameStartsAfresh) {
    // A node freed inside a timer of the frame, and a new one built at its
    // address in the same frame: the new one must not inherit the old one's
    // paused entry or its update callback.
    struct Plain : Ref {};
    Plain slot;
    Plain driver;
    Scheduler* s = Director::getInstance()->getScheduler();
    int oldTicks = 0, oldUpdates = 0, newTicks = 0, newUpdates = 0;
    s->schedule([&](float) { ++oldTicks; }, &slot, 0.f, false, "old");
    s->scheduleUpdate(&slot, 0, false, [&](float) { ++oldUpdates; });
    frame();
    s->pauseTarget(&slot);  // as the leaving node does
    // The swap hangs on driver because slot is paused and a timer on it would not fire. Repeat 0
    // makes it run once.
    s->schedule(
        [&](float) {
            s->unscheduleAllForTarget(&slot);
            s->schedule([&](float) { ++newTicks; }, &slot, 0.f, false, "new");
            s->scheduleUpdate(&slot, 0, false, [&](float) { ++newUpdates; });
        },
        &driver, 0.f, 0, 0.f, false, "swap");
    frame();  // the driver's clock starts
    frame();  // the swap
    // Taken after the swap frame, so the three frames that follow show whether anything old still
    // runs.
    const int oldTicksAtSwap = oldTicks, oldUpdatesAtSwap = oldUpdates;
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_GT(newTicks, 0) << "the new timer runs";
    EXPECT_GT(newUpdates, 0) << "the new update runs";
    EXPECT_EQ(oldTicks, oldTicksAtSwap);
    EXPECT_EQ(oldUpdates, oldUpdatesAtSwap);
    EXPECT_FALSE(s->isScheduled("old", &slot));
    EXPECT_TRUE(s->isScheduled("new", &slot));
    EXPECT_FALSE(s->isTargetPaused(&slot));
    s->unscheduleAllForTarget(&slot);
    s->unscheduleAllForTarget(&driver);
    EXPECT_EQ(s->getUpdateCount(), 0u);
}

TEST_F(SchedulerTest, EngineThreadQueueFedFromAnotherThreadRunsOnTheFrameInOrder) {
    std::vector<int> ran;
    std::vector<bool> onEngineThread;
    std::thread worker([&]() {
        for (int i = 0; i < 100; ++i) {
            EngineThread::post([&ran, &onEngineThread, i]() {
                ran.push_back(i);
                onEngineThread.push_back(EngineThread::isCurrent());
            });
        }
    });
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the next frame";
    frame();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
    for (bool b : onEngineThread) EXPECT_TRUE(b);

    // Work posted by queued work waits for the frame after.
    bool second = false;
    // The inner post arrives while the queue is being run. If it ran at once, work that posts
    // itself again could keep a frame from ending.
    EngineThread::post([&second]() { EngineThread::post([&second]() { second = true; }); });
    frame();
    EXPECT_FALSE(second);
    frame();
    EXPECT_TRUE(second);
}

TEST_F(SchedulerTest, SceneChangePostedFromAnotherThreadHappensOnTheFrame) {
    Scene* next = Scene::create();
    // The worker only passes the pointer on. The reference is taken here before it starts and
    // given back by the posted work after replaceScene, so the scene stays alive while the post
    // waits.
    next->retain();
    std::thread worker([next]() {
        EngineThread::post([next]() {
            Director::getInstance()->replaceScene(next);
            next->release();
        });
    });
    worker.join();
    frame();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
}

TEST_F(SchedulerTest, ATimerScheduledAfterOthersFinishedStartsFresh) {
    // Finished timers' storage is reused: nothing of the old timer may show.
    int once = 0;
    std::string longKey(40, 'k');
    scene->scheduleOnce([&](float) { ++once; }, 0.f, longKey);
    scene->schedule([&](float) {}, 0.05f, 1, 0.f, "twice");
    // The timer "twice" needs 0.05 s, or 3 frames, between calls, so both timers are finished well
    // inside 30 frames.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(scene->isScheduled(longKey));
    EXPECT_FALSE(scene->isScheduled("twice"));

    std::vector<int> firedAtFrame;
    int frames = 0;
    scene->schedule([&](float) { firedAtFrame.push_back(frames); }, 0.1f, 1, 0.f, std::string("fresh"));
    EXPECT_TRUE(scene->isScheduled("fresh"));
    EXPECT_FALSE(scene->isScheduled(longKey));
    for (; frames < 60; ++frames) frame();
    // First tick starts the clock; then 0.1 s apart, twice in all.
    EXPECT_EQ(firedAtFrame, (std::vector<int>{6, 12}));
    EXPECT_EQ(Director::getInstance()->getScheduler()->getTimerCount(), 0u);
}

}  // namespace
