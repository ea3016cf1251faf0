/*
 * Drives the Director frame by frame and checks when scenes enter, leave and hand over, along with
 * stopping, screen fitting, the release pool and reset. runWithScene and replaceScene only ask for
 * a change; it is made at the frame boundary, so the tests call frame() or advance() before they
 * look for it. JournalScene writes its life-cycle calls into a vector owned by the fixture, which
 * lets a test compare the exact order across two scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

// A scene that writes its life-cycle calls to a shared journal.
class JournalScene : public Scene {
public:
    // The reference from new goes to the pool, so the caller owns nothing. The journal is set
    // before the scene is returned, and so before the Director can call a hook that writes to it.
    static JournalScene* create(const std::string& name, std::vector<std::string>* journal) {
        auto* s = new JournalScene();
        s->init();
        s->setName(name);
        s->journal_ = journal;
        s->autorelease();
        return s;
    }
    // The base class goes first, so the entry is written once Scene has done its own part of
    // entering.
    void onEnter() override {
        Scene::onEnter();
        journal_->push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        journal_->push_back(getName() + ".entered");
    }
    void onExit() override {
        Scene::onExit();
        journal_->push_back(getName() + ".exit");
    }

private:
    // Borrowed from the test: it must outlive the scene, because onExit still writes to it during
    // a reset.
    std::vector<std::string>* journal_ = nullptr;
};

class DirectorTest : public velmora_test::EngineTest {
protected:
    Director* director() { return Director::getInstance(); }
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, TheFirstSceneEntersOnTheNextFrameNotInsideRunWithScene) {
    JournalScene* a = JournalScene::create("a", &journal);
    director()->runWithScene(a);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FALSE(a->isRunning());
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.enter", "a.entered"}));
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
}

TEST_F(DirectorTest, ASceneChangeAskedForInACallbackHappensAtTheFrameBoundary) {
    JournalScene* a = JournalScene::create("a", &journal);
    director()->runWithScene(a);
    frame();
    journal.clear();
    // Made in the frame that uses it: the pool frees what no one kept.
    JournalScene* b = JournalScene::create("b", &journal);
    Scene* seenInside = nullptr;
    bool bRanInside = true;
    int laterSteps = 0;
    // The first CallFunc runs inside frame(), where a must still be the running scene. The second,
    // 0.1 s later, would fire during advance(0.5) if a's actions outlived its replacement.
    a->runAction(Sequence::create(CallFunc::create([&]() {
                                      director()->replaceScene(b);
                                      seenInside = director()->getRunningScene();
                                      bRanInside = b->isRunning();
                                  }),
                                  DelayTime::create(0.1f), CallFunc::create([&]() { ++laterSteps; }), nullptr));
    frame();
    EXPECT_EQ(seenInside, a);
    EXPECT_FALSE(bRanInside);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.exit", "b.enter", "b.entered"}));
    advance(0.5);
    EXPECT_EQ(laterSteps, 0) << "the replaced scene was cleaned up";
}

TEST_F(DirectorTest, FadeThroughBlackHandsOverAtHalfTimeAndEndsAfterItsDuration) {
    JournalScene* a = JournalScene::create("a", &journal);
    const RefPtr<JournalScene> keepA(a);  // read after the fade lets it go
    director()->runWithScene(a);
    frame();
    journal.clear();
    JournalScene* b = JournalScene::create("b", &journal);
    TransitionFade* fade = TransitionFade::create(0.5f, b);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor(), Color3B::BLACK);
    director()->replaceScene(fade);
    frame();  // the fade starts at this frame's end; b enters, hidden
    EXPECT_EQ(director()->getRunningScene(), fade);
    // "b.entered" is held back until the fade is over, so a scene can tell being present from
    // being fully shown.
    EXPECT_EQ(journal, std::vector<std::string>{"b.enter"});
    EXPECT_TRUE(a->isRunning()) << "the old scene keeps running under the cover";
    EXPECT_FALSE(fade->isInSceneShown());
    EXPECT_FALSE(director()->getEventDispatcher()->isInputEnabled()) << "no taps during the fade";

    advance(10 / 60.0);  // 9 frames into the fade: 0.15 s of 0.5
    EXPECT_FALSE(fade->isInSceneShown());
    // The cover darkens over the first half, 0.25 s: 0.15 / 0.25 of 255 is 153, with 2 allowed
    // either way.
    EXPECT_NEAR(fade->getCoverOpacity(), 255 * 0.15 / 0.25, 2);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());

    advance(10 / 60.0);  // 0.317 s: past half time, coming back from black
    EXPECT_TRUE(fade->isInSceneShown());
    // Nineteen frames in, 0.5 - 0.317 = 0.183 s remain, so the cover is at 0.183 / 0.25 of 255,
    // about 187.
    EXPECT_NEAR(fade->getCoverOpacity(), 255 * (0.5 - 19 / 60.0) / 0.25, 2);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(director()->getRunningScene(), fade);

    // Ends 0.5 s after its first frame, give or take a frame of rounding.
    advance(9 / 60.0);
    EXPECT_EQ(director()->getRunningScene(), fade);
    // Frame 28 of the fade is at 0.467 s, still short of 0.5; three more make 31 / 60 = 0.517 s,
    // past the end.
    advance(3 / 60.0);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.enter", "a.exit", "b.entered"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    EXPECT_TRUE(director()->getEventDispatcher()->isInputEnabled());
}

TEST_F(DirectorTest, SceneChangeListenerHearsEachHandOver) {
    std::vector<std::string> changes;
    // The fade is given no name in this test, so it is told apart by its type.
    auto name = [](Scene* s) {
        if (!s) return std::string("none");
        return dynamic_cast<TransitionScene*>(s) ? std::string("fade") : s->getName();
    };
    director()->setSceneChangeListener(
        [&](Scene* from, Scene* to) { changes.push_back(name(from) + ">" + name(to)); });
    Scene* a = Scene::create();
    a->setName("a");
    director()->runWithScene(a);
    frame();
    Scene* b = Scene::create();
    b->setName("b");
    director()->replaceScene(TransitionFade::create(0.1f, b));
    // 0.3 s leaves room for the frame that starts the fade, its 0.1 s and a frame of rounding.
    advance(0.3);
    EXPECT_EQ(changes, (std::vector<std::string>{"none>a", "a>fade", "fade>b"}));
}

TEST_F(DirectorTest, EndIsAFlagAndTotalFramesCount) {
    director()->runWithScene(Scene::create());
    advance(1.0);
    EXPECT_EQ(director()->getTotalFrames(), 60u);
    EXPECT_FALSE(director()->isEnded());
    director()->end();
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrameButTimeGoesOn) {
    Scene* a = Scene::create();
    director()->runWithScene(a);
    frame();
    int steps = 0, posted = 0;
    a->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.f), CallFunc::create([&steps]() { ++steps; }), nullptr)));
    frame();
    director()->stopAnimation();
    int before = steps;
    uint64_t frames = director()->getTotalFrames();
    // Taken while stopped, to show that the clock moves on by the full second although no frame is
    // counted and the posted work stays in the queue.
    int64_t ms = Clock::monotonicMillis();
    EngineThread::post([&posted]() { ++posted; });
    advance(1.0);
    EXPECT_EQ(steps, before);
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(director()->getTotalFrames(), frames);
    EXPECT_NEAR(double(Clock::monotonicMillis() - ms), 1000.0, 1.0);
    director()->startAnimation();
    frame();
    EXPECT_EQ(posted, 1);
    EXPECT_GT(steps, before);
}

TEST_F(DirectorTest, NoBorderFillsTheScreenAndCropsTheOverflow) {
    GLView* view = GLView::create("test");
    view->setFrameSize(1080, 2400);  // taller than 9:16
    view->setDesignResolutionSize(1080, 1920, ResolutionPolicy::NO_BORDER);
    director()->setOpenGLView(view);
    EXPECT_EQ(director()->getWinSize(), Size(1080, 1920));
    // The larger ratio wins: 1080 / 1080 = 1 against 2400 / 1920 = 1.25. At that scale the screen
    // shows 1080 / 1.25 = 864 units of width, so (1080 - 864) / 2 = 108 are cropped on each side.
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.25f);
    EXPECT_TRUE(Vec2(director()->getVisibleSize()).equals(Vec2(864, 1920)));
    EXPECT_TRUE(director()->getVisibleOrigin().equals(Vec2(108, 0)));

    // A new frame size alone must redo the fit. The scale is now 1440 / 1080 = 1.333, the height
    // shown is 1920 / 1.333 = 1440, and 240 units are cropped at top and bottom.
    view->setFrameSize(1440, 1920);  // wider than 9:16
    EXPECT_TRUE(Vec2(director()->getVisibleSize()).equals(Vec2(1080, 1440)));
    EXPECT_TRUE(director()->getVisibleOrigin().equals(Vec2(0, 240)));
}

TEST_F(DirectorTest, ObjectNeverAddedToAParentIsFreedWithTheFrame) {
    struct Tracked : Node {
        explicit Tracked(bool* gone) : gone_(gone) {}
        ~Tracked() override { *gone_ = true; }
        bool* gone_;
    };
    bool freed = false, kept = false;
    auto* loose = new Tracked(&freed);
    loose->autorelease();
    auto* held = new Tracked(&kept);
    held->autorelease();
    // held now counts two references, its own and the pool's. The frame drops the pool's from both
    // objects, which takes loose to 0 and held to 1.
    held->retain();
    EXPECT_TRUE(AutoreleasePool::current().contains(loose));
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    frame();
    EXPECT_TRUE(freed);
    EXPECT_FALSE(kept);
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held->release();
    EXPECT_TRUE(kept);
}

TEST_F(DirectorTest, ResetTearsTheRunningSceneDown) {
    JournalScene* a = JournalScene::create("a", &journal);
    director()->runWithScene(a);
    frame();
    a->schedule([](float) {}, 0.1f, "tick");
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 1u);
    // The scene must get its exit call and lose its timer. It may be gone afterwards, so the
    // checks read the journal and a newly fetched Director, not a.
    Director::reset();
    EXPECT_EQ(journal.back(), "a.exit");
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getScheduler()->getTimerCount(), 0u);
}

}  // namespace
