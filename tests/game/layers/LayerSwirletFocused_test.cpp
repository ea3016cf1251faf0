// The pattern viewer: its pictures, the share button by API level, and the
// shared JPEG with its single Java call.
#include "game/layers/LayerSwirletFocused.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/FileUtils.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/PlaceholderColor.h"
#include "engine/scene/PixelEncoder.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/model/SwirletPattern.h"
#include "game/scenes/MetaScreenFixture.h"
#include "game/utils/PanZoomLayer.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "support/Finger.h"
#include "support/StatsQueue.h"

namespace {

// Java class the share tests look calls up under; a call counts only if both this path and the
// method name match.
constexpr const char kActivity[] = "com/quorvex/swirlet/AppActivity";

// Every test starts with API level 25, the highest in the cases below at which the share button is
// shown, because several tests need that button to exist.
class LayerSwirletFocusedTest : public velmora_test::MetaScreenTest {
protected:
    void SetUp() override {
        MetaScreenTest::SetUp();
        // A 100 x 60 share background: the render is 2.35 times that.
        const std::string assets = tempDir() + "/assets";
        std::filesystem::create_directories(assets + "/bg/share_bgs");
        // Four bytes per pixel, all 200. An even grey hardly changes under JPEG compression, so
        // the pixel test at the end can compare corners with (200, 200, 200) within a small
        // tolerance.
        std::vector<uint8_t> pixels(100 * 60 * 4, 200);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // background.
        ASSERT_TRUE(engine::PixelEncoder::writeFile(assets + "/bg/share_bgs/BG_Share_1.jpg",
                                                    engine::PixelEncoder::encodeJpeg(100, 60, pixels)));
        engine::FileUtils::getInstance()->addSearchPath(assets, true);
        setApiLevel(25);
        useThreePatterns();
    }

    // Registers the answer to a Java method of signature "()I", no arguments and an int result.
    // Call it before creating a viewer, since the share button is decided by the time create
    // returns.
    static void setApiLevel(int level) {
        engine::JavaSide::registerValue("com/quorvex/swirlet/DeviceInfo", "getAndroidAPIVersion", "()I",
                                        engine::JavaValue(level));
    }

    // The slide-in may still be running on return. Tests that depend on its end, such as the back
    // key and pixel tests, advance the clock themselves first.
    LayerSwirletFocused* open(bool master, int id) {
        LayerSwirletFocused* viewer = LayerSwirletFocused::create(master, id);
        EXPECT_NE(viewer, nullptr);
        UIUtils::addSlidingChild(scene, viewer, true, engine::Vec2::ZERO);
        frame();
        return viewer;
    }

