#include "engine/standins/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::SkeletonAnimation;
using engine::TrackEntry;

class SkeletonAnimationTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SkeletonAnimation::resetDurations();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
    }
    void TearDown() override {
        SkeletonAnimation::resetDurations();
        EngineTest::TearDown();
    }

    // A skeleton on the stage that records its events as "complete:name".
    SkeletonAnimation* makeSkeleton(const std::string& json = "Animations/none.json") {
        // The default file does not exist, so tests that pass no path play any name with a nominal
        // duration. The 0.5 load scale is what later halves the content size.
        auto* sk = SkeletonAnimation::createWithJsonFile(json, "Animations/none.atlas", 0.5f);
        // All skeletons of a test write into the same events_, without saying which one spoke. A
        // test with two of them has to clear the list in between.
        sk->setCompleteListener([this](TrackEntry* e) { events_.push_back("complete:" + e->animation); });
        sk->setStartListener([this](TrackEntry* e) { events_.push_back("start:" + e->animation); });
        sk->setEndListener([this](TrackEntry* e) { events_.push_back("end:" + e->animation); });
        scene_->addChild(sk);
        return sk;
    }

    std::string writeSkeletonFile(const std::string& text) {
        std::string path = tempDir() + "/skeleton.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed to a skeleton.
        std::ofstream(path) << text;
        return path;
    }

    engine::Scene* scene_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(SkeletonAnimationTest, MissingFilesGiveANodeThatPlaysWithTheDefaultDuration) {
    auto* sk = makeSkeleton();
    EXPECT_FALSE(sk->isLoaded());
    EXPECT_EQ(engine::LogCapture::count("Skeleton: cannot read Animations/none.json"), 1u);
    EXPECT_EQ(sk->getLoadScale(), 0.5f);
    EXPECT_EQ(sk->getAtlasFile(), "Animations/none.atlas");

    sk->setAnimation(0, "animation", false);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "animation");
    // The default duration falls between the two checks: nothing has completed after 0.9 s, and
    // the completion is there after 1.1 s.
    advance(0.9);
    EXPECT_EQ(events_, std::vector<std::string>{"start:animation"});
    advance(0.2);
    EXPECT_EQ(events_, (std::vector<std::string>{"start:animation", "complete:animation"}));
    // A finished one-shot animation stays current and completes only once.
    advance(2.0);
    EXPECT_EQ(events_.size(), 2u);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "animation");
}

// A duration read from the file is the latest key time found in the animation's timelines, whether
// under bones or slots: 0.75 for "Idle" and 1.5 for "Reaction". The size is the file's 200 x 80
// times the load scale, so 100 x 40.
TEST_F(SkeletonAnimationTest, DurationsComeFromOverrideThenFileThenDefault) {
    std::string path = writeSkeletonFile(R"({"skeleton":{"width":200,"height":80},"animations":{
        "Idle":{"bones":{"root":{"rotate":[{"time":0},{"time":0.75,"angle":10}]}}},
        "Reaction":{"slots":{"a":{"color":[{"time":1.5,"color":"ffffffff"}]}}}}})");
    auto* sk = makeSkeleton(path);
    ASSERT_TRUE(sk->isLoaded());
    EXPECT_EQ(sk->getContentSize(), engine::Size(100, 40));  // load scale 0.5
    EXPECT_FLOAT_EQ(sk->getAnimationDuration("Idle"), 0.75f);
    EXPECT_FLOAT_EQ(sk->getAnimationDuration("Reaction"), 1.5f);
    EXPECT_FLOAT_EQ(sk->getAnimationDuration("Unknown"), SkeletonAnimation::kDefaultDuration);
    EXPECT_TRUE(sk->hasAnimation("Idle"));
    EXPECT_FALSE(sk->hasAnimation("Unknown"));

    // An animation the file does not have still plays, with one log line.
    sk->setAnimation(0, "Unknown", false);
    EXPECT_EQ(engine::LogCapture::count("has no animation \"Unknown\""), 1u);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "Unknown");

    // The override wins over the 0.75 in the file, and it reaches a skeleton that was created
    // earlier.
    SkeletonAnimation::setAnimationDuration("Idle", 3.f);
    EXPECT_FLOAT_EQ(sk->getAnimationDuration("Idle"), 3.f);
    // The changed default applies to "Unknown" because neither an override nor the file gives it a
    // duration.
    SkeletonAnimation::setDefaultDuration(2.f);
    EXPECT_FLOAT_EQ(sk->getAnimationDuration("Unknown"), 2.f);
}

