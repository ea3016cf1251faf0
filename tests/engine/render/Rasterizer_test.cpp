/*
 * Builds small scenes, draws them into a bitmap in memory and probes single points just inside and
 * just outside where each shape should lie. Scene coordinates have y pointing up while bitmap rows
 * run from the top, and the fixture's at() converts between them. Pictures without a file are
 * drawn as coloured boxes, whose expected colour is asked of placeholderColor() and not written
 * down. A bitmap is a snapshot, so a test that changes a node renders again before it probes.
 */
#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PlaceholderColor.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/PixelEncoder.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/ScrollView.h"
#include "support/SceneTest.h"

namespace {

using namespace engine;
using render::Bitmap;

class RasterizerTest : public velmora_test::SceneTest {
protected:
    // A placeholder picture (no such file) of 100 x 100 points.
    Sprite* box(Node* parent, const std::string& file, const Vec2& at, int z = 0) {
        Sprite* s = Sprite::create(file);
        s->setPosition(at);
        parent->addChild(s, z);
        return s;
    }

    // The colour at a point of the screen (y up).
    static Color3B at(const Bitmap& b, int x, int y) {
        // Flips y to a row: on a screen 1920 high, y = 0 is row 1919 and y = 960 is row 959. The
        // point must lie inside the bitmap, as nothing is checked here, and the alpha byte is left
        // out.
        const uint8_t* p = b.at(x, b.height - 1 - y);
        return Color3B(p[0], p[1], p[2]);
    }
    // The tolerance holds for each channel on its own and absorbs rounding in blends: (255, 126,
    // 126) is near (255, 127, 127).
    static bool near(const Color3B& a, const Color3B& b, int tolerance = 2) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
};

TEST_F(RasterizerTest, TheScreenIsTheDesignAreaOnBlack) {
    Bitmap screen = render::renderScreen();
    EXPECT_EQ(screen.width, 1080);
    EXPECT_EQ(screen.height, 1920);
    EXPECT_EQ(at(screen, 540, 960), Color3B::BLACK);
    // The empty screen has to be opaque black, not merely cleared to zero, so alpha is checked
    // separately.
    EXPECT_EQ(screen.at(0, 0)[3], 255);
}

TEST_F(RasterizerTest, APlaceholderPictureIsABoxOfItsNamesColourAroundItsAnchor) {
    Sprite* s = box(scene, "ui/play.png", Vec2(300, 400));
    // Doubled to 200 x 200, the box covers x 200 to 400 and y 300 to 500. The probes sit five
    // points to either side of those edges.
    s->setScale(2.f);
    Bitmap screen = render::renderScreen();
    const Color3B colour = render::placeholderColor("ui/play.png");
    EXPECT_EQ(at(screen, 300, 400), colour);
    EXPECT_EQ(at(screen, 205, 305), colour);   // 200 x 200 centred on the anchor
    EXPECT_EQ(at(screen, 195, 400), Color3B::BLACK);
    EXPECT_EQ(at(screen, 300, 505), Color3B::BLACK);
    // A darker rim tells boxes of one colour apart.
    EXPECT_FALSE(near(at(screen, 200, 400), colour));
    // Other tests tell pictures apart by colour, which works only if different names give
    // different colours.
    EXPECT_NE(render::placeholderColor("ui/play.png"), render::placeholderColor("ui/shop.png"));
}

TEST_F(RasterizerTest, LaterChildrenAndHigherGlobalZDrawOnTop) {
    const Color3B a = render::placeholderColor("a.png"), b = render::placeholderColor("b.png"),
                  c = render::placeholderColor("c.png");
    // Added first but with the higher local Z, so a result of b would mean that insertion order
    // had won over Z.
    box(scene, "a.png", Vec2(200, 200), 1);
    box(scene, "b.png", Vec2(200, 200), 0);  // lower local Z: below a
    box(scene, "c.png", Vec2(600, 200));
    // Starts on top of c with local Z 5. Global Z outranks local Z, so -1 later puts it below c in
    // spite of the 5.
    Sprite* under = box(scene, "b.png", Vec2(600, 200), 5);
    Bitmap screen = render::renderScreen();
    EXPECT_EQ(at(screen, 200, 200), a);
    EXPECT_EQ(at(screen, 600, 200), b);
    under->setGlobalZOrder(-1.f);  // drawn before everything else
    screen = render::renderScreen();
    EXPECT_EQ(at(screen, 600, 200), c);
}

TEST_F(RasterizerTest, OpacityBlendsAndHiddenNodesAreNotDrawn) {
    LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 255), 400, 400);
    scene->addChild(white);
    // Alpha 128 over white leaves 255 x (1 - 128/255) = 127 in green and blue, while red stays at
    // 255.
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 128), 200, 200);
    scene->addChild(red);
    // Would cover 250 to 350, outside the red layer but on the white one, so white at (300, 300)
    // shows that it was skipped.
    Sprite* gone = box(scene, "gone.png", Vec2(300, 300));
    gone->setVisible(false);
    Bitmap screen = render::renderScreen();
    EXPECT_TRUE(near(at(screen, 100, 100), Color3B(255, 127, 127))) << int(at(screen, 100, 100).g);
    EXPECT_EQ(at(screen, 300, 300), Color3B::WHITE);
    EXPECT_EQ(at(screen, 500, 500), Color3B::BLACK);
}

