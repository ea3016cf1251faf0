#include "engine/scene/PixelEncoder.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {
namespace PixelEncoder {

namespace {

constexpr int64_t kMaxPixels = 16384LL * 16384LL;

bool validInput(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    int64_t pixels = int64_t(width) * height;
    if (pixels > kMaxPixels) return false;
    return int64_t(rgba.size()) == pixels * 4;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void pngChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, uInt(out.size() - start));
    put32(out, uint32_t(crc));
}

// ---- JPEG -----------------------------------------------------------------

const int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                         12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                         35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                         58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// One flat quantiser for every component keeps the writer small; the pictures we
// write are screenshots, so size matters less than staying faithful.
constexpr int kQuant = 2;

// Our own Huffman tables, valid for any input: every DC category (0..11) gets a
// 4-bit code and every AC symbol (EOB, ZRL and run/size 0x01..0xFA) an 8-bit
// code, assigned canonically in symbol order.
struct HuffTable {
    uint16_t code[256] = {};
    uint8_t length[256] = {};
    std::vector<uint8_t> symbols;
    int bitsLength = 0;  // the single code length used
};

HuffTable makeDcTable() {
    HuffTable t;
    t.bitsLength = 4;
    for (int s = 0; s < 12; ++s) {
        t.symbols.push_back(uint8_t(s));
        t.code[s] = uint16_t(s);
        t.length[s] = 4;
    }
    return t;
}

HuffTable makeAcTable() {
    HuffTable t;
    t.bitsLength = 8;
    t.symbols.push_back(0x00);
    t.symbols.push_back(0xF0);
    for (int run = 0; run < 16; ++run)
        for (int size = 1; size <= 10; ++size) t.symbols.push_back(uint8_t((run << 4) | size));
    for (size_t i = 0; i < t.symbols.size(); ++i) {
        t.code[t.symbols[i]] = uint16_t(i);
        t.length[t.symbols[i]] = 8;
    }
    return t;
}

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    void put(uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            acc_ = uint8_t((acc_ << 1) | ((bits >> i) & 1u));
            if (++filled_ == 8) emit();
        }
    }
    void flush() {
        while (filled_ != 0) {
            acc_ = uint8_t((acc_ << 1) | 1u);
            if (++filled_ == 8) emit();
        }
    }

private:
    void emit() {
        out_.push_back(acc_);
        if (acc_ == 0xFF) out_.push_back(0x00);
        acc_ = 0;
        filled_ = 0;
    }
    std::vector<uint8_t>& out_;
    uint8_t acc_ = 0;
    int filled_ = 0;
};

int category(int v) {
    int a = v < 0 ? -v : v;
    int n = 0;
    while (a) {
        ++n;
        a >>= 1;
    }
    return n;
}

uint32_t magnitudeBits(int v, int cat) {
    return uint32_t(v >= 0 ? v : v + (1 << cat) - 1) & ((1u << cat) - 1u);
}

void forwardDct(const float in[64], float out[64]) {
    static float cosTable[8][8];
    static bool ready = false;
    if (!ready) {
        for (int x = 0; x < 8; ++x)
            for (int u = 0; u < 8; ++u) cosTable[x][u] = std::cos((2 * x + 1) * u * M_PI / 16.0);
        ready = true;
    }
    float tmp[64];
    for (int y = 0; y < 8; ++y)
        for (int u = 0; u < 8; ++u) {
            float s = 0;
            for (int x = 0; x < 8; ++x) s += in[y * 8 + x] * cosTable[x][u];
            tmp[y * 8 + u] = s * (u == 0 ? float(M_SQRT1_2) : 1.f) / 2.f;
        }
    for (int u = 0; u < 8; ++u)
        for (int v = 0; v < 8; ++v) {
            float s = 0;
            for (int y = 0; y < 8; ++y) s += tmp[y * 8 + u] * cosTable[y][v];
            out[v * 8 + u] = s * (v == 0 ? float(M_SQRT1_2) : 1.f) / 2.f;
        }
}

