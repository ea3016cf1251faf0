/*
 * Turns packed RGBA pixels into PNG or JPEG bytes in memory and, as a separate step, writes a byte
 * buffer to disk. Both encoders pass validInput first, so their row arithmetic relies on a buffer
 * of exactly the stated size, and both answer failure with an empty vector. The PNG is assembled
 * chunk by chunk around one zlib stream; the JPEG comes whole from TurboJPEG.
 */
#include "engine/scene/PixelEncoder.h"

#include <turbojpeg.h>
#include <zlib.h>

#include <cstdio>

#include "engine/base/Log.h"

namespace engine {
namespace PixelEncoder {

namespace {

constexpr int64_t kMaxPixels = 16384LL * 16384LL;

bool validInput(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    // Widened before multiplying, since two large sides would overflow an int. A 2 x 3 picture
    // must bring exactly 24 bytes.
    int64_t pixels = int64_t(width) * height;
    if (pixels > kMaxPixels) return false;
    return int64_t(rgba.size()) == pixels * 4;
}

// Most significant byte first, as PNG wants its integers: 258 becomes 0, 0, 1, 2.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void pngChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    // The checksum covers type and data but not the length, so its start is marked after the
    // length is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, uInt(out.size() - start));
    put32(out, uint32_t(crc));
}

// Keeps screenshots faithful; size matters less for them.
constexpr int kJpegQuality = 95;

// Frees the library's encoder on every way out.
struct TurboJpeg {
    tjhandle handle = tjInitCompress();
    ~TurboJpeg() {
        if (handle) tjDestroy(handle);
    }
};

}  // namespace

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba,
                               bool withAlpha) {
    if (!validInput(width, height, rgba)) return {};
    const int channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> raw;
    raw.reserve(size_t(height) * (size_t(width) * channels + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        // The source step stays 4 bytes even for RGB; copying just the first 3 is what drops
        // alpha.
        const uint8_t* row = rgba.data() + size_t(y) * width * 4;
        for (int x = 0; x < width; ++x)
            raw.insert(raw.end(), row + x * 4, row + x * 4 + channels);
    }
    // Goes in as the worst-case capacity and comes back as the real length, hence the resize.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK) return {};
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(width));
    put32(ihdr, uint32_t(height));
    ihdr.push_back(8);                       // bit depth
    ihdr.push_back(withAlpha ? 6 : 2);       // colour type: RGBA or RGB
    ihdr.push_back(0);                       // compression
    ihdr.push_back(0);                       // filter
    ihdr.push_back(0);                       // interlace
    pngChunk(out, "IHDR", ihdr);
    pngChunk(out, "IDAT", packed);
    pngChunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> encodeJpeg(int width, int height, const std::vector<uint8_t>& rgba) {
    // JPEG holds each side in 16 bits, so 70000 x 1 passes the area limit but is refused here.
    if (!validInput(width, height, rgba) || width > 65535 || height > 65535) return {};
    TurboJpeg jpeg;
    if (!jpeg.handle) return {};
    // Starting from null lets the library allocate the output, which must go back through tjFree.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(jpeg.handle, rgba.data(), width, width * 4, height, TJPF_RGBA, &buffer, &size,
                                   TJSAMP_444, kJpegQuality, TJFLAG_ACCURATEDCT);
    std::vector<uint8_t> out;
    if (failed) {
        engine::log("Image: cannot encode a JPEG: %s", tjGetErrorStr2(jpeg.handle));
    } else {
        out.assign(buffer, buffer + size);
    }
    tjFree(buffer);
    return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        engine::log("Image: cannot write %s", path.c_str());
        return false;
    }
    size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
    // fclose comes first so that the file is closed even after a short write; it also flushes, so
    // it can fail by itself.
    bool ok = std::fclose(f) == 0 && written == bytes.size();
    if (!ok) engine::log("Image: cannot write %s", path.c_str());
    return ok;
}

}  // namespace PixelEncoder
}  // namespace engine
