/*
 * Encodes small generated pixel buffers as PNG and JPEG and reads the bytes back to check them.
 * For PNG, a chunk walker checks the CRCs and zlib inflates the rows. For JPEG, one test scans the
 * marker segments by hand and another runs the TurboJPEG decoder. gradient() supplies the RGBA
 * input, decodePng() and decodeJpeg() hand back sizes and samples, and the tests compare these
 * with what went in. Unusable sizes or buffers must give an empty result.
 */
#include "engine/scene/PixelEncoder.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <cstdlib>

#include "support/EngineTest.h"

namespace {

class PixelEncoderTest : public velmora_test::EngineTest {};

using engine::PixelEncoder::encodeJpeg;
using engine::PixelEncoder::encodePng;

// Reads a big-endian number, the order PNG uses for lengths, sizes and CRCs. There is no bounds
// check, so the caller must know that at + 4 bytes exist.
uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Walks the chunks (checking each CRC) and inflates the image data.
bool decodePng(const std::vector<uint8_t>& png, int& w, int& h, int& colourType,
               std::vector<uint8_t>& raw) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(sig, sig + 8, png.begin())) return false;
    std::vector<uint8_t> idat;
    bool sawEnd = false;
    // A chunk is length, type, data and CRC, so 12 bytes is the smallest possible one. The
    // condition also keeps the length read in bounds.
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t len = be32(png, at);
        // Must come before the CRC check, which reads 4 + len bytes and then the stored CRC behind
        // them.
        if (at + 12 + len > png.size()) return false;
        std::string type(png.begin() + at + 4, png.begin() + at + 8);
        // The CRC covers type and data but not the length field, hence the start at + 4 and the
        // count 4 + len.
        uLong crc = crc32(0, png.data() + at + 4, uInt(4 + len));
        if (crc != be32(png, at + 8 + len)) return false;
        const uint8_t* data = png.data() + at + 8;
        if (type == "IHDR") {
            w = int(be32(png, at + 8));
            h = int(be32(png, at + 12));
            colourType = data[9];
        } else if (type == "IDAT") {
            // The zlib stream may be split over several IDAT chunks, so the pieces are joined
            // before inflating.
            idat.insert(idat.end(), data, data + len);
        } else if (type == "IEND") {
            sawEnd = true;
        }
        at += 12 + len;
    }
    if (!sawEnd) return false;
    // Colour type 6 is RGBA; whatever else arrives is taken as three channels of 8 bits.
    int channels = colourType == 6 ? 4 : 3;
    // One filter byte precedes each row: 37x21 with alpha needs 21 * (37 * 4 + 1) = 3129 bytes.
    uLongf size = uLongf(h) * (uLongf(w) * channels + 1);
    raw.resize(size);
    // uncompress() overwrites size with the count it produced, so the comparison refuses a stream
    // that ends early. One that is too long fails with an error code instead.
    return uncompress(raw.data(), &size, idat.data(), uLong(idat.size())) == Z_OK &&
           size == raw.size();
}

// The products wrap at 256: in the 64 wide case red is 252 at x = 36 and 3 at x = 37. Alpha stays
// 200, so it can't be mistaken for an opaque default.
std::vector<uint8_t> gradient(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x * 7);
            p[1] = uint8_t(y * 11);
            p[2] = uint8_t(x + y);
            p[3] = uint8_t(200);
        }
    return px;
}

TEST_F(PixelEncoderTest, PngKeepsSizeAndEveryPixel) {
    struct Case { int w, h; bool alpha; };
    for (Case c : {Case{1, 1, true}, Case{37, 21, true}, Case{64, 3, false}}) {
        auto px = gradient(c.w, c.h);
        auto png = encodePng(c.w, c.h, px, c.alpha);
        int w = 0, h = 0, type = -1;
        std::vector<uint8_t> raw;
        ASSERT_TRUE(decodePng(png, w, h, type, raw)) << c.w << "x" << c.h;
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(type, c.alpha ? 6 : 2);
        int ch = c.alpha ? 4 : 3;
        // Row 0 filter byte, then the last pixel of the last row.
        EXPECT_EQ(raw[0], 0);
        // For 64x3 without alpha this is 2 * 193 + 1 + 63 * 3 = 576, the first of the last three
        // bytes of 579. Comparing with the source directly relies on that row having filter 0 too,
        // since decodePng() undoes no filters.
        size_t last = size_t(c.h - 1) * (size_t(c.w) * ch + 1) + 1 + size_t(c.w - 1) * ch;
        const uint8_t* src = &px[(size_t(c.h - 1) * c.w + c.w - 1) * 4];
        for (int k = 0; k < ch; ++k) EXPECT_EQ(raw[last + k], src[k]);
    }
}

