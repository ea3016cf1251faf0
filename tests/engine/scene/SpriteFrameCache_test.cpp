/*
 * Checks that looking up sprite frames by name stays correct while the cache changes. Frames are
 * added, looked up repeatedly, replaced and removed, and after each change the lookup must give
 * the new state, not an earlier answer.
 */
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Rect.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class SpriteFrameCacheTest : public velmora_test::EngineTest {
protected:
    // The returned pointer is borrowed: it stays valid while the cache or the autorelease pool
    // holds the frame.
    SpriteFrame* add(const std::string& name, float width) {
        SpriteFrame* f = SpriteFrame::create("sheet.png", Rect(0, 0, width, 10));
        cache->addSpriteFrame(f, name);
        return f;
    }
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, RepeatedLookupsFollowReplacementAndRemoval) {
    // Names alike in length and ends, as a sheet's are.
    std::vector<std::string> names;
    // Gives tile_100_normal.png to tile_139_normal.png, equal in length and differing only in the
    // digits in the middle.
    for (int i = 0; i < 40; ++i) names.push_back("tile_" + std::to_string(100 + i) + "_normal.png");
    std::vector<SpriteFrame*> frames;
    for (size_t i = 0; i < names.size(); ++i) frames.push_back(add(names[i], float(i + 1)));
    // Later rounds repeat names already found, so an answer remembered from the first round is
    // checked too.
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < names.size(); ++i) ASSERT_EQ(cache->getSpriteFrameByName(names[i]), frames[i]);

    SpriteFrame* replacement = add(names[3], 99.f);
    EXPECT_EQ(cache->getSpriteFrameByName(names[3]), replacement);
    cache->removeSpriteFrameByName(names[4]);
    EXPECT_EQ(cache->getSpriteFrameByName(names[4]), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName(std::string(names[5])), frames[5]) << "a copy of the name finds it too";

    // The pool has to let go first; its references would otherwise make the frames look used.
    // After the removal the pointers in frames must not be followed.
    AutoreleasePool::current().clear();
    cache->removeUnusedSpriteFrames();  // nothing else holds them
    EXPECT_EQ(cache->getSpriteFrameByName(names[5]), nullptr);
    // The name has just answered null, and that miss must not outlast adding it again.
    SpriteFrame* again = add(names[5], 7.f);
    EXPECT_EQ(cache->getSpriteFrameByName(names[5]), again);
    cache->removeSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameByName(names[5]), nullptr);
    EXPECT_FALSE(cache->hasSpriteFrame(names[5]));
}

}  // namespace
