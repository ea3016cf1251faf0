/*
 * Follows pictures from file bytes to sprites: image headers give the size, textures take it from
 * the image, and sprites take it from a texture or a named sheet frame. Small hand-built PNG and
 * JPEG headers stand for image files, and plist text written to the temporary folder stands for
 * sheets. Missing pictures must give placeholders, while unknown frame names give null unless the
 * cache is permissive. The later tests count references to show that the texture cache, queued
 * answers and sprites hold and release textures correctly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

// Builds the signature and an IHDR chunk, 33 bytes, with no image data and zeros for the CRC. That
// serves tests that need just the size; a full decoder would refuse it.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> d = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Writes both numbers with the highest byte first: 300 becomes 0, 0, 1, 44.
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) d.push_back(uint8_t(v >> s));
    for (uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) d.push_back(b);  // depth, colour type, ..., CRC
    return d;
}

// Start marker, a 16-byte JFIF segment and a baseline frame header, with no image data. The JFIF
// segment comes first so that a reader has to skip by length to reach the size.
std::vector<uint8_t> jpegHeader(uint16_t w, uint16_t h) {
    std::vector<uint8_t> d = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    // Height is stored before width; 480 becomes 1, 224 and 640 becomes 2, 128. The length 17
    // covers itself, the precision, the size, the count and three components of 3 bytes.
    std::vector<uint8_t> sof = {0xFF, 0xC0, 0, 17, 8, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 3,
                                1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
    d.insert(d.end(), sof.begin(), sof.end());
    return d;
}

class SpriteTest : public velmora_test::EngineTest {
protected:
    std::string write(const std::string& name, const std::string& text) {
        std::string path = tempDir() + "/" + name;
        // The temporary stream closes with this statement, so the file is complete on return.
        // Binary mode matters because image bytes pass through here too.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        // Building the string from a range keeps the zero bytes, where a C string would stop at
        // the first one.
        return write(name, std::string(bytes.begin(), bytes.end()));
    }
};

TEST_F(SpriteTest, ImageSizeComesFromPngAndJpegHeadersAndBadBytesFail) {
    Image img;
    auto png = pngHeader(300, 120);
    ASSERT_TRUE(img.initWithImageData(png.data(), png.size()));
    EXPECT_EQ(img.getFileType(), Image::Format::PNG);
    EXPECT_EQ(img.getWidth(), 300);
    EXPECT_EQ(img.getHeight(), 120);
    auto jpg = jpegHeader(640, 480);
    ASSERT_TRUE(img.initWithImageData(jpg.data(), jpg.size()));
    EXPECT_EQ(img.getFileType(), Image::Format::JPG);
    EXPECT_EQ(img.getWidth(), 640);
    EXPECT_EQ(img.getHeight(), 480);

    // The cut PNG has 20 bytes, enough for the width but not the height. The broken JPEG claims a
    // segment of 200 bytes with one byte of content. The GIF bytes are a format the image must
    // refuse, and the last case has a width of zero.
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {0x89, 'P', 'N', 'G'},
        std::vector<uint8_t>(png.begin(), png.begin() + 20),  // cut inside IHDR
        {0xFF, 0xD8, 0xFF, 0xC0, 0, 200, 8},                  // segment longer than the data
        {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},
        pngHeader(0, 10),
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_FALSE(img.initWithImageData(bad[i].data(), bad[i].size())) << "case " << i;
        // The same image held the JPEG before the first case, so a failed load must also drop the
        // earlier data.
        EXPECT_FALSE(img.hasData());
    }
}

TEST_F(SpriteTest, SpriteFromFileTakesTheImageSizeOrAPlaceholder) {
    std::string path = writeBytes("ball.png", pngHeader(64, 32));
    Sprite* real = Sprite::create(path);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->getContentSize(), Size(64, 32));
    EXPECT_EQ(real->getTextureFile(), path);
    EXPECT_TRUE(real->getTexture()->hasImage());

    // A missing picture doesn't make create() fail: the sprite gets the placeholder size, and the
    // log names the file.
    Sprite* missing = Sprite::create("no/such/picture.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Texture2D::PLACEHOLDER_SIZE);
    EXPECT_GT(missing->getContentSize().width, 0.f);
    EXPECT_TRUE(LogCapture::contains("no/such/picture.png"));

    Sprite* plain = Sprite::create();
    // With no texture at all, the rectangle alone sets the content size.
    plain->setTextureRect(Rect(0, 0, 30, 40));
    EXPECT_EQ(plain->getContentSize(), Size(30, 40));
    plain->setFlippedX(true);
    EXPECT_TRUE(plain->isFlippedX());
    EXPECT_FALSE(plain->isFlippedY());
}

TEST_F(SpriteTest, SheetFramesAreReadByNameAndUnknownNamesAnswerNull) {
    // The red tile is trimmed, 90x80 cut from a 92x84 source, and the blue one is stored rotated,
    // so stored and original sizes differ in both.
    const std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>tile_red.png</key><dict>
      <key>frame</key><string>{{2,4},{90,80}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{92,84}</string>
    </dict>
    <key>tile_blue.png</key><dict>
      <key>frame</key><string>{{100,4},{50,70}}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{70,50}</string>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>tiles.png</string></dict>
</dict></plist>)";
    std::string path = write("tiles.plist", plist);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path);
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(path));
    SpriteFrame* red = cache->getSpriteFrameByName("tile_red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getRect(), Rect(2, 4, 90, 80));
    EXPECT_EQ(red->getOriginalSize(), Size(92, 84));
    // The texture name in the sheet is resolved against the folder of the plist.
    EXPECT_EQ(red->getTextureFile(), tempDir() + "/tiles.png");
    SpriteFrame* blue = cache->getSpriteFrameByName("tile_blue.png");
    ASSERT_NE(blue, nullptr);
    EXPECT_TRUE(blue->isRotated());

    Sprite* s = Sprite::createWithSpriteFrameName("tile_red.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getSpriteFrameName(), "tile_red.png");
    // The sprite takes the untrimmed source size, not the 90x80 of the stored rectangle.
    EXPECT_EQ(s->getContentSize(), Size(92, 84));
    s->setSpriteFrame("tile_blue.png");
    EXPECT_EQ(s->getSpriteFrameName(), "tile_blue.png");
    s->setSpriteFrame("tile_green.png");  // unknown: keeps its picture
    EXPECT_EQ(s->getSpriteFrameName(), "tile_blue.png");

    EXPECT_EQ(Sprite::createWithSpriteFrameName("tile_green.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("tile_green.png"), nullptr);
    // The name has been asked for three times by now, through setSpriteFrame(),
    // createWithSpriteFrameName() and the cache itself, yet it's logged once.
    EXPECT_EQ(LogCapture::count("no sprite frame named tile_green.png"), 1u) << "one line per name";

    cache->setPermissive(true);
    // The earlier misses for this name must not stick: once the cache is permissive, the same call
    // answers with a placeholder frame.
    Sprite* stand = Sprite::createWithSpriteFrameName("tile_green.png");
    ASSERT_NE(stand, nullptr);
    EXPECT_TRUE(stand->getSpriteFrame()->isPlaceholder());
    EXPECT_EQ(stand->getContentSize(), Texture2D::PLACEHOLDER_SIZE);
}

TEST_F(SpriteTest, MissingOrBrokenSheetsAreRememberedWithoutFrames) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("sheets/absent.plist");
    // A sheet that couldn't be read still counts as loaded, so this flag doesn't say that its
    // frames exist.
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheets/absent.plist"));
    // The text breaks off after a frame's key, so the file can be read but not parsed.
    std::string broken = write("broken.plist", "<plist><dict><key>frames</key><dict><key>x</key>");
    cache->addSpriteFramesWithFile(broken);
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(broken));
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_TRUE(LogCapture::contains("broken.plist"));
}

TEST_F(SpriteTest, TextureRemovalWhileShownIsSafeAndAsyncAnswersOnALaterFrame) {
    std::string path = writeBytes("pic.png", pngHeader(8, 8));
    TextureCache* cache = TextureCache::getInstance();
    Sprite* s = Sprite::create(path);
    // Balanced by the release() below; it keeps the sprite, and through it the texture, alive
    // while the cache entry is removed.
    s->retain();
    Texture2D* t = cache->getTextureForKey(path);
    ASSERT_EQ(s->getTexture(), t);
    // Removal gives up the cache's own reference and the key, not the texture object.
    cache->removeTextureForKey(path);
    EXPECT_EQ(cache->getTextureForKey(path), nullptr);
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 8) << "the sprite still holds it";
    s->release();

    Texture2D* answered = nullptr;
    cache->addImageAsync(path, [&answered](Texture2D* tex) { answered = tex; });
    EXPECT_EQ(answered, nullptr);
    // The answer arrives here, even though the file is loaded anew after the removal above. The
    // lambda writes to a local, so the frame has to run within the test.
    frame();
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->getContentSize(), Size(8, 8));
}

TEST_F(SpriteTest, AnAsyncAnswerDroppedUnrunLetsItsTextureGo) {
    std::string path = writeBytes("pic.png", pngHeader(8, 8));
    TextureCache* cache = TextureCache::getInstance();
    bool answered = false;
    cache->addImageAsync(path, [&answered](Texture2D*) { answered = true; });
    // The texture is already in the cache when addImageAsync() returns; just the answer waits.
    // This RefPtr adds a holder of its own, so the count can still be read after the others let
    // go.
    const RefPtr<Texture2D> watched(cache->getTextureForKey(path));
    ASSERT_TRUE(watched);
    // Holders now are the cache, the queued answer and watched. The count should go from 3 to 2
    // when the queue is cleared, and to 1 when the key is removed.
    const unsigned int whileQueued = watched->getReferenceCount();
    // An engine that stops drops what was posted to it unrun.
    EngineThread::clear();
    EXPECT_FALSE(answered);
    EXPECT_EQ(watched->getReferenceCount(), whileQueued - 1) << "the dropped answer still holds the texture";
    cache->removeTextureForKey(path);
    EXPECT_EQ(watched->getReferenceCount(), 1u) << "only ours is left";
}

TEST_F(SpriteTest, AnAsyncAnswerThatRanLetsItsTextureGo) {
    std::string path = writeBytes("pic.png", pngHeader(8, 8));
    TextureCache* cache = TextureCache::getInstance();
    // Loading up front puts the texture in the cache, so the baseline is taken with no answer
    // queued and the async call must return this same object.
    const RefPtr<Texture2D> watched(cache->addImage(path));
    const unsigned int before = watched->getReferenceCount();
    Texture2D* answered = nullptr;
    cache->addImageAsync(path, [&answered](Texture2D* tex) { answered = tex; });
    frame();
    EXPECT_EQ(answered, watched.get());
    // Whatever the queued answer held must be given back once it has run.
    EXPECT_EQ(watched->getReferenceCount(), before);
}

TEST_F(SpriteTest, ASpriteKeepsTheFrameNameAndFileItWasGivenWhenTheFrameIsRenamed) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    SpriteFrame* frame = SpriteFrame::create("sheets/board.png", Rect(0, 0, 40, 30));
    cache->addSpriteFrame(frame, "cell_dark.png");
    Sprite* before = Sprite::createWithSpriteFrameName("cell_dark.png");
    ASSERT_NE(before, nullptr);
    // The same frame registered under a second name takes that name.
    cache->addSpriteFrame(frame, "cell_light.png");
    Sprite* after = Sprite::createWithSpriteFrameName("cell_light.png");
    ASSERT_NE(after, nullptr);
    // The name belongs to the sprite from the moment it was given; reading it through the shared
    // frame would give cell_light.png here.
    EXPECT_EQ(before->getSpriteFrameName(), "cell_dark.png");
    EXPECT_EQ(after->getSpriteFrameName(), "cell_light.png");
    EXPECT_EQ(before->getTextureFile(), "sheets/board.png");
    // A clone carries over the texture file and the frame's current name, which is the second one.
    EXPECT_EQ(frame->clone()->getTextureFile(), "sheets/board.png");
    EXPECT_EQ(frame->clone()->getName(), "cell_light.png");

    // A texture replaces the frame: no frame name, the texture's file.
    before->setTexture(static_cast<Texture2D*>(nullptr));
    // After a null texture, name and file read as empty strings instead of keeping the frame's old
    // values.
    EXPECT_EQ(before->getSpriteFrameName(), "");
    EXPECT_EQ(before->getTextureFile(), "");
    EXPECT_EQ(Sprite::create()->getSpriteFrameName(), "");
}

}  // namespace
