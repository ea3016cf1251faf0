// Pop-ups sliding in and out over their cover on the virtual clock, and the
// fading counterparts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Testing.h"
#include "game/utils/UIUtils.h"
#include "UIToolkitFixture.h"

namespace {

using engine::Vec2;

// Each test starts with a scene holding a design container and, at local z 5, a plain sprite that
// plays the scene's own content in the draw order check. Covers are found by tag on the scene:
// 1234 after addSlidingChild, 1235 after FadeInChild.
class UIUtilsPopupsTest : public velmora_test::UIToolkitTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because scene is used right after it.
        UIToolkitTest::SetUp();
        container = UIUtils::getContainerNode();
        scene->addChild(container);
        backdrop = engine::Sprite::create();
        backdrop->setTextureRect(engine::Rect(0, 0, 100, 100));
        scene->addChild(backdrop, 5);
    }
    // A pop-up layer of the design size holding its container.
    static engine::Layer* popup() {
        // The container inside carries tag 500, which is how the closing tests get from a layer to
        // the node they hand to handleChildLayerRemoval.
        engine::Layer* layer = engine::Layer::create();
        layer->setContentSize(engine::Size(1080.f, 1920.f));
        layer->addChild(UIUtils::getContainerNode());
        return layer;
    }
    // Looks among the scene's direct children only, so a cover under another layer is not found,
    // and null means that the scene has none with this tag.
    engine::Node* sceneCover(int tag = 1234) const { return scene->getChildByTag(tag); }
    // A node that is not in the list gives order.size(), one past the last valid index.
    static size_t indexIn(const std::vector<engine::Node*>& order, const engine::Node* n) {
        return static_cast<size_t>(std::find(order.begin(), order.end(), n) - order.begin());
    }
    // Off the scene: looked up by address, since a removed node may be freed.
    bool gone(const engine::Node* n) const { return !inTree(scene, n); }
    // Compares addresses while walking down from root and never reads through n, so n may point to
    // a node that is already freed. The root counts as part of its own tree.
    static bool inTree(const engine::Node* root, const engine::Node* n) {
        if (root == n) return true;
        for (const engine::Node* child : root->getChildren())
            if (inTree(child, n)) return true;
        return false;
    }

    engine::Node* container = nullptr;
    engine::Sprite* backdrop = nullptr;
};

TEST_F(UIUtilsPopupsTest, SlidesInFromOneWidthLeftOverItsCover) {
    engine::Layer* layer = popup();
    layer->retain();
    UIUtils::addSlidingChild(scene, layer, true, Vec2::ZERO);
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(layer->getLocalZOrder(), 1000);
    EXPECT_FLOAT_EQ(layer->getGlobalZOrder(), 250.f);
    // Read before any frame has run: the call itself puts the layer one container width, 1080, to
    // the left, and the slide starts from there.
    EXPECT_EQ(layer->getPosition(), Vec2(-1080.f, 0.f));

    auto* cover = dynamic_cast<engine::Sprite*>(sceneCover());
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getTextureFile(), "bg/blackOverlay.png");
    EXPECT_EQ(cover->getLocalZOrder(), 200);
    EXPECT_FLOAT_EQ(cover->getGlobalZOrder(), 0.f);
    EXPECT_EQ(cover->getPosition(), Vec2(540.f, 960.f));
    // Size times scale is what counts here: the overlay is stretched to the 1080 by 1920 design
    // whatever the size of its texture.
    EXPECT_FLOAT_EQ(cover->getContentSize().width * cover->getScaleX(), 1080.f);
    EXPECT_FLOAT_EQ(cover->getContentSize().height * cover->getScaleY(), 1920.f);

    frame();
    EXPECT_LT(cover->getOpacity(), 10);  // the cover starts its fade-in from clear
    EXPECT_EQ(intermissions(), 1u);
    // Part way through, only strict bounds are checked, so the test does not depend on the easing
    // curve. After another 0.32 s, about 0.62 s in all, the slide and the cover's fade must both
    // be complete.
    advance(0.3);
    EXPECT_LT(layer->getPositionX(), 0.f);
    EXPECT_GT(layer->getPositionX(), -1080.f);
    EXPECT_GT(cover->getOpacity(), 0);
    EXPECT_LT(cover->getOpacity(), 255);
    advance(0.32);
    EXPECT_EQ(layer->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(cover->getOpacity(), 255);
    // The count was already 1 after the first frame, so finishing the slide must not add a second
    // one.
    EXPECT_EQ(intermissions(), 1u);

    // Drawn above the scene's content, the cover between.
    const auto order = engine::testing::drawOrder();
    // Expected from back to front: the backdrop at local z 5, the cover at local z 200, then the
    // layer at local z 1000 with global z 250.
    EXPECT_LT(indexIn(order, backdrop), indexIn(order, cover));
    EXPECT_LT(indexIn(order, cover), indexIn(order, layer));
    layer->release();
}