    // Binary mode keeps the bytes untranslated. A file that can't be opened yields an empty
    // vector, which is why callers assert on that before decoding.
    std::vector<unsigned char> sharedFile() const {
        std::ifstream in(tempDir() + "/swirlet.jpg", std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(LayerSwirletFocusedTest, ShareButtonOnlyUpToApiLevelTwentyFive) {
    const struct {
        int api;
        bool shown;
    } cases[] = {{19, true}, {25, true}, {26, false}, {33, false}};
    // 25 and 26 are the two sides of the limit; 19 and 33 show the answer stays the same further
    // out.
    for (const auto& c : cases) {
        setApiLevel(c.api);
        // The buttons are there as soon as create returns, so this viewer needs no parent and no
        // frame.
        LayerSwirletFocused* viewer = LayerSwirletFocused::create(true, 1);
        EXPECT_EQ(viewer->getShareButton() != nullptr, c.shown) << "API " << c.api;
        EXPECT_NE(viewer->getBackButton(), nullptr);
    }
}

TEST_F(LayerSwirletFocusedTest, SharedPatternIsAJpegOfTheRenderSizeAndJavaIsCalledOnce) {
    LayerSwirletFocused* viewer = open(true, 1);
    // Drops calls recorded while the viewer opened, so the count of 1 belongs to the tap alone.
    engine::JavaSide::clearCalls();
    engine::testing::tapNode(viewer->getShareButton());
    frame();
    EXPECT_EQ(engine::JavaSide::callCount(kActivity, "attemptImageShare"), 1u);
    // The entry holds the pattern's id and "master", because the viewer was opened with master
    // set; the thumbnail case is counted in the next test.
    EXPECT_EQ(velmora_test::countQueuedStats("book_progression|swirlet_share|1|master|"), 1u);
    // The background stays invisible in the viewer.
    EXPECT_EQ(viewer->getShareBackground()->getOpacity(), 0);

    std::vector<unsigned char> jpg = sharedFile();
    ASSERT_FALSE(jpg.empty());
    tjhandle handle = tjInitDecompress();
    ASSERT_NE(handle, nullptr);
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    const int header = tjDecompressHeader3(handle, jpg.data(), static_cast<unsigned long>(jpg.size()), &w, &h,
                                           &subsampling, &colourspace);
    // Three bytes per RGB pixel. After a failed header read w and h may still be 0; the fallback
    // to 1 keeps the buffer size valid, and the decode is then skipped with -1.
    std::vector<unsigned char> rgb(static_cast<size_t>(w > 0 ? w : 1) * static_cast<size_t>(h > 0 ? h : 1) * 3);
    const int decoded = header == 0 ? tjDecompress2(handle, jpg.data(), static_cast<unsigned long>(jpg.size()),
                                                    rgb.data(), w, w * 3, h, TJPF_RGB, 0)
                                    : -1;
    // Freed before the assertions, because a failing ASSERT returns from the test at once and
    // would leave the handle open.
    tjDestroy(handle);
    ASSERT_EQ(header, 0);
    ASSERT_EQ(decoded, 0);
    // The background's box, 2.35 times the picture, in whole pixels.
    const engine::Size box = viewer->getShareBackground()->getBoundingBox().size;
    EXPECT_EQ(w, static_cast<int>(box.width));
    EXPECT_EQ(h, static_cast<int>(box.height));
    // 100 x 2.35 is 235 and 60 x 2.35 is 141, but float arithmetic can land just below a whole
    // number and the cast then cuts it to 234 or 140, hence the tolerance of 1.
    EXPECT_NEAR(w, 235, 1);
    EXPECT_NEAR(h, 141, 1);
}

TEST_F(LayerSwirletFocusedTest, SharingTwiceOverwritesTheSameFile) {
    LayerSwirletFocused* viewer = open(false, 1);
    engine::JavaSide::clearCalls();
    ASSERT_TRUE(viewer->shareImage());
    ASSERT_TRUE(viewer->shareImage());
    EXPECT_EQ(engine::JavaSide::callCount(kActivity, "attemptImageShare"), 2u);
    EXPECT_EQ(velmora_test::countQueuedStats("swirlet_share|1|thumbnail"), 2u);
    size_t jpegs = 0;
    // The iterator doesn't descend into subfolders, so the background under assets/bg/share_bgs
    // isn't counted although it is a .jpg too.
    for (const auto& entry : std::filesystem::directory_iterator(tempDir()))
        if (entry.path().extension() == ".jpg") ++jpegs;
    EXPECT_EQ(jpegs, 1u);
}

TEST_F(LayerSwirletFocusedTest, AFailedWriteSkipsTheJavaCall) {
    LayerSwirletFocused* viewer = open(true, 1);
    // A folder where the picture should go: the write fails.
    std::filesystem::create_directories(tempDir() + "/swirlet.jpg");
    engine::JavaSide::clearCalls();
    EXPECT_FALSE(viewer->shareImage());
    EXPECT_EQ(engine::JavaSide::callCount(kActivity, "attemptImageShare"), 0u);
    // The stat is expected even though nothing was written: it records the attempt, not the
    // success.
    EXPECT_TRUE(velmora_test::hasQueuedStat("swirlet_share"));
}

TEST_F(LayerSwirletFocusedTest, ZoomingThenSharingLeavesTheViewReset) {
    LayerSwirletFocused* viewer = open(true, 1);
    PanZoomLayer* view = viewer->getPanZoom();
    const engine::Vec2 start = view->getPosition();
    // Both scale and position leave their rest values, so a reset that handled just one of them
    // would be caught below.
    view->setScale(2.f);
    view->setPosition(start + engine::Vec2(150.f, -90.f));
    ASSERT_TRUE(viewer->shareImage());
    // Gives the reset half a second, so the test holds whether the view jumps back or glides back.
    engine::testing::advanceSeconds(0.5);
    EXPECT_FLOAT_EQ(view->getScale(), 1.f);
    EXPECT_NEAR(view->getPosition().x, start.x, 0.01f);
    EXPECT_NEAR(view->getPosition().y, start.y, 0.01f);
}

TEST_F(LayerSwirletFocusedTest, MasterPatternShowsEarnedPiecesOnly) {
    // In these rows the first two wins earn no piece and each further one earns one: 5 won gives 3
    // pieces plus the outline, 4 pictures; 2 won leaves the outline alone.
    const struct {
        int won;
        int pictures;  // the outline and the earned pieces
    } cases[] = {{0, 1}, {2, 1}, {3, 2}, {5, 4}};
    for (const auto& c : cases) {
        // The first argument never falls below 1, so the row with nothing won becomes
        // placePlayer(1, 0).
        placePlayer(c.won < 1 ? 1 : c.won, c.won);
        LayerSwirletFocused* viewer = LayerSwirletFocused::create(true, 1);
        EXPECT_EQ(viewer->getPictureCount(), c.pictures) << "won " << c.won;
    }
}

TEST_F(LayerSwirletFocusedTest, LevelPatternIsAlwaysComplete) {
    int level = 0;
    SwirletPattern p;
    // Takes the first level below 400 whose pattern has B or R pieces. The loop ends on the hit,
    // so p still holds that level's counts when they are summed below.
    for (int l = 1; l < 400 && level == 0; ++l)
        if (Utilities::findSwirlet(l, p) && p.B + p.R > 0) level = l;
    ASSERT_GT(level, 0) << "the assets hold a level with a pattern";
    // With nothing won, a viewer that held back unearned pieces would come out short of the full
    // sum.
    placePlayer(1, 0);
    LayerSwirletFocused* viewer = LayerSwirletFocused::create(false, level);
    const int parts = p.B + p.R + p.O + p.G + p.Y + p.P + p.I1 + p.I2 + p.I3 + p.I4 + p.I5 + p.I6;
    EXPECT_EQ(viewer->getPictureCount(), 1 + parts);
}

TEST_F(LayerSwirletFocusedTest, BackKeyClosesTheViewer) {
    LayerSwirletFocused* viewer = open(true, 1);
    // The parent lets go of the viewer on closing; this extra reference keeps it alive while the
    // wait below still calls getParent() on it.
    viewer->retain();
    engine::testing::advanceSeconds(1.0);
    engine::testing::pressBack();
    ASSERT_TRUE(engine::testing::runUntil([viewer]() { return viewer->getParent() == nullptr; }, 3.0));
    viewer->release();
}

}  // namespace

namespace {

// The shared picture shows the background with the pattern drawn on it: the
// background's own pixels at the edge, the pattern's picture in its middle.
TEST_F(LayerSwirletFocusedTest, SharedPictureShowsThePatternOnTheBackground) {
    LayerSwirletFocused* viewer = open(true, 1);
    advance(0.7);  // slid in
    ASSERT_TRUE(velmora_test::tap(viewer->getShareButton()));
    std::vector<unsigned char> jpg = sharedFile();
    ASSERT_FALSE(jpg.empty());
    engine::render::Bitmap picture;
    ASSERT_TRUE(engine::render::decodeImage(std::vector<uint8_t>(jpg.begin(), jpg.end()), &picture));
    // JPEG is lossy, so each channel may differ by up to 12. The coordinates must lie inside the
    // picture.
    auto near = [&picture](int x, int y, engine::Color3B want) {
        const uint8_t* p = picture.at(x, y);
        return std::abs(p[0] - want.r) <= 12 && std::abs(p[1] - want.g) <= 12 && std::abs(p[2] - want.b) <= 12;
    };
    // The background's grey fills the corners.
    const engine::Color3B grey(200, 200, 200);
    for (auto [x, y] : {std::pair{2, 2}, {picture.width - 3, 2}, {2, picture.height - 3}})
        EXPECT_TRUE(near(x, y, grey)) << x << "," << y;
    // The outline (a picture without pixels here) stands at (0.5, 0.41) of it, from the top 0.59.
    const engine::Color3B outline = engine::render::placeholderColor("master_swirlets/swirlet_1/swirlet.png");
    // Rows count from the top while the layout counts from the bottom, hence 1 - 0.41 = 0.59. In a
    // picture of 235 x 141 this is column 117, row 83.
    const int cx = picture.width / 2, cy = static_cast<int>(picture.height * 0.59f);
    EXPECT_TRUE(near(cx, cy, outline)) << int(picture.at(cx, cy)[0]) << " " << int(picture.at(cx, cy)[1]);
    // Proves that the outline's colour is distinct from the grey; otherwise the check above could
    // pass on bare background, and the count below would mean nothing.
    EXPECT_FALSE(near(cx, cy, grey));
    // The pattern's box: 0.46 of 100 points, times 2.35, about 108 pixels wide.
    int wide = 0;
    // Counts the pixels of the middle row that differ from the background. The tolerance of 3
    // covers edge pixels that scaling and compression blend with the grey.
    for (int x = 0; x < picture.width; ++x) wide += near(x, cy, grey) ? 0 : 1;
    EXPECT_NEAR(wide, 108, 3);
}

}  // namespace
