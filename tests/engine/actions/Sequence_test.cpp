/*
 * Checks how composed actions share out time when the director drives them frame by frame. The
 * fixture puts a node into a running scene, note() builds steps that write their name and the
 * current frame number to a log, and step() advances that number together with the clock. Expected
 * frames follow from one rule: an action's first tick counts as zero time, so frame n lies (n - 1)
 * / 60 s into the action. Other tests cover removal, pausing, tags, repeats and clones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class SequenceTest : public velmora_test::EngineTest {
protected:
    // The base SetUp goes first because the scene and director calls need the engine it prepares.
    // The node is added to the running scene, since actions of a node outside it are paused.
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        frame();
        node = Node::create();
        scene->addChild(node);
    }

    CallFunc* note(const std::string& what) {
        // The text is copied into the callback, which runs long after the argument has gone, while
        // the frame number is read at the moment of the call.
        return CallFunc::create([this, what]() { log.push_back(what + "@" + std::to_string(frames)); });
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Raised before the frame runs, so a callback in the first frame logs 1 and not 0.
            ++frames;
            frame();
        }
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<std::string> log;
    int frames = 0;  // frames run since the action started
};

TEST_F(SequenceTest, FirstStepCountsAsNoTimeSoAShortDelayEndsOnTheSecondFrame) {
    struct Case {
        float delay;
        int frame;
    };
    // A zero delay ends in the first step; any real one needs a second frame.
    for (const Case& c : {Case{0.001f, 2}, Case{0.f, 1}, Case{0.02f, 3}}) {
        // Each case starts from an empty log and frame 0. For 0.02 s, frame 2 is only 0.0167 s in
        // and frame 3 is 0.0333 s in, so the call comes on frame 3.
        log.clear();
        frames = 0;
        node->runAction(Sequence::create(DelayTime::create(c.delay), note("call"), nullptr));
        step(3);
        EXPECT_EQ(log, std::vector<std::string>{"call@" + std::to_string(c.frame)}) << "delay " << c.delay;
    }
}

TEST_F(SequenceTest, InstantStepsInARowRunInOneUpdateInOrder) {
    node->runAction(Sequence::create(note("a"), note("b"), Place::create(Vec2(5, 6)), note("c"), nullptr));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@1", "c@1"}));
    // Place leaves no log entry, so its turn shows in the position instead.
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, LeftoverTimeCarriesIntoTheNextSteps) {
    // Three 5 ms steps all end within the second frame (16.7 ms in); the
    // fourth waits a second.
    node->runAction(Sequence::create(DelayTime::create(0.005f), note("a"), DelayTime::create(0.005f), note("b"),
                                     DelayTime::create(0.005f), note("c"), DelayTime::create(1.f), note("d"),
                                     nullptr));
    step();
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a@2", "b@2", "c@2"}));
    // 1.015 s after the first tick: the 62nd frame.
    step(59);
    // After 61 frames, 60/60 = 1.0 s have passed, short of the 1.015 s needed; frame 62 is at
    // 1.0167 s.
    EXPECT_EQ(log.size(), 3u);
    step(1);
    EXPECT_EQ(log.back(), "d@62");
}

TEST_F(SequenceTest, MovementPicksUpTheTimeLeftByTheStepBefore) {
    node->runAction(Sequence::create(MoveBy::create(0.01f, Vec2(100, 0)), MoveBy::create(1.f, Vec2(60, 0)), nullptr));
    step();
    EXPECT_NEAR(node->getPositionX(), 0.f, 0.02f) << "the first step takes no real time";
    step();
    // 1/60 s in: the first move is done and the second is 1/60 - 0.01 s along.
    EXPECT_NEAR(node->getPositionX(), 100.f + 60.f * (1.f / 60.f - 0.01f), 1e-3f);
}

TEST_F(SequenceTest, ANodeRemovedMidSequenceRunsNoFurtherStep) {
    // The scene's reference goes when the node is removed, so the test needs its own to keep
    // reading the node and adding it again. It is released at the end.
    node->retain();
    // Removed by one of its own steps: the steps after it do not run, not even
    // in the same update.
    node->runAction(Sequence::create(note("a"), CallFunc::create([this]() { node->removeFromParent(); }), note("b"),
                                     DelayTime::create(0.1f), note("c"), nullptr));
    step(20);
    EXPECT_EQ(log, std::vector<std::string>{"a@1"});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Removed from outside between steps.
    scene->addChild(node);
    log.clear();
    frames = 0;
    node->runAction(Sequence::create(DelayTime::create(0.04f), note("x"), DelayTime::create(0.04f), note("y"), nullptr));
    // The first delay ends on frame 4, at 0.05 s. The second is due at 0.08 s, which is frame 6,
    // so stopping after 5 frames removes the node just before y would run.
    step(5);
    EXPECT_EQ(log, std::vector<std::string>{"x@4"});
    node->removeFromParent();
    step(30);
    EXPECT_EQ(log, std::vector<std::string>{"x@4"});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

TEST_F(SequenceTest, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    bool after = false;
    node->runAction(Sequence::create(DelayTime::create(0.02f), RemoveSelf::create(),
                                     CallFunc::create([&after]() { after = true; }), nullptr));
    // The 0.02 s delay ends on the third frame, where RemoveSelf takes the node out. From here on
    // the checks ask the scene and the action manager, because the node pointer may no longer be
    // valid.
    step(3);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_FALSE(after);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, ActionsOfANodeOffTheSceneWaitUntilItEnters) {
    Node* loose = Node::create();
    loose->runAction(MoveBy::create(0.1f, Vec2(50, 0)));
    // Far more frames than a 0.1 s move needs, so an unmoved node means paused and not merely
    // slow.
    step(20);
    EXPECT_EQ(loose->getPositionX(), 0.f) << "not in the running scene: paused";
    scene->addChild(loose);
    step(20);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 50.f);

    // Taken out without cleanup: paused, and carries on when put back.
    loose->runAction(MoveBy::create(0.1f, Vec2(50, 0)));
    // Four frames are 0.05 s, about half of the move, which leaves a remainder to be resumed.
    step(4);
    float partway = loose->getPositionX();
    EXPECT_GT(partway, 50.f);
    // Keeps the node alive while it has no parent; given back once the scene holds it again.
    loose->retain();
    loose->removeFromParentAndCleanup(false);
    step(20);
    EXPECT_EQ(loose->getPositionX(), partway);
    scene->addChild(loose);
    loose->release();
    step(20);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 100.f);
}

TEST_F(SequenceTest, SequenceFromListStopsAtTheFirstNull) {
    // The null acts as the end of the list, so b is never part of the sequence. A list that begins
    // with null therefore has no steps and yields no sequence at all.
    Sequence* seq = Sequence::createWithList({note("a"), nullptr, note("b")});
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->getActionCount(), 1u);
    EXPECT_EQ(Sequence::createWithList({nullptr, note("a")}), nullptr);
    node->runAction(seq);
    step();
    EXPECT_EQ(log, std::vector<std::string>{"a@1"});
}

TEST_F(SequenceTest, RepeatRunsItsRoundsAndRepeatForeverCarriesTime) {
    int rounds = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&rounds]() { ++rounds; }),
                                                    nullptr),
                                   3));
    // The 60 frames would be enough for a fourth or later round, so a count of 3 shows that the
    // repeat stopped by itself.
    step(60);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    int ticks = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&ticks]() { ++ticks; }), nullptr)));
    // 65 frames are 64/60 s after the first tick: ten whole rounds, no drift.
    step(65);
    // The tenth round ends at 1.0 s and the eleventh would end at 1.1 s; frame 65 is at 1.067 s.
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    int instant = 0;
    // The endless repeat would otherwise keep running alongside the next case.
    node->stopAllActions();
    node->runAction(Repeat::create(CallFunc::create([&instant]() { ++instant; }), 4));
    // Fewer frames than rounds, so at least one frame has to run several rounds of an instant
    // action.
    step(3);
    EXPECT_EQ(instant, 4);
}

TEST_F(SequenceTest, SpawnRunsTogetherForTheLongestDuration) {
    Spawn* spawn = Spawn::create(MoveBy::create(0.1f, Vec2(10, 0)), ScaleTo::create(0.5f, 2.f), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    node->runAction(spawn);
    // The move finished at 0.1 s and must hold its end position while the longer scaling goes on.
    step(13);  // 0.2 s in
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
    EXPECT_GT(node->getScale(), 1.f);
    EXPECT_LT(node->getScale(), 2.f);
    step(30);
    EXPECT_FLOAT_EQ(node->getScale(), 2.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, TagsFindAndStopActions) {
    Action* a = MoveBy::create(1.f, Vec2(10, 0));
    a->setTag(7);
    node->runAction(a);
    // Carries no tag, so it must survive the stop by tag below.
    node->runAction(RotateBy::create(1.f, 90.f));
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, AnActionStoppingItselfFromItsOwnCallIsSafe) {
    Action* seq = nullptr;
    // Captured by reference because runAction returns the pointer only after the callback has been
    // built; a copy would still be null. The callback first runs in step(), when seq is set.
    seq = node->runAction(Sequence::create(CallFunc::create([this, &seq]() { node->stopAction(seq); }), note("b"),
                                           nullptr));
    step(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, CloneRunsIndependently) {
    auto* move = Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.1f, Vec2(0, 10)), nullptr);
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(move);
    // Cloned after the original has been started, so the copy must not take over its target or its
    // progress.
    other->runAction(move->clone());
    step(30);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(other->getPosition(), Vec2(10, 10));
}

}  // namespace