TEST_F(UIUtilsPopupsTest, WithoutACoverOnlyTheSlideAndTheSound) {
    engine::Layer* layer = popup();
    UIUtils::addSlidingChild(scene, layer, false, Vec2::ZERO);
    // Looked for twice, right after the call and again once the slide is over, so a cover added
    // later by an action would show up too.
    EXPECT_EQ(sceneCover(), nullptr);
    advance(0.65);
    EXPECT_EQ(layer->getPosition(), Vec2::ZERO);
    EXPECT_EQ(intermissions(), 1u);
    EXPECT_EQ(engine::testing::findByTag(1234), nullptr);
}

TEST_F(UIUtilsPopupsTest, OnlyTheVerticalOffsetCounts) {
    engine::Layer* layer = popup();
    UIUtils::addSlidingChild(scene, layer, true, Vec2(30.f, 200.f));
    // The x offset of 30 is dropped at both ends: the slide starts at -1080, not -1050, and ends
    // at 0, not 30. The y offset of 200 holds from start to end.
    EXPECT_EQ(layer->getPosition(), Vec2(-1080.f, 200.f));
    advance(0.65);
    EXPECT_EQ(layer->getPosition(), Vec2(0.f, 200.f));
}

TEST_F(UIUtilsPopupsTest, TheDistanceIsTheParentsWithoutAContainer) {
    // This parent has no container child and is not on the stage. Its own width gives the
    // distance, so the layer starts at -700, and the cover is centred on half of 700 by 400, which
    // is (350, 200). Layer and cover still go to the scene, not to this parent.
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(700.f, 400.f));
    engine::Layer* layer = popup();
    UIUtils::addSlidingChild(parent, layer, true, Vec2::ZERO);
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(layer->getPosition(), Vec2(-700.f, 0.f));
    EXPECT_EQ(sceneCover()->getPosition(), Vec2(350.f, 200.f));
}

TEST_F(UIUtilsPopupsTest, SlidesOutToTheLeftThenTheCoverFadesAndBothGo) {
    engine::Layer* layer = popup();
    // The extra references on layer and cover outlast their removal from the scene, so both
    // pointers stay valid until the releases at the end.
    layer->retain();
    UIUtils::addSlidingChild(scene, layer, true, Vec2::ZERO);
    advance(0.7);
    engine::Node* cover = sceneCover();
    cover->retain();

    // The two phases run one after the other. Counted from this call, the layer is still sliding
    // at about 0.3 s and gone by 0.62 s. The cover is half faded at about 0.87 s and gone by 1.17
    // s.
    UIUtils::removeSlidingChild(layer, true, nullptr);
    frame();
    EXPECT_EQ(intermissions(), 2u);
    advance(0.3);
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_NE(layer->getPositionX(), 0.f);
    EXPECT_EQ(cover->getOpacity(), 255);  // the cover waits for the slide
    advance(0.32);
    EXPECT_TRUE(gone(layer));
    EXPECT_FALSE(gone(cover));
    advance(0.25);
    EXPECT_GT(cover->getOpacity(), 0);
    EXPECT_LT(cover->getOpacity(), 255);
    advance(0.3);
    EXPECT_TRUE(gone(cover));
    EXPECT_EQ(intermissions(), 2u);
    cover->release();
    layer->release();
}

TEST_F(UIUtilsPopupsTest, KeepingTheCoverLeavesItInPlace) {
    engine::Layer* layer = popup();
    UIUtils::addSlidingChild(scene, layer, true, Vec2::ZERO);
    advance(0.7);
    UIUtils::removeSlidingChild(layer, false, nullptr);
    // Longer than the slide and the cover's fade take together, so a fade started by mistake would
    // have finished by now and the cover would be missing.
    advance(1.5);
    EXPECT_TRUE(gone(layer));
    ASSERT_NE(sceneCover(), nullptr);
    EXPECT_EQ(sceneCover()->getOpacity(), 255);
}