TEST_F(RasterizerTest, RotationAndParentsTransformsApply) {
    Node* holder = Node::create();
    holder->setPosition(Vec2(500, 500));
    holder->setScale(0.5f);
    scene->addChild(holder);
    Sprite* bar = box(holder, "bar.png", Vec2(0, 0));
    bar->setScaleX(4.f);  // 400 x 100, halved: 200 x 50
    bar->setRotation(90.f);
    Bitmap screen = render::renderScreen();
    const Color3B colour = render::placeholderColor("bar.png");
    EXPECT_EQ(at(screen, 500, 590), colour);  // stands upright, 50 x 200
    EXPECT_EQ(at(screen, 500, 410), colour);
    // Without the rotation the bar would cover x 400 to 600 here. Upright it covers only 475 to
    // 525, so the point is black.
    EXPECT_EQ(at(screen, 590, 500), Color3B::BLACK);
}

TEST_F(RasterizerTest, ClippingNodesAndScrollViewsKeepTheirChildrenInside) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(50, 50), Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(Vec2(100, 100));
    scene->addChild(clip);
    // The stencil covers 100 to 150 on the screen and the picture 100 to 200. The point at 125
    // lies in both, while x = 175 lies in the picture alone.
    box(clip, "clipped.png", Vec2(50, 50));
    auto* view = ui::ScrollView::create();
    view->setAnchorPoint(Vec2::ZERO);
    view->setContentSize(Size(100, 100));
    // As large as the view itself, so there is nothing to scroll and the child keeps its place.
    view->setInnerContainerSize(Size(100, 100));
    view->setPosition(Vec2(600, 600));
    scene->addChild(view);
    // Centred on the view's upper right corner, the picture covers 650 to 750 and the view ends at
    // 700. So 675 is drawn and 725 is cut off.
    box(view, "listed.png", Vec2(100, 100));
    Bitmap screen = render::renderScreen();
    EXPECT_EQ(at(screen, 125, 125), render::placeholderColor("clipped.png"));
    EXPECT_EQ(at(screen, 175, 125), Color3B::BLACK);  // inside the picture, outside the stencil
    EXPECT_EQ(at(screen, 675, 675), render::placeholderColor("listed.png"));
    EXPECT_EQ(at(screen, 725, 725), Color3B::BLACK);
}

TEST_F(RasterizerTest, ALabelIsABoxPerLineInItsTextColour) {
    Label* label = Label::createWithTTF("Play\nSettings here", "f.ttf", 40);
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(Vec2(100, 100));
    label->setTextColor(Color4B(255, 255, 0, 255));
    scene->addChild(label);
    // Two lines of 48 points; "Play" is 4 x 20 points wide, the other 13 x 20.
    Bitmap screen = render::renderScreen();
    const Color3B yellow(255, 255, 0);
    // Middles of the two lines: 172 for the top one and 124 for the bottom one. "Play" ends at x =
    // 180 and the longer line at 360, so x = 250 tells them apart.
    const int topLine = 100 + 48 + 24, bottomLine = 100 + 24;
    EXPECT_EQ(at(screen, 150, topLine), yellow);
    EXPECT_EQ(at(screen, 250, topLine), Color3B::BLACK);  // past "Play"
    EXPECT_EQ(at(screen, 250, bottomLine), yellow);
    // The boxes are lower than the line height, so the border between the lines at y = 148 shows
    // the background.
    EXPECT_EQ(at(screen, 150, 100 + 48), Color3B::BLACK);  // the gap between the lines
}

TEST_F(RasterizerTest, ADecodedPictureShowsItsPixels) {
    // 2 x 2: red, green on the top row; blue, white below.
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(PixelEncoder::writeFile(tempDir() + "/four.png", PixelEncoder::encodePng(2, 2, rgba)));
    // The directory must be on the search path before the sprite is created, because the sprite
    // looks for its file by name.
    FileUtils::getInstance()->addSearchPath(tempDir(), true);
    Sprite* s = Sprite::create("four.png");
    // Stops early if the file was not decoded; a placeholder box would make the colour checks
    // below fail for a misleading reason.
    ASSERT_TRUE(s->getTexture()->hasImage());
    // Each picture pixel becomes a block of 100 x 100, and the whole covers 400 to 600. The probes
    // hit the middle of the blocks, away from any mixing at their borders.
    s->setScale(100.f);
    s->setPosition(Vec2(500, 500));
    scene->addChild(s);
    Bitmap screen = render::renderScreen();
    EXPECT_EQ(at(screen, 450, 550), Color3B(255, 0, 0));
    EXPECT_EQ(at(screen, 550, 550), Color3B(0, 255, 0));
    EXPECT_EQ(at(screen, 450, 450), Color3B(0, 0, 255));
    EXPECT_EQ(at(screen, 550, 450), Color3B::WHITE);
    // White times red keeps 255 in the red channel and gives 0 in the other two.
    s->setColor(Color3B(255, 0, 0));  // a tint multiplies
    screen = render::renderScreen();
    EXPECT_EQ(at(screen, 550, 450), Color3B(255, 0, 0));
}

