/*
 * Encodes byte by byte, so a multi-byte UTF-8 character becomes several "%XX" groups.
 */
#include "services/UrlEncode.h"

#include <cctype>

std::string urlEncodeComponent(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, because isalnum is undefined for negative values and c >> 4 must stay within 0 to
    // 15.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // A slash, 0x2F, gives the digits 2 and F.
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}