TEST_F(UIUtilsPopupsTest, EachRemovalTakesOneStackEntryWhileAnyIsHeld) {
    engine::Layer* first = popup();
    engine::Layer* second = popup();
    UIUtils::addSlidingChild(scene, first, true, Vec2::ZERO);
    UIUtils::addSlidingChild(scene, second, true, Vec2::ZERO);
    // Two pop-ups are on the scene, yet this is false: hasOverlayElems goes by slideOverlayStack,
    // and addSlidingChild pushes nothing on it.
    EXPECT_FALSE(UIUtils::hasOverlayElems());
    UIUtils::removeSlidingChild(first, true, nullptr);
    // Removing with an empty stack is allowed and leaves it empty.
    EXPECT_TRUE(CoreLibrary::slideOverlayStack.empty());

    CoreLibrary::slideOverlayStack = {5, 10, 7};
    EXPECT_TRUE(UIUtils::hasOverlayElems());
    // The last entry goes, whatever its value: {5, 10, 7} becomes {5, 10}. This happens inside the
    // call, before any frame runs.
    UIUtils::removeSlidingChild(second, true, nullptr);
    EXPECT_EQ(CoreLibrary::slideOverlayStack, (std::vector<int>{5, 10}));
    EXPECT_TRUE(UIUtils::hasOverlayElems());
}

TEST_F(UIUtilsPopupsTest, ASecondCloseWhileSlidingOutDoesNothingMore) {
    engine::Layer* layer = popup();
    layer->retain();
    UIUtils::addSlidingChild(scene, layer, true, Vec2::ZERO);
    advance(0.7);
    CoreLibrary::slideOverlayStack = {3, 7};
    // The first close takes 7 off the stack and starts the slide out. The two calls 0.2 s later,
    // one through the container and one on the layer, must neither take 3 as well nor start a
    // second action.
    UIUtils::handleChildLayerRemoval(layer->getChildByTag(500));
    advance(0.2);
    UIUtils::handleChildLayerRemoval(layer->getChildByTag(500));
    UIUtils::removeSlidingChild(layer, true, nullptr);
    EXPECT_EQ(CoreLibrary::slideOverlayStack, std::vector<int>{3});
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(engine::testing::runUntil([this, layer]() { return gone(layer); }, 1.0));
    advance(1.0);
    // One for the slide in and one for the slide out; the repeated closes add none.
    EXPECT_EQ(intermissions(), 2u);
    EXPECT_EQ(CoreLibrary::slideOverlayStack, std::vector<int>{3});
    layer->release();
}

TEST_F(UIUtilsPopupsTest, TheCoverOwnersCoverGoesAndTheScenesStays) {
    engine::Layer* owner = engine::Layer::create();
    scene->addChild(owner);
    engine::Sprite* ownCover = engine::Sprite::create("bg/blackOverlay.png");
    // This cover has the same tag, 1234, as the scene's, so only the owner passed to
    // removeSlidingChild decides which of the two fades away.
    owner->addChild(ownCover, 0, 1234);
    engine::Layer* layer = popup();
    UIUtils::addSlidingChild(scene, layer, true, Vec2::ZERO);
    advance(0.7);
    engine::Node* scenes = sceneCover();
    UIUtils::removeSlidingChild(layer, true, owner);
    advance(1.3);
    EXPECT_TRUE(gone(layer));
    EXPECT_EQ(owner->getChildByTag(1234), nullptr);
    EXPECT_EQ(sceneCover(), scenes);
    EXPECT_EQ(scenes->getOpacity(), 255);
}

// Given the container, handleChildLayerRemoval closes the layer above it. The layer is not
// retained here, so it may be destroyed once removed, and the container must then have no parent
// left.
TEST_F(UIUtilsPopupsTest, AContainerClosesItsWholePopUp) {
    engine::Layer* layer = popup();
    UIUtils::addSlidingChild(scene, layer, true, Vec2::ZERO);
    advance(0.7);
    engine::Node* inner = layer->getChildByTag(500);
    const engine::RefPtr<engine::Node> keep(inner);  // read after its pop-up went
    UIUtils::handleChildLayerRemoval(inner);
    advance(0.7);
    EXPECT_TRUE(gone(layer));
    EXPECT_EQ(inner->getParent(), nullptr);
}

TEST_F(UIUtilsPopupsTest, NothingToCloseIsNothingDone) {
    // The one entry shows whether a call took from the stack before checking its argument: it
    // would then be empty at the end.
    CoreLibrary::slideOverlayStack = {4};
    engine::Node* loose = UIUtils::getContainerNode();
    // A container without a parent has no pop-up to close, so it is treated like null: no action
    // starts and the stack keeps its entry.
    UIUtils::handleChildLayerRemoval(loose);
    UIUtils::handleChildLayerRemoval(nullptr);
    UIUtils::removeSlidingChild(nullptr, true, nullptr);
    UIUtils::FadeOutChild(nullptr, true, nullptr);
    UIUtils::fadeInAfterDelay(nullptr, 1.f);
    UIUtils::fadeOutAfterDelay(nullptr, 1.f);
    UIUtils::addBounceToObject(nullptr, true);
    UIUtils::addSlidingChild(scene, nullptr, true, Vec2::ZERO);
    UIUtils::FadeInChild(scene, nullptr, true);
    UIUtils::removeLayer(nullptr);
    EXPECT_EQ(CoreLibrary::slideOverlayStack, std::vector<int>{4});
    EXPECT_EQ(loose->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sceneCover(), nullptr);
    // Gives any action that was started by mistake the time to run, so that the count of 0 covers
    // delayed effects too.
    advance(0.7);
    EXPECT_EQ(intermissions(), 0u);
}