TEST_F(SkeletonAnimationTest, MalformedFileIsLoggedAndPlaysAnyName) {
    std::string path = writeSkeletonFile("{ not json");
    auto* sk = makeSkeleton(path);
    EXPECT_FALSE(sk->isLoaded());
    EXPECT_TRUE(engine::LogCapture::contains("Skeleton: malformed skeleton file"));
    // Without loaded data there is no list of names to check against, so every name counts as
    // present. A loaded skeleton answers false for a name its file lacks.
    EXPECT_TRUE(sk->hasAnimation("whatever"));
}

TEST_F(SkeletonAnimationTest, LoopingAnimationCompletesEveryPass) {
    SkeletonAnimation::setAnimationDuration("Idle", 0.5f);
    auto* sk = makeSkeleton();
    sk->setAnimation(1, "Idle", true);
    // 1.6 s over a 0.5 s loop is 3.2 passes, so three completions and a fourth pass under way.
    advance(1.6);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "complete:Idle"), 3);
    EXPECT_EQ(sk->getCurrent(1)->completions, 3);
    // Tracks are independent: playing on track 1 leaves track 0 without a current entry, which
    // reads as null.
    EXPECT_EQ(sk->getCurrent(0), nullptr);
}

TEST_F(SkeletonAnimationTest, QueuedAnimationStartsWhenThePreviousEnds) {
    SkeletonAnimation::setAnimationDuration("animation2", 1.0f);
    SkeletonAnimation::setAnimationDuration("idle", 0.5f);
    auto* sk = makeSkeleton();
    sk->setAnimation(0, "animation2", false);
    sk->addAnimation(0, "idle", false, 0.f);
    EXPECT_EQ(sk->getQueuedAnimationNames(0), std::vector<std::string>{"idle"});
    // A delay of 0 means "after the previous animation", and it is stored already resolved to that
    // animation's 1.0 s duration.
    EXPECT_FLOAT_EQ(sk->getQueue(0)[0]->delay, 1.0f);

    // The switch is due at 1.0 s, between the checks at 0.95 and 1.05. The last step reaches 1.55,
    // past the 1.5 at which "idle" completes.
    advance(0.95);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "animation2");
    advance(0.1);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "idle");
    EXPECT_TRUE(sk->getQueue(0).empty());
    advance(0.5);
    // At the hand-over the old entry completes, then ends, and only then does the new one start.
    EXPECT_EQ(events_, (std::vector<std::string>{"start:animation2", "complete:animation2",
                                                 "end:animation2", "start:idle", "complete:idle"}));
}

TEST_F(SkeletonAnimationTest, PositiveDelayCountsFromThePreviousStart) {
    SkeletonAnimation::setAnimationDuration("walk", 2.0f);
    auto* sk = makeSkeleton();
    sk->setAnimation(0, "walk", true);
    // A positive delay is used as given and cuts the running animation short. "walk" lasts 2.0 s
    // but gives way at 0.5 s, so it never completes a pass.
    sk->addAnimation(0, "run", true, 0.5f);
    advance(0.45);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "walk");
    advance(0.1);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "run");
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "complete:walk"), 0);
}

TEST_F(SkeletonAnimationTest, AddOnEmptyTrackWaitsForItsDelay) {
    auto* sk = makeSkeleton();
    sk->addAnimation(2, "later", false, 0.5f);
    // With nothing playing, the entry becomes current at once, but it is not started and sends no
    // event until its delay has passed. It starts at 0.5 s and completes a default duration later,
    // before the last check at 1.55 s.
    EXPECT_EQ(sk->getCurrentAnimationName(2), "later");
    EXPECT_FALSE(sk->getCurrent(2)->started);
    advance(0.45);
    EXPECT_TRUE(events_.empty());
    advance(0.1);
    EXPECT_EQ(events_, std::vector<std::string>{"start:later"});
    advance(1.0);
    EXPECT_EQ(events_.back(), "complete:later");
}