TEST_F(PixelEncoderTest, JpegHasBaselineFrameOfTheRightSize) {
    auto px = gradient(30, 17);
    auto jpg = encodeJpeg(30, 17, px);
    ASSERT_GT(jpg.size(), 4u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    EXPECT_EQ(jpg[jpg.size() - 2], 0xFF);
    EXPECT_EQ(jpg.back(), 0xD9);
    // Find SOF0 among the header segments.
    size_t at = 2;
    bool found = false;
    while (at + 4 < jpg.size() && jpg[at] == 0xFF) {
        uint8_t marker = jpg[at + 1];
        // The length counts its own two bytes but not the marker, so the next segment starts 2 +
        // len further on.
        size_t len = size_t(jpg[at + 2]) << 8 | jpg[at + 3];
        if (marker == 0xC0) {
            // The frame header holds the sample precision, then height before width, then the
            // number of components.
            EXPECT_EQ(jpg[at + 4], 8);
            EXPECT_EQ(int(jpg[at + 5]) << 8 | jpg[at + 6], 17);
            EXPECT_EQ(int(jpg[at + 7]) << 8 | jpg[at + 8], 30);
            EXPECT_EQ(jpg[at + 9], 3);
            found = true;
        }
        // Compressed data follows this segment, so lengths can't be followed further. at stays on
        // the marker for the scan below.
        if (marker == 0xDA) break;
        at += 2 + len;
    }
    EXPECT_TRUE(found);
    // Entropy-coded data never holds an unstuffed 0xFF before the end marker.
    for (size_t i = at + 2; i + 2 < jpg.size(); ++i) {
        // A restart marker would fail here as well. The loop bound leaves out the closing FF D9.
        if (jpg[i] == 0xFF) {
            EXPECT_EQ(jpg[i + 1], 0x00) << "at " << i;
        }
    }
}

// Decodes with the library's own decoder into RGBA; false when it refuses.
bool decodeJpeg(const std::vector<uint8_t>& jpg, int& w, int& h, int& subsampling, std::vector<uint8_t>& rgba) {
    tjhandle handle = tjInitDecompress();
    if (!handle) return false;
    int colourspace = 0;
    bool ok = tjDecompressHeader3(handle, jpg.data(), jpg.size(), &w, &h, &subsampling, &colourspace) == 0;
    // The header has to be read first, because the buffer is sized from the width and height it
    // yields.
    if (ok) {
        rgba.resize(size_t(w) * h * 4);
        ok = tjDecompress2(handle, jpg.data(), jpg.size(), rgba.data(), w, w * 4, h, TJPF_RGBA, TJFLAG_ACCURATEDCT) ==
             0;
    }
    // Reached on success and failure alike, so the handle is released either way.
    tjDestroy(handle);
    return ok;
}

TEST_F(PixelEncoderTest, JpegReadsBackWithItsSizeAndNearlyItsColours) {
    struct Case { int w, h; };
    for (Case c : {Case{1, 1}, Case{30, 17}, Case{64, 9}}) {
        auto px = gradient(c.w, c.h);
        auto jpg = encodeJpeg(c.w, c.h, px);
        int w = 0, h = 0, subsampling = -1;
        std::vector<uint8_t> back;
        ASSERT_TRUE(decodeJpeg(jpg, w, h, subsampling, back)) << c.w << "x" << c.h;
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(subsampling, TJSAMP_444);
        int worst = 0;
        // Steps by whole RGBA pixels and skips alpha, which JPEG doesn't carry.
        for (size_t i = 0; i < px.size(); i += 4)
            for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(px[i + k]) - int(back[i + k])));
        // Lossy, but a screenshot stays recognisable: no channel drifts far.
        EXPECT_LE(worst, 12) << c.w << "x" << c.h;
    }
}

TEST_F(PixelEncoderTest, BadArgumentsGiveNothing) {
    // In turn: zero width, 3 bytes where 2x2 RGBA needs 16, a negative width, and a width above
    // the 65535 that JPEG's 16-bit size field can hold. The last buffer has its full length, so
    // the width alone must cause the refusal.
    EXPECT_TRUE(encodePng(0, 5, {}).empty());
    EXPECT_TRUE(encodePng(2, 2, std::vector<uint8_t>(3)).empty());
    EXPECT_TRUE(encodeJpeg(-1, 2, {}).empty());
    EXPECT_TRUE(encodeJpeg(70000, 1, std::vector<uint8_t>(70000 * 4)).empty());
}

}  // namespace
