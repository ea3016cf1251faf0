/*
 * Checks the scene tree: child order and lookup, entering and leaving, coordinates, cascading
 * colour, and the ties between a node and its actions and listeners. The fixture provides a
 * running scene, so adding a node to it makes the node enter, and removing the node makes it
 * leave. Nodes from create belong to the autorelease pool until a frame passes, which lets many
 * tests read a node after its parent has dropped it. Tests that step frames retain what they still
 * need.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class NodeTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        frame();
    }
    Scene* scene = nullptr;
};

TEST_F(NodeTest, ChildrenSortByLocalZThenArrivalAndAreFoundByTagAndName) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 5, 1);
    parent->addChild(b, -1, 2);
    parent->addChild(c, 5, "c");
    parent->sortAllChildren();
    // The order -1 puts b first; a and c share order 5, so the earlier arrival, a, stays ahead of
    // c.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
    EXPECT_EQ(parent->getChildByTag(1), a);
    EXPECT_EQ(parent->getChildByName("c"), c);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    a->setLocalZOrder(7);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a}));
    parent->removeChildByTag(2);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    EXPECT_EQ(a->getParent(), parent);
    // Removal clears the parent pointer of each child. Here a can still be read, since the pool
    // holds it until a frame passes.
    parent->removeAllChildren();
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTest, AChildCannotJoinTwoParentsOrItsOwnDescendant) {
    Node* p1 = Node::create();
    Node* p2 = Node::create();
    Node* child = Node::create();
    p1->addChild(child);
    // The second parent is refused and the first one keeps the child; nothing is moved across.
    p2->addChild(child);
    EXPECT_EQ(child->getParent(), p1);
    EXPECT_EQ(p2->getChildrenCount(), 0u);
    // Accepting p1 here would close a loop, because p1 is already the parent of child, and any
    // walk up or down the tree would not end.
    child->addChild(p1);
    EXPECT_EQ(p1->getParent(), nullptr);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningSceneAndExitTwiceIsHarmless) {
    // Calls the base method first and then counts, so the counters show how often each hook ran,
    // not whether the running state changed.
    struct Counting : Node {
        int enters = 0, exits = 0;
        void onEnter() override {
            Node::onEnter();
            ++enters;
        }
        void onExit() override {
            Node::onExit();
            ++exits;
        }
    };
    auto* parent = new Counting();
    auto* child = new Counting();
    parent->addChild(child);
    // A node made with new starts with one reference. Once the parent holds its own, the test
    // gives up the first, leaving the parent as owner.
    child->release();
    EXPECT_EQ(child->enters, 0);
    // The child has not entered until now because its parent was outside the running scene; adding
    // the parent takes the whole subtree in.
    scene->addChild(parent);
    parent->release();
    EXPECT_EQ(child->enters, 1);
    EXPECT_TRUE(child->isRunning());
    child->onExit();
    // The second call reaches Node::onExit on a node that has already left. The count of 2
    // confirms that both calls went through.
    child->onExit();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->exits, 2);
}

TEST_F(NodeTest, AChildLeavingRemovesASiblingAndEveryChildStillLeaves) {
    // Changes the parent's child list from within onExit, while the parent is still walking that
    // list.
    struct Remover : Node {
        Node* victim = nullptr;
        void onExit() override {
            Node::onExit();
            if (victim) victim->removeFromParent();
        }
    };
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* first = Node::create();
    auto* second = new Remover();
    Node* third = Node::create();
    parent->addChild(first);
    parent->addChild(second);
    second->release();
    parent->addChild(third);
    // With children first, second, third, the second leaves at index 1 and removes the first. The
    // third then moves down to index 1, so a plain index loop going on to 2 would pass it by.
    second->victim = first;  // an earlier sibling
    third->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(third->isRunning()) << "not skipped when its sibling went";
    // Only the victim is gone: taking the parent out of the scene does not detach the second and
    // third from it.
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST_F(NodeTest, RemovingWithCleanupStopsActionsWithoutCleanupPausesThem) {
    Node* n = Node::create();
    scene->addChild(n);
    n->retain();
    n->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    n->removeFromParentAndCleanup(false);
    // Without cleanup the action stays registered, so a node can be taken out and put back with
    // its movement intact. The plain removeFromParent further down cleans up and drops it.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    scene->addChild(n);
    n->removeFromParent();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    n->release();
}

TEST_F(NodeTest, WorldAndNodeSpaceWithAnchorScaleAndRotation) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.f);
    scene->addChild(parent);
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);
    // The child's centre sits at its position in the parent.
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(20, 10)).equals(Vec2(120, 220)));
    // The AR form measures from the anchor point rather than the lower left corner, so a zero
    // vector gives the centre: 100 + 2 * 10 = 120 and 200 + 2 * 10 = 220.
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2()).equals(Vec2(120, 220)));
    EXPECT_TRUE(child->convertToNodeSpace(Vec2(120, 220)).equals(Vec2(20, 10)));
    // The box is in the parent's space, so the parent's scale of 2 plays no part: 10 - 20 = -10,
    // 10 - 10 = 0, size 40 by 20.
    EXPECT_EQ(child->getBoundingBox(), Rect(-10, 0, 40, 20));

    // Rotation is clockwise in degrees.
    child->setRotation(90.f);
    // A quarter turn clockwise takes (10, 0) to (0, -10); the parent's scale makes that -20, so
    // 220 becomes 200. The tolerance allows for rounding in the sine and cosine.
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2(10, 0)).equals(Vec2(120, 200), 1e-3f));
    Rect turned = child->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 20.f, 1e-3f);
    EXPECT_NEAR(turned.size.height, 40.f, 1e-3f);

    // Layers and scenes put their origin at their position.
    Layer* layer = Layer::create();
    layer->setPosition(5, 5);
    // If the layer's origin were shifted by an anchor, as the child's is above, the zero point
    // would not land on (5, 5).
    EXPECT_TRUE(layer->convertToWorldSpace(Vec2()).equals(Vec2(5, 5)));
}

TEST_F(NodeTest, NormalisedPositionUsesTheParentSizeEvenWhenSetBeforeAdding) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    Node* child = Node::create();
    child->setPositionNormalized(Vec2(0.5f, 0.25f));
    parent->addChild(child);
    // 0.5 * 200 = 100 and 0.25 * 100 = 25. The fraction is stored and applied again whenever the
    // parent is resized, giving (200, 100) for 400 by 400.
    EXPECT_EQ(child->getPosition(), Vec2(100, 25));
    parent->setContentSize(Size(400, 400));
    EXPECT_EQ(child->getPosition(), Vec2(200, 100));
    // A plain position replaces the fraction, so the next resize of the parent leaves the child
    // where it is.
    child->setPosition(1, 1);
    parent->setContentSize(Size(10, 10));
    EXPECT_EQ(child->getPosition(), Vec2(1, 1));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // The displayed value is the child's own scaled by its parent's: 128 * 128 / 255 is about 64.
    // The white child takes on the parent's colour unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(child->getOpacity(), 128) << "own value unchanged";
}

TEST_F(NodeTest, LayerColorKeepsColourAndAlphaAsOpacity) {
    LayerColor* cover = LayerColor::create(Color4B(10, 20, 30, 200));
    EXPECT_EQ(cover->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(cover->getOpacity(), 200);
    EXPECT_EQ(cover->getContentSize(), Director::getInstance()->getWinSize());
    LayerColor* small = LayerColor::create(Color4B::RED, 30, 40);
    EXPECT_EQ(small->getContentSize(), Size(30, 40));
}

TEST_F(NodeTest, UserObjectIsRetainedWhileSet) {
    Node* holder = Node::create();
    Node* payload = Node::create();
    holder->setUserObject(payload);
    // Keeps the holder alive through the frame. The payload is not retained by the test, so its
    // count of 1 is the holder's reference alone.
    holder->retain();
    frame();  // the pool lets go of both
    EXPECT_EQ(payload->getReferenceCount(), 1u);
    EXPECT_EQ(holder->getUserObject(), payload);
    int x = 3;
    holder->setUserData(&x);
    EXPECT_EQ(holder->getUserData(), &x);
    holder->release();
}

TEST_F(NodeTest, RemovingChildrenInAnyOrderAfterRemovalsAndReorderingTakesTheRightOne) {
    Node* parent = Node::create();
    std::vector<Node*> kids;
    for (int i = 0; i < 8; ++i) {
        Node* c = Node::create();
        parent->addChild(c, 0, i);
        kids.push_back(c);
    }
    // Earlier siblings leave: later ones move down.
    parent->removeChild(kids[0]);
    parent->removeChild(kids[2]);
    // By now kids[7] sits at index 5, since two earlier siblings have left; removing by the place
    // it was added at would miss it.
    parent->removeChild(kids[7]);
    parent->removeChild(kids[5]);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{kids[1], kids[3], kids[4], kids[6]}));
    // A reorder moves children up as well as down.
    kids[1]->setLocalZOrder(3);
    kids[6]->setLocalZOrder(-1);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{kids[6], kids[3], kids[4], kids[1]}));
    Node* late = Node::create();
    parent->addChild(late, 0, 9);
    parent->removeChild(kids[3]);
    // The late child goes before kids[6], so removals fall on both sides of the reordered children
    // and leave just kids[4] and kids[1].
    parent->removeChild(late);
    parent->removeChild(kids[6]);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{kids[4], kids[1]}));
    // Not a child (any more): nothing happens.
    parent->removeChild(kids[3]);
    parent->removeChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    EXPECT_EQ(kids[4]->getParent(), parent);
    EXPECT_EQ(kids[3]->getParent(), nullptr);
}

TEST_F(NodeTest, ActionsAndListenersGivenThroughTheSubsystemsFollowTheNodesLife) {
    Director* director = Director::getInstance();
    Node* node = Node::create();
    scene->addChild(node);
    // Straight to the manager and the dispatcher, not through the node.
    director->getActionManager()->addAction(MoveBy::create(1.f, Vec2(60.f, 0.f)), node, false);
    auto* listener = EventListenerCustom::create("ping", [](EventCustom*) {});
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    size_t listeners = director->getEventDispatcher()->getListenerCount("ping");
    EXPECT_EQ(listeners, 1u);

    // Needed because the node is about to lose its parent while time advances, and the pool will
    // have let go of it by then.
    node->retain();
    node->removeFromParentAndCleanup(false);  // leaves: paused, not stopped
    EXPECT_TRUE(director->getActionManager()->isTargetPaused(node));
    advance(0.5);
    // Half a second of the one-second move would have carried the node 30 to the right, so an
    // unmoved node shows that the pause held.
    EXPECT_EQ(node->getPosition(), Vec2());
    scene->addChild(node);
    EXPECT_FALSE(director->getActionManager()->isTargetPaused(node));
    // Cleanup stops the action that was handed directly to the manager, though the node itself did
    // not start it.
    node->cleanup();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->removeFromParent();
    node->release();
    // Gives the pool its turn to drop what it still holds, so that the node is gone before its
    // listener is counted.
    frame();
    EXPECT_EQ(director->getEventDispatcher()->getListenerCount("ping"), 0u) << "gone with its node";

    // A node that was given no actions must answer the same queries with null or zero, and accept
    // the stop calls without any effect.
    Node* plain = Node::create();
    EXPECT_EQ(plain->getActionByTag(1), nullptr);
    EXPECT_EQ(plain->getNumberOfRunningActionsByTag(1), 0u);
    plain->stopActionByTag(1);
    plain->stopAllActions();
}

}  // namespace
