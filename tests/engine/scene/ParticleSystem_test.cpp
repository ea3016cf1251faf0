/*
 * Checks particle systems loaded from plist files: reading settings, bounding bad input, emitting
 * by hand or on the clock, and ending. Each test writes its own file through writePlist, creates a
 * system from it and then drives it with addParticles, fillAtOnce or advance. The timing tests add
 * the system to the fixture's running scene first, since only there does the clock reach it.
 * Expected counts follow from the total, the life and the emission rate, which starts as total
 * divided by life.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
    }

    // A particle file with the given total, life and duration (and extra keys).
    std::string writePlist(int total, float life, float duration, const std::string& extra = "") {
        // The counter gives each file a new name, so one test can write several without a later
        // one replacing an earlier one.
        std::string path = tempDir() + "/fx" + std::to_string(files_++) + ".plist";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before its path is returned. The nested dictionary checks that the
        // reader gets past values it has no use for, and extra is placed last, still inside the
        // top dictionary.
        std::ofstream(path) << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>maxParticles</key><real>)" << total << R"(</real>
    <key>particleLifespan</key><real>)" << life << R"(</real>
    <key>particleLifespanVariance</key><real>0.1</real>
    <key>duration</key><real>)" << duration << R"(</real>
    <key>startParticleSize</key><real>40</real>
    <key>finishParticleSize</key><real>10</real>
    <key>startColorRed</key><real>1</real>
    <key>startColorGreen</key><real>0.5</real>
    <key>startColorBlue</key><real>0.25</real>
    <key>startColorAlpha</key><real>1</real>
    <key>speed</key><integer>120</integer>
    <key>textureFileName</key><string>spark.png</string>
    <key>someNested</key><dict><key>x</key><array><real>1</real></array></dict>
    <key>blendAdditive</key><true/>
    )" << extra << R"(
</dict>
</plist>)";
        return path;
    }

    engine::Scene* scene_ = nullptr;
    int files_ = 0;
};

TEST_F(ParticleSystemTest, ReadsTheSettingsOfItsFile) {
    auto* ps = ParticleSystem::create(writePlist(20, 0.5f, -1.f));
    ASSERT_TRUE(ps->isLoaded());
    EXPECT_EQ(ps->getTotalParticles(), 20);
    EXPECT_FLOAT_EQ(ps->getLife(), 0.5f);
    EXPECT_FLOAT_EQ(ps->getLifeVar(), 0.1f);
    // The -1 in the file is the value that stands for an endless system, so it must not be taken
    // as a duration that has already run out.
    EXPECT_FLOAT_EQ(ps->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_FLOAT_EQ(ps->getStartSize(), 40.f);
    EXPECT_FLOAT_EQ(ps->getEndSize(), 10.f);
    EXPECT_EQ(ps->getStartColor(), engine::Color4F(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(ps->getSpeed(), 120.f);
    EXPECT_EQ(ps->getTextureFile(), "spark.png");
    // The rate fills the system over one life.
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 40.f);
    EXPECT_TRUE(ps->isActive());
    // Loading makes the system active but emits nothing; particles come only with time or an
    // explicit call.
    EXPECT_EQ(ps->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, BadFilesGiveAnEmptyInactiveSystemAndOneLogLine) {
    struct Case { std::string path; std::string log; };
    std::string junk = tempDir() + "/junk.plist";
    std::ofstream(junk) << "<html>not a plist</html>";
    for (const Case& c : {Case{"particle_systems/missing.plist", "Particles: cannot read"},
                          Case{junk, "Particles: malformed particle file"}}) {
        // Clears the log for each case, so that the count of one below belongs to this path alone.
        engine::LogCapture::clear();
        auto* ps = ParticleSystem::create(c.path);
        // A failed load still returns an object, so callers can set it up and add it to the scene
        // as usual; isLoaded tells the difference.
        ASSERT_NE(ps, nullptr);
        EXPECT_FALSE(ps->isLoaded());
        EXPECT_FALSE(ps->isActive());
        EXPECT_EQ(ps->getTotalParticles(), 0);
        EXPECT_EQ(ps->getFileName(), c.path);
        EXPECT_EQ(engine::LogCapture::count(c.log), 1u) << c.path;
        // The immediate-emit loop ends at once on an empty system.
        ps->fillAtOnce();
        EXPECT_EQ(ps->addParticles(5), 0);
        // Also runs the update on a system with a total of zero, which has no particles and no
        // useful rate.
        scene_->addChild(ps);
        advance(0.1);
    }
}

// A file asking for billions of particles (or numbers no int holds) is held
// to the engine's bound instead of eating the memory of the device.
TEST_F(ParticleSystemTest, AbsurdNumbersInAFileAreBounded) {
    auto* ps = ParticleSystem::create(writePlist(
        2000000000, 1.f, -1.f,
        "<key>positionType</key><real>1e30</real>"
        "<key>emitterType</key><real>-1e30</real>"
        "<key>blendFuncSource</key><real>-5</real>"
        "<key>blendFuncDestination</key><real>1e30</real>"));
    ASSERT_TRUE(ps->isLoaded());
    // Two billion fits in an int, so the total is a matter of clamping. The 1e30 values do not
    // fit, and converting such a number to int is undefined in C++, so they must be checked before
    // conversion.
    EXPECT_EQ(ps->getTotalParticles(), ParticleSystem::kMaxParticles);
    EXPECT_EQ(ps->getPositionType(), ParticleSystem::PositionType::FREE);
    EXPECT_EQ(engine::LogCapture::count("Particles:"), 1u);
    scene_->addChild(ps);
    advance(0.1);
    EXPECT_LE(ps->getParticleCount(), ParticleSystem::kMaxParticles);
    // A negative total becomes 0 rather than a negative capacity.
    EXPECT_EQ(ParticleSystem::create(writePlist(-7, 1.f, -1.f))->getTotalParticles(), 0);
}

TEST_F(ParticleSystemTest, FillAtOnceStopsAboveTheRateOrAtTheTotal) {
    struct Case { int total; float life; int expected; };
    // Rate = total / life: 30/1 -> 30 (stops at 31 > 30 only if total allows), 10/0.1 -> 100.
    for (Case c : {Case{50, 1.f, 31}, Case{10, 0.1f, 10}, Case{10, 0.f, 10}, Case{0, 1.f, 0}}) {
        auto* ps = ParticleSystem::create(writePlist(c.total, c.life, -1));
        // From the file alone the rate would be 50 / 1 = 50 and the total would end the fill.
        // Lowering it to 30 makes the rate the limit: the fill goes on until the count is above
        // 30, which is 31.
        if (c.total == 50) ps->setEmissionRate(30.f);
        ps->fillAtOnce();
        EXPECT_EQ(ps->getParticleCount(), c.expected) << c.total << "/" << c.life;
    }
}

TEST_F(ParticleSystemTest, AddParticlesRaisesTheCountUpToTheTotal) {
    auto* ps = ParticleSystem::create(writePlist(5, 1.f, -1));
    EXPECT_EQ(ps->addParticles(1), 1);
    EXPECT_EQ(ps->getParticleCount(), 1);
    // The return value is the number really added: with one of five places taken, a request for 10
    // yields 4.
    EXPECT_EQ(ps->addParticles(10), 4);
    EXPECT_TRUE(ps->isFull());
    EXPECT_EQ(ps->addParticles(1), 0);
    ps->setTotalParticles(18);
    EXPECT_EQ(ps->getTotalParticles(), 18);
    // The game's own loop: always one, then more while below the total and above the rate.
    int guard = 0;
    // Raising the total left the rate at 5 / 1 = 5. The first pass makes the count 6, which is
    // above 5, so the loop runs on to 18. Had the rate followed the new total to 18, it would have
    // stopped at 6. The guard ends the loop if the count stops growing.
    do { ps->addParticles(1); } while (ps->getParticleCount() < ps->getTotalParticles() &&
                                       ps->getParticleCount() > ps->getEmissionRate() && ++guard < 100);
    EXPECT_EQ(ps->getParticleCount(), 18);
}

TEST_F(ParticleSystemTest, EmitsOnTheClockStopsAfterItsDurationAndRemovesItself) {
    auto* ps = ParticleSystem::create(writePlist(10, 0.5f, 0.3f));
    ps->setAutoRemoveOnFinish(true);
    scene_->addChild(ps);
    advance(0.2);
    EXPECT_GT(ps->getParticleCount(), 0);
    EXPECT_TRUE(ps->isActive());
    // Auto-removal makes the scene drop its reference, so the test holds its own to be able to
    // look at the system afterwards.
    engine::RefPtr<ParticleSystem> keep(ps);
    advance(0.2);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParent(), scene_);  // particles still alive
    // The clock reaches 1.0 here. Emission ended at 0.3 and the longest life is 0.5 + 0.1, so the
    // last particle is dead by 0.9, and only then does the system leave its parent.
    advance(0.6);
    EXPECT_EQ(ps->getParticleCount(), 0);
    EXPECT_EQ(ps->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, InfiniteSystemKeepsEmittingAndStopSystemEndsIt) {
    auto* ps = ParticleSystem::create(writePlist(10, 0.5f, -1));
    scene_->addChild(ps);
    advance(3.0);
    EXPECT_TRUE(ps->isActive());
    // The rate of 20 per second over a life of 0.5 keeps about 10 alive. The bound of 8 leaves
    // room for the variance in life and for frame steps.
    EXPECT_GE(ps->getParticleCount(), 8);
    ps->stopSystem();
    // Stopping ends emission only; existing particles live out their time, at most 0.6 seconds.
    advance(0.6);
    EXPECT_EQ(ps->getParticleCount(), 0);
    EXPECT_EQ(ps->getParent(), scene_);  // not auto-removing
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereEmittedGroupedOnesFollow) {
    for (auto type : {ParticleSystem::PositionType::FREE, ParticleSystem::PositionType::GROUPED}) {
        auto* ps = ParticleSystem::create(writePlist(3, 5.f, -1));
        ps->setPositionType(type);
        ps->setPosition(engine::Vec2(100, 50));
        scene_->addChild(ps);
        // No time passes between emitting and measuring, so the particle's own speed adds nothing
        // and any shift comes from moving the system by 200.
        ps->addParticles(1);
        ps->setPosition(engine::Vec2(300, 50));
        engine::Vec2 now = ps->getParticleWorldPosition(0);
        if (type == ParticleSystem::PositionType::FREE)
            EXPECT_TRUE(now.equals(engine::Vec2(100, 50)));
        else
            EXPECT_TRUE(now.equals(engine::Vec2(300, 50)));
    }
}

TEST_F(ParticleSystemTest, BatchNodeKeepsTextureCapacityAndChildren) {
    auto* batch = engine::ParticleBatchNode::create("effects.png", 5000);
    EXPECT_EQ(batch->getTextureFile(), "effects.png");
    EXPECT_EQ(batch->getCapacity(), 5000);
    auto* ps = ParticleSystem::create(writePlist(3, 1.f, -1));
    batch->addChild(ps);
    // The batch node was created for another texture file than the system's spark.png, and the
    // system is still accepted as its child.
    EXPECT_EQ(ps->getParent(), batch);
}

}  // namespace