// A layer that counts its onExit calls, so a test can tell a missing exit from a doubled one.
class CountingExits : public engine::Layer {
public:
    static CountingExits* create() {
        auto* l = new CountingExits();
        l->init();
        l->autorelease();
        return l;
    }
    void onExit() override {
        // Counting does not replace the normal exit: the base handler still has to run so the
        // layer leaves the stage properly.
        ++exits;
        engine::Layer::onExit();
    }
    int exits = 0;
};

TEST_F(UIUtilsPopupsTest, RemoveLayerRunsTheExitHandlerOnceAndRemoves) {
    CountingExits* shown = CountingExits::create();
    shown->retain();
    scene->addChild(shown);
    UIUtils::removeLayer(shown);
    // Detaching a node that is on the stage can run onExit by itself, so exactly 1 means that
    // removeLayer does not cause a second run.
    EXPECT_EQ(shown->exits, 1);
    EXPECT_TRUE(gone(shown));

    // Off the stage the removal runs no handler of its own.
    engine::Node* loose = engine::Node::create();
    CountingExits* offStage = CountingExits::create();
    loose->addChild(offStage);
    UIUtils::removeLayer(offStage);
    // Here the single exit must come from removeLayer itself. No frame has run since create(), so
    // the autorelease reference still keeps offStage readable after its removal.
    EXPECT_EQ(offStage->exits, 1);
    EXPECT_EQ(loose->getChildrenCount(), 0u);
    shown->release();
}

TEST_F(UIUtilsPopupsTest, FadeInChildFadesTheChildAndAScreenCover) {
    engine::Node* child = popup();
    // Starts opaque, so the 0 read after the call shows that FadeInChild reset the opacity itself,
    // before the first frame.
    child->setOpacity(255);
    // A null parent means the scene. Cascading opacity is switched on so that the pop-up's
    // contents fade with it.
    UIUtils::FadeInChild(nullptr, child, true);
    EXPECT_TRUE(child->isCascadeOpacityEnabled());
    EXPECT_EQ(child->getOpacity(), 0);
    EXPECT_EQ(child->getParent(), scene);
    EXPECT_EQ(child->getLocalZOrder(), 1000);
    EXPECT_FLOAT_EQ(child->getGlobalZOrder(), 250.f);
    auto* cover = dynamic_cast<engine::Sprite*>(sceneCover(1235));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getLocalZOrder(), 200);
    EXPECT_EQ(cover->getOpacity(), 0);
    // This cover is measured by the director's visible size, where the sliding one uses the
    // parent's or its container's size.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(cover->getPosition(), Vec2(visible.width / 2.f, visible.height / 2.f));
    EXPECT_FLOAT_EQ(cover->getContentSize().width * cover->getScaleX(), visible.width);
    advance(0.3);
    EXPECT_GT(child->getOpacity(), 0);
    EXPECT_LT(child->getOpacity(), 255);
    advance(0.35);
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(cover->getOpacity(), 255);
    EXPECT_EQ(intermissions(), 0u);
}

TEST_F(UIUtilsPopupsTest, FadeInChildWithoutCoverAddsNone) {
    engine::Node* child = popup();
    UIUtils::FadeInChild(nullptr, child, false);
    // Only the cover is left out; the child still fades in fully within 0.65 s.
    EXPECT_EQ(sceneCover(1235), nullptr);
    advance(0.65);
    EXPECT_EQ(child->getOpacity(), 255);
}

TEST_F(UIUtilsPopupsTest, FadeOutChildFadesBothAndRemovesThem) {
    engine::Node* child = popup();
    child->retain();
    UIUtils::FadeInChild(nullptr, child, true);
    advance(0.7);
    engine::Node* cover = sceneCover(1235);
    cover->retain();
    UIUtils::FadeOutChild(child, true, nullptr);
    // Child and cover fade together here: the cover is already below 255 at 0.25 s, while after a
    // slide out it waits for the layer to go. Both are removed by 0.55 s.
    advance(0.25);
    EXPECT_GT(child->getOpacity(), 0);
    EXPECT_LT(child->getOpacity(), 255);
    EXPECT_LT(cover->getOpacity(), 255);
    advance(0.3);
    EXPECT_TRUE(gone(child));
    EXPECT_TRUE(gone(cover));
    cover->release();
    child->release();
}

}  // namespace
