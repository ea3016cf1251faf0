/*
 * Finds the format and size of a picture from its header bytes. readSize tries the PNG reader,
 * then the JPEG reader, and fills the outputs only when one succeeds. The init methods reset or
 * load the state around that call, so a failed parse leaves the format unknown and the size zero.
 */
#include "engine/scene/Image.h"

#include <fstream>
#include <iterator>

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

bool pngSize(const uint8_t* d, size_t n, int* w, int* h) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature takes 8 bytes, the chunk length and type 8 more, then width and height 4 each:
    // 24 in all.
    if (n < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (d[i] != sig[i]) return false;
    // The first chunk must be IHDR.
    if (d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R') return false;
    uint32_t width = be32(d + 16), height = be32(d + 20);
    // The upper bound keeps the casts to int from overflowing.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return false;
    *w = int(width);
    *h = int(height);
    return true;
}

bool jpegSize(const uint8_t* d, size_t n, int* w, int* h) {
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF) return false;
        uint8_t marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // no frame header before the data
        uint16_t len = be16(d + i + 2);
        // The length counts its own two bytes, so less than 2 is invalid. A segment running past
        // the buffer also fails, even if it is only metadata before the size.
        if (len < 2 || i + 2 + len > n) return false;
        // C4, C8 and CC fall inside the range but are not frame headers.
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // Height and width end 9 bytes after the marker starts; a length of 7 plus the 2
            // marker bytes just covers them.
            if (len < 7) return false;
            uint16_t height = be16(d + i + 5), width = be16(d + i + 7);
            if (width == 0 || height == 0) return false;
            *w = width;
            *h = height;
            return true;
        }
        i += 2 + len;
    }
    return false;
}

}  // namespace

bool Image::readSize(const uint8_t* data, size_t length, Format* format, int* width, int* height) {
    if (!data || length == 0) return false;
    int w = 0, h = 0;
    Format f = Format::UNKNOWN;
    if (pngSize(data, length, &w, &h)) {
        f = Format::PNG;
    } else if (jpegSize(data, length, &w, &h)) {
        f = Format::JPG;
    } else {
        return false;
    }
    // Each output is optional and may be null.
    if (format) *format = f;
    if (width) *width = w;
    if (height) *height = h;
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t length) {
    format_ = Format::UNKNOWN;
    width_ = height_ = 0;
    return readSize(data, length, &format_, &width_, &height_);
}

bool Image::initWithImageFile(const std::string& path) {
    // The path is stored first, so it is kept even when loading fails.
    path_ = path;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) return false;
    return initWithImageData(bytes.data(), bytes.size());
}

}  // namespace engine
