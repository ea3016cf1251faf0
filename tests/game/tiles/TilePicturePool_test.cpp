// Pictures kept from removed tiles: handed out again only when they look
// exactly like a fresh sprite of the frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/tiles/TilePicturePool.h"
#include "game/tiles/TileRegular.h"
#include "support/EngineTest.h"

namespace {

// Gives each test a bare node that plays the tile. The node is retained because keptPicture clears
// the autorelease pool, and TearDown gives that reference back before the base class takes the
// engine down.
class TilePicturePoolTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SpriteFrameCache::getInstance()->setPermissive(true);
        tile = engine::Node::create();
        tile->retain();
    }
    void TearDown() override {
        tile->release();
        EngineTest::TearDown();
    }
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // A tile picture as the board gives one, kept by the pool and then
    // dropped by its tile.
    engine::Sprite* keptPicture(TilePicturePool& pool, const std::function<void(engine::Sprite*)>& touch) {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrame(frame("tile02.png"));
        // A picture with this scale and global Z order is still handed out in the first test, so
        // these two do not count as a changed look.
        picture->setScale(1.05f);
        picture->setGlobalZOrder(110);
        tile->addChild(picture);
        touch(picture);
        // The pool is offered the picture while the tile still holds it. Then the tile's reference
        // and the creation reference go, and the pool's own is what keeps the returned pointer
        // valid.
        pool.keep(picture);
        tile->removeAllChildren();
        engine::AutoreleasePool::current().clear();
        return picture;
    }

    engine::Node* tile = nullptr;
};

TEST_F(TilePicturePoolTest, AKeptPictureServesTheNextTileOfItsFrame) {
    TilePicturePool pool;
    // turnOn starts a pool with the content of another one, here an empty one.
    pool.turnOn(TilePicturePool());
    engine::Sprite* picture = keptPicture(pool, [](engine::Sprite*) {});
    EXPECT_EQ(pool.size(), 1u);
    // A request for another frame, or for none, leaves the kept picture where it is.
    EXPECT_EQ(pool.take(frame("tile01.png")), nullptr);
    EXPECT_EQ(pool.take(nullptr), nullptr);
    // Handed over to a next board's pool, still there.
    TilePicturePool next;
    next.turnOn(pool.handOver());
    EXPECT_FALSE(pool.isOn());
    ASSERT_EQ(next.take(frame("tile02.png")), picture);
    // take passes the pool's reference on to the caller, so the count is 1 and the test has to
    // release the picture itself.
    EXPECT_EQ(picture->getReferenceCount(), 1u);
    EXPECT_EQ(next.size(), 0u);
    EXPECT_EQ(next.take(frame("tile02.png")), nullptr);
    picture->release();
}

TEST_F(TilePicturePoolTest, AnOffPoolKeepsNothing) {
    // The pool is not turned on, so keep takes no reference and the count stays at 1.
    TilePicturePool pool;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrame(frame("tile02.png"));
    pool.keep(picture);
    EXPECT_EQ(pool.size(), 0u);
    EXPECT_EQ(picture->getReferenceCount(), 1u);
}

TEST_F(TilePicturePoolTest, AnyLookAFreshPictureHasNotIsLetGo) {
    struct Case {
        const char* what;
        std::function<void(engine::Sprite*)> touch;
    };
    // Each case makes one change to the picture that keptPicture builds, so the name in a failure
    // points to the property concerned.
    const std::vector<Case> cases = {
        {"moved", [](engine::Sprite* s) { s->setPosition(engine::Vec2(1.f, 0.f)); }},
        {"anchored", [](engine::Sprite* s) { s->setAnchorPoint(engine::Vec2(0.f, 0.f)); }},
        {"resized", [](engine::Sprite* s) { s->setContentSize(engine::Size(3.f, 3.f)); }},
        {"cut", [](engine::Sprite* s) { s->setTextureRect(engine::Rect(0.f, 0.f, 2.f, 2.f)); }},
        {"faded", [](engine::Sprite* s) { s->setOpacity(0); }},
        {"tinted", [](engine::Sprite* s) { s->setColor(engine::Color3B(255, 0, 0)); }},
        {"hidden", [](engine::Sprite* s) { s->setVisible(false); }},
        {"turned", [](engine::Sprite* s) { s->setRotation(5.f); }},
        {"skewed", [](engine::Sprite* s) { s->setSkewX(5.f); }},
        {"flipped", [](engine::Sprite* s) { s->setFlippedX(true); }},
        {"tagged", [](engine::Sprite* s) { s->setTag(3); }},
        {"named", [](engine::Sprite* s) { s->setName("x"); }},
        {"cascading", [](engine::Sprite* s) { s->setCascadeOpacityEnabled(true); }},
        {"with a child", [](engine::Sprite* s) { s->addChild(engine::Node::create()); }},
        {"another owner", [](engine::Sprite* s) { s->retain(); }},
        {"another frame shown", [](engine::Sprite* s) { s->setSpriteFrame(frame("tile03.png")); }},
    };
    for (const Case& c : cases) {
        TilePicturePool pool;
        pool.turnOn(TilePicturePool());
        engine::Sprite* picture = keptPicture(pool, c.touch);
        // This has to come before the first take, which may drop the pool's reference and with it
        // the picture.
        picture->retain();  // to look at it afterwards
        EXPECT_EQ(pool.take(frame("tile02.png")), nullptr) << c.what;
        EXPECT_EQ(pool.take(frame("tile02.png")), nullptr) << c.what;
        while (picture->getReferenceCount() > 1) picture->release();
        // The loop has brought the count down to this test's own reference, taking off the extra
        // one from the case with another owner.
        picture->release();
    }
}

TEST_F(TilePicturePoolTest, APictureStillOnItsTileOrMovingIsNotHandedOut) {
    TilePicturePool pool;
    pool.turnOn(TilePicturePool());
    engine::Sprite* onTile = engine::Sprite::createWithSpriteFrame(frame("tile02.png"));
    tile->addChild(onTile);
    pool.keep(onTile);
    // The sprite still has a parent, and a node can have only one, so it cannot go to another
    // tile.
    EXPECT_EQ(pool.take(frame("tile02.png")), nullptr);

    engine::Sprite* moving = engine::Sprite::createWithSpriteFrame(frame("tile02.png"));
    moving->retain();
    moving->runAction(engine::MoveBy::create(1.f, engine::Vec2(1.f, 1.f)));
    // Drops the creation reference, so that after the release below the test itself no longer owns
    // the moving picture.
    engine::AutoreleasePool::current().clear();
    pool.keep(moving);
    moving->release();
    EXPECT_EQ(pool.take(frame("tile02.png")), nullptr);
}

}  // namespace

namespace {

using TilePictureChildTest = velmora_test::EngineTest;

// Only a picture still on its tile is offered to a pool: one the tile no
// longer has may be gone already.
TEST_F(TilePictureChildTest, OnlyAPictureStillOnTheTileCounts) {
    engine::SpriteFrameCache::getInstance()->setPermissive(true);
    TileRegular* tile = TileRegular::create();
    EXPECT_EQ(tile->pictureChild(), nullptr);
    engine::Sprite* picture = engine::Sprite::create();
    tile->addChild(picture);
    tile->sprite = picture;
    EXPECT_EQ(tile->pictureChild(), picture);
    tile->removeAllChildren();
    // The test leaves tile->sprite as it was, so the answer has to depend on the tile's children
    // and not on the field alone.
    EXPECT_EQ(tile->pictureChild(), nullptr);
    tile->releaseCreationReference();
}

}  // namespace
