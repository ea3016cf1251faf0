/*
 * Runs zlib's CRC-32 over the bytes and prints it zero-padded, so empty input gives 00000000.
 */
#include "game/model/SaveChecksum.h"

#include <zlib.h>

#include <cstdio>

std::string saveChecksum(const std::string& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // crc32 takes a 32-bit length; feed longer texts in pieces.
    const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
        const uInt n = static_cast<uInt>(left > (1u << 30) ? (1u << 30) : left);
        crc = crc32(crc, p, n);
        p += n;
        left -= n;
    }
    char text[9];
    // The mask keeps 32 bits where uLong is wider; eight digits and the terminator fill text.
    std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(crc & 0xffffffffUL));
    return text;
}