TEST_F(RasterizerTest, DrawNodeShapesAreFilled) {
    DrawNode* shapes = DrawNode::create();
    shapes->drawSolidCircle(Vec2(200, 200), 50, 0, 32, Color4F(0, 1, 0, 1));
    const Vec2 tri[] = {Vec2(500, 100), Vec2(700, 100), Vec2(600, 300)};
    shapes->drawPolygon(tri, 3, Color4F(0, 0, 1, 1), 0, Color4F(0, 0, 0, 0));
    scene->addChild(shapes);
    Bitmap screen = render::renderScreen();
    EXPECT_EQ(at(screen, 200, 200), Color3B(0, 255, 0));
    // The point is 40 off the centre on both axes, about 56.6 away, so it lies outside the radius
    // of 50 but within the enclosing square.
    EXPECT_EQ(at(screen, 240, 240), Color3B::BLACK);  // outside the circle, inside its box
    EXPECT_EQ(at(screen, 600, 150), Color3B(0, 0, 255));
    // The triangle narrows to its tip at (600, 300). At y = 280 it reaches only from x = 590 to
    // 610, so a filled bounding box would fail here.
    EXPECT_EQ(at(screen, 520, 280), Color3B::BLACK);
}

TEST_F(RasterizerTest, ARenderTextureFillsWithWhatIsDrawnIntoItFromItsViewportOrigin) {
    // A parent's place does not count: the node is drawn by its own transform.
    Node* far = Node::create();
    far->setPosition(Vec2(700, 900));
    scene->addChild(far);
    // Its own transform puts the picture at 0 to 100 on both axes, inside the texture. If the
    // parent counted, it would land near (750, 950), outside the texture.
    Sprite* s = box(far, "into.png", Vec2(50, 50));
    RenderTexture* rt = RenderTexture::create(200, 100);
    rt->begin();
    rt->draw(s);
    rt->end();
    auto pixel = [rt](int x, int yUp) {
        // Rows start at the top and a pixel takes four bytes: (50, 50) is row 49, so the offset is
        // (49 x 200 + 50) x 4 = 39400.
        const uint8_t* p = rt->getPixels().data() + (size_t(99 - yUp) * 200 + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    const Color3B colour = render::placeholderColor("into.png");
    EXPECT_EQ(pixel(50, 50), Color4B(colour, 255));
    // Pixels that nothing was drawn on stay transparent, unlike the opaque black of the screen.
    EXPECT_EQ(pixel(150, 50), Color4B(0, 0, 0, 0));
    // With a viewport at (50, 0) the same picture lands 50 pixels further left.
    rt->beginWithClear(0, 0, 0, 0);
    rt->setVirtualViewport(Vec2(50, 0), Rect(0, 0, 1080, 1920), Rect(0, 0, 1080, 1920));
    // The picture now covers x -50 to 50. The clear above matters for the probe at x = 90, which
    // the first drawing had covered.
    rt->draw(s);
    rt->end();
    EXPECT_EQ(pixel(10, 50), Color4B(colour, 255));
    EXPECT_EQ(pixel(90, 50), Color4B(0, 0, 0, 0));
    // Drawn into the screen, the texture shows its pixels.
    rt->setAnchorPoint(Vec2::ZERO);
    // With its anchor at zero and no position set, the texture's pixels match the screen's. The
    // sprite itself is also drawn, but near (750, 950), away from the probe.
    scene->addChild(rt);
    Bitmap screen = render::renderScreen();
    EXPECT_EQ(at(screen, 10, 50), colour);
}

TEST_F(RasterizerTest, AFadeDrawsTheSceneItLeavesUnderItsCover) {
    // White, so that any darkening by the cover is visible and can be told from the black
    // background.
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 1080, 1920));
    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(TransitionFade::create(1.f, next));
    frame();  // the fade takes over; its first tick counts as 0
    EXPECT_EQ(at(render::renderScreen(), 540, 960), Color3B::WHITE);
    advance(0.25);  // half way to black
    // A fade of one second spends its first half going to black. At 0.25 the cover is half opaque,
    // and white drops to about 255 x 0.5, close to 128.
    const Color3B mid = at(render::renderScreen(), 540, 960);
    EXPECT_NEAR(mid.r, 128, 10);
    advance(0.5);  // the empty scene comes in from black
    EXPECT_EQ(at(render::renderScreen(), 540, 960), Color3B::BLACK);
}

}  // namespace