TEST_F(SkeletonAnimationTest, TimeScalesStretchTheVirtualDuration) {
    auto* sk = makeSkeleton();
    // At half speed the one-second default takes 1.0 / 0.5 = 2.0 s, which lies between the checks
    // at 1.9 and 2.1.
    sk->setTimeScale(0.5f);
    sk->setAnimation(0, "animation", false);
    advance(1.9);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "complete:animation"), 0);
    advance(0.2);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "complete:animation"), 1);

    auto* fast = makeSkeleton();
    // The first skeleton is still on stage and shares this list, so its events are cleared before
    // the second one plays.
    events_.clear();
    // The scale on a single entry works like the one on the skeleton: 1.0 / 4 = 0.25 s, inside the
    // 0.3 s advanced below.
    fast->setAnimation(0, "animation", false)->timeScale = 4.f;
    advance(0.3);
    EXPECT_EQ(events_.back(), "complete:animation");
}

TEST_F(SkeletonAnimationTest, SetAnimationReplacesCurrentAndDropsTheQueue) {
    auto* sk = makeSkeleton();
    sk->setAnimation(0, "a", true);
    sk->addAnimation(0, "b", false);
    sk->addAnimation(0, "c", false);
    EXPECT_EQ(sk->getQueuedAnimationNames(0), (std::vector<std::string>{"b", "c"}));
    events_.clear();
    sk->setAnimation(0, "d", false);
    // These events arrive inside setAnimation(), with no frame in between. "b" and "c" never
    // started, so dropping them sends no end event.
    EXPECT_EQ(events_, (std::vector<std::string>{"end:a", "start:d"}));
    EXPECT_TRUE(sk->getQueue(0).empty());
    EXPECT_EQ(sk->getCurrentAnimationName(0), "d");
}

TEST_F(SkeletonAnimationTest, ListenerMayChainOrRemoveTheSkeleton) {
    auto* sk = makeSkeleton();
    int passes = 0;
    // The callback runs while the skeleton is being updated, and it replaces the very entry that
    // is completing or takes the node off the stage. The update has to survive both. "first"
    // completes at 1.0 s and "second" at 2.0 s, so 2.5 s covers two passes.
    sk->setCompleteListener([&](TrackEntry* e) {
        ++passes;
        if (e->animation == "first") sk->setAnimation(0, "second", false);
        else sk->removeFromParent();
    });
    sk->setAnimation(0, "first", false);
    advance(2.5);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(SkeletonAnimationTest, ZeroDurationLoopNeverHangsAFrame) {
    SkeletonAnimation::setAnimationDuration("blink", 0.f);
    auto* sk = makeSkeleton();
    // A loop of length zero never uses up any of the frame's time, so counting passes by
    // subtracting the duration would never finish.
    sk->setAnimation(0, "blink", true);
    advance(0.1);
    // One pass per frame at most.
    EXPECT_LE(std::count(events_.begin(), events_.end(), "complete:blink"), 7);
    EXPECT_GE(std::count(events_.begin(), events_.end(), "complete:blink"), 5);
}

TEST_F(SkeletonAnimationTest, NothingRunsOffStage) {
    auto* sk = SkeletonAnimation::createWithJsonFile("x.json", "x.atlas");
    int completions = 0;
    sk->setCompleteListener([&](TrackEntry*) { ++completions; });
    sk->setAnimation(0, "animation", false);
    // The node has no parent to own it, so this reference keeps it alive through the frames below;
    // the release at the end gives it back.
    sk->retain();
    advance(2.0);
    EXPECT_EQ(completions, 0);
    sk->release();
}

// Nominal durations are process-wide: a test that sets them must not change
// what the next test in the same process sees.
using SkeletonFixtureTest = velmora_test::EngineTest;

// Uses the plain engine fixture, which makes no resetDurations() call in this test's own code, so
// the reset has to come from the shared set-up or tear-down.
TEST_F(SkeletonFixtureTest, EachTestStartsWithTheDefaultDurations) {
    SkeletonAnimation::setAnimationDuration("walk", 7.f);
    SkeletonAnimation::setDefaultDuration(3.f);
    // Stands for the boundary between two tests. The framework still runs its own TearDown()
    // afterwards, so the pair must leave a fixture that can be torn down again.
    TearDown();
    SetUp();
    auto* sk = SkeletonAnimation::createWithJsonFile("Animations/none.json", "none.atlas");
    EXPECT_EQ(sk->getAnimationDuration("walk"), SkeletonAnimation::kDefaultDuration);
    EXPECT_EQ(SkeletonAnimation::getDefaultDuration(), SkeletonAnimation::kDefaultDuration);
}

}  // namespace
