/*
 * Turns the bytes of a PNG or JPEG into tightly packed RGBA rows, choosing the decoder by the
 * leading signature bytes. The decoders fill a local bitmap and move it to the caller's after the
 * library reports success, so a failure halfway through costs the caller nothing.
 */
#include "engine/render/ImageDecoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstring>

namespace engine {
namespace render {

namespace {

bool decodePng(const std::vector<uint8_t>& bytes, Bitmap* out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    Bitmap decoded(int(image.width), int(image.height));
    if (decoded.empty() || !png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) {
        // A finished read releases the reader's state itself. This path also covers an empty size,
        // where the finish call did not run, so the state is freed here.
        png_image_free(&image);
        return false;
    }
    *out = std::move(decoded);
    return true;
}

bool decodeJpeg(const std::vector<uint8_t>& bytes, Bitmap* out) {
    tjhandle tj = tjInitDecompress();
    if (!tj) return false;
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    auto* data = const_cast<unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    bool ok = tjDecompressHeader3(tj, data, size, &width, &height, &subsampling, &colourspace) == 0 && width > 0 &&
              height > 0;
    Bitmap decoded;
    if (ok) {
        decoded = Bitmap(width, height);
        // Pitch 0 means rows of width * 4 bytes without padding, as Bitmap lays them out. JPEG has
        // no alpha, so TJPF_RGBA fills it with 255.
        ok = tjDecompress2(tj, data, size, decoded.rgba.data(), width, 0, height, TJPF_RGBA, 0) == 0;
    }
    tjDestroy(tj);
    if (ok) *out = std::move(decoded);
    return ok;
}

}  // namespace

bool decodeImage(const std::vector<uint8_t>& bytes, Bitmap* out) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return decodePng(bytes, out);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return decodeJpeg(bytes, out);
    return false;
}

}  // namespace render
}  // namespace engine
