#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Testing.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
namespace et = engine::testing;

class TestingHelpersTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        et::advanceFrames(1);
    }
    Scene* scene = nullptr;
};

TEST_F(TestingHelpersTest, FindsNodesByTagNameAndTypeDepthFirst) {
    Layer* popup = Layer::create();
    popup->setName("popup");
    scene->addChild(popup, 10, 500);
    Node* panel = Node::create();
    popup->addChild(panel, 0, 7);
    Label* title = Label::createWithTTF("Level 12", "f.ttf", 30);
    panel->addChild(title);
    Label* other = Label::createWithTTF("Play", "f.ttf", 30);
    scene->addChild(other, 0, 7);

    EXPECT_EQ(et::findByTag(500), popup);
    EXPECT_EQ(et::findByName("popup"), popup);
    EXPECT_EQ(et::findByTag(7, popup), panel);
    EXPECT_EQ(et::findAllByTag(7).size(), 2u);
    EXPECT_EQ(et::findByType<Label>(popup), title);
    EXPECT_EQ(et::findAllByType<Label>().size(), 2u);
    EXPECT_EQ(et::findByType<Sprite>(), nullptr);
    EXPECT_EQ(et::labelText(popup), "Level 12");
    EXPECT_EQ(et::findLabelContaining("Pla"), other);
    EXPECT_TRUE(et::isShown(title));
    popup->setVisible(false);
    EXPECT_FALSE(et::isShown(title));
}

TEST_F(TestingHelpersTest, RunUntilStopsWhenThePredicateHoldsOrTheLimitPasses) {
    bool done = false;
    scene->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&done]() { done = true; }), nullptr));
    double start = Clock::monotonicMillis() / 1000.0;
    EXPECT_TRUE(et::runUntil([&done]() { return done; }, 2.0));
    double took = Clock::monotonicMillis() / 1000.0 - start;
    EXPECT_GT(took, 0.49);
    EXPECT_LT(took, 0.56);
    start = Clock::monotonicMillis() / 1000.0;
    EXPECT_FALSE(et::runUntil([]() { return false; }, 0.25));
    EXPECT_NEAR(Clock::monotonicMillis() / 1000.0 - start, 0.25, 0.02);
}

TEST_F(TestingHelpersTest, SwipeMovesOneFingerFromStartToEnd) {
    std::vector<Vec2> moves;
    Vec2 start, end;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&moves](Touch* t, Event*) { moves.push_back(t->getLocation()); };
    l->onTouchEnded = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        end = t->getLocation();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    et::swipe(Vec2(100, 100), Vec2(100, 300), 4);
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves[0], Vec2(100, 150));
    EXPECT_EQ(moves[3], Vec2(100, 300));
    EXPECT_EQ(start, Vec2(100, 100));
    EXPECT_EQ(end, Vec2(100, 300));
    EXPECT_FALSE(et::isTouchDown());
}

TEST_F(TestingHelpersTest, DrawOrderPutsGlobalZFirstThenTheSceneGraph) {
    Node* back = Node::create();
    Node* front = Node::create();
    Node* below = Node::create();
    Node* lifted = Node::create();
    scene->addChild(front, 2);
    scene->addChild(back, 1);
    back->addChild(below, -1);
    back->addChild(lifted);
    lifted->setGlobalZOrder(50.f);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    scene->addChild(hidden, 3);
    EXPECT_EQ(et::drawOrder(), (std::vector<Node*>{scene, below, back, front, lifted}));

    Sprite* button = Sprite::create();
    button->setTextureRect(Rect(0, 0, 100, 40));
    button->setPosition(200, 300);
    scene->addChild(button);
    EXPECT_EQ(et::worldCenter(button), Vec2(200, 300));
    int taps = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [button, &taps](Touch* t, Event*) {
        Vec2 p = button->convertToNodeSpace(t->getLocation());
        if (Rect(Vec2(), button->getContentSize()).containsPoint(p)) ++taps;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, button);
    et::tapNode(button);
    EXPECT_EQ(taps, 1);
}

}  // namespace