void encodeBlock(BitWriter& bw, const float block[64], int& prevDc, const HuffTable& dc,
                 const HuffTable& ac) {
    float coeffs[64];
    forwardDct(block, coeffs);
    int q[64];
    for (int i = 0; i < 64; ++i) q[i] = int(std::lround(coeffs[kZigzag[i]] / kQuant));
    // DC categories above 11 cannot be coded; the flat quantiser keeps DC within range.
    int diff = q[0] - prevDc;
    prevDc = q[0];
    int cat = category(diff);
    bw.put(dc.code[cat], dc.length[cat]);
    if (cat) bw.put(magnitudeBits(diff, cat), cat);
    int run = 0;
    for (int i = 1; i < 64; ++i) {
        if (q[i] == 0) {
            ++run;
            continue;
        }
        while (run > 15) {
            bw.put(ac.code[0xF0], ac.length[0xF0]);
            run -= 16;
        }
        int c = category(q[i]);
        if (c > 10) {  // out of the AC range: clamp rather than write a broken stream
            q[i] = q[i] > 0 ? 1023 : -1023;
            c = 10;
        }
        int sym = (run << 4) | c;
        bw.put(ac.code[sym], ac.length[sym]);
        bw.put(magnitudeBits(q[i], c), c);
        run = 0;
    }
    if (run > 0) bw.put(ac.code[0x00], ac.length[0x00]);
}

void writeDht(std::vector<uint8_t>& out, int tableClass, int id, const HuffTable& t) {
    out.push_back(0xFF);
    out.push_back(0xC4);
    put16(out, uint16_t(2 + 1 + 16 + t.symbols.size()));
    out.push_back(uint8_t((tableClass << 4) | id));
    for (int len = 1; len <= 16; ++len)
        out.push_back(len == t.bitsLength ? uint8_t(t.symbols.size()) : 0);
    out.insert(out.end(), t.symbols.begin(), t.symbols.end());
}

}  // namespace

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba,
                               bool withAlpha) {
    if (!validInput(width, height, rgba)) return {};
    const int channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> raw;
    raw.reserve(size_t(height) * (size_t(width) * channels + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        const uint8_t* row = rgba.data() + size_t(y) * width * 4;
        for (int x = 0; x < width; ++x)
            raw.insert(raw.end(), row + x * 4, row + x * 4 + channels);
    }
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
    if (!validInput(width, height, rgba) || width > 65535 || height > 65535) return {};
    static const HuffTable dc = makeDcTable();
    static const HuffTable ac = makeAcTable();

    std::vector<uint8_t> out = {0xFF, 0xD8};
    // APP0 (JFIF 1.01, no density information).
    const uint8_t app0[] = {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01,
                            0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};
    out.insert(out.end(), app0, app0 + sizeof(app0));
    // DQT: one 8-bit table, id 0.
    out.push_back(0xFF);
    out.push_back(0xDB);
    put16(out, 2 + 1 + 64);
    out.push_back(0x00);
    for (int i = 0; i < 64; ++i) out.push_back(uint8_t(kQuant));
    // SOF0: baseline, 8-bit, three components, no subsampling, all on table 0.
    out.push_back(0xFF);
    out.push_back(0xC0);
    put16(out, 8 + 3 * 3);
    out.push_back(8);
    put16(out, uint16_t(height));
    put16(out, uint16_t(width));
    out.push_back(3);
    for (int c = 1; c <= 3; ++c) {
        out.push_back(uint8_t(c));
        out.push_back(0x11);
        out.push_back(0x00);
    }
    writeDht(out, 0, 0, dc);
    writeDht(out, 1, 0, ac);
    // SOS.
    out.push_back(0xFF);
    out.push_back(0xDA);
    put16(out, 6 + 2 * 3);
    out.push_back(3);
    for (int c = 1; c <= 3; ++c) {
        out.push_back(uint8_t(c));
        out.push_back(0x00);
    }
    out.push_back(0);
    out.push_back(63);
    out.push_back(0);

    BitWriter bw(out);
    int prev[3] = {0, 0, 0};
    for (int by = 0; by < height; by += 8) {
        for (int bx = 0; bx < width; bx += 8) {
            float blocks[3][64];
            for (int y = 0; y < 8; ++y) {
                int sy = std::min(by + y, height - 1);
                for (int x = 0; x < 8; ++x) {
                    int sx = std::min(bx + x, width - 1);
                    const uint8_t* p = rgba.data() + (size_t(sy) * width + sx) * 4;
                    float r = p[0], g = p[1], b = p[2];
                    blocks[0][y * 8 + x] = 0.299f * r + 0.587f * g + 0.114f * b - 128.f;
                    blocks[1][y * 8 + x] = -0.168736f * r - 0.331264f * g + 0.5f * b;
                    blocks[2][y * 8 + x] = 0.5f * r - 0.418688f * g - 0.081312f * b;
                }
            }
            for (int c = 0; c < 3; ++c) encodeBlock(bw, blocks[c], prev[c], dc, ac);
        }
    }
    bw.flush();
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        engine::log("Image: cannot write %s", path.c_str());
        return false;
    }
    size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
    bool ok = std::fclose(f) == 0 && written == bytes.size();
    if (!ok) engine::log("Image: cannot write %s", path.c_str());
    return ok;
}

}  // namespace PixelEncoder
}  // namespace engine
