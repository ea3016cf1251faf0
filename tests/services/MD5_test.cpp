/*
 * Checks whole-string md5() and the piecewise MD5 class against known digests. The class takes
 * input through its constructor or update() and gives the result through hexdigest(). The chosen
 * lengths crowd around 55, 56 and 64 bytes, where MD5 padding changes from one final block to two.
 */
#include "services/MD5.h"

#include <gtest/gtest.h>

#include <string>

#include "support/EngineTest.h"

namespace {

class MD5Test : public velmora_test::EngineTest {};

struct Vector {
    const char* text;
    const char* digest;
};

// RFC 1321, appendix A.5.
const Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST_F(MD5Test, MatchesTheRfcVectors) {
    for (const Vector& v : kRfc1321) EXPECT_EQ(md5(v.text), v.digest) << v.text;
}

TEST_F(MD5Test, PiecewiseUpdatesGiveTheSameDigest) {
    // Splits across the 64-byte block and the 56-byte padding boundary.
    std::string text(200, 'x');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    std::string whole = md5(text);
    // Cut 64 ends the first piece exactly on a block, while 65 leaves one byte waiting for the
    // second update().
    for (size_t cut : {1u, 55u, 56u, 63u, 64u, 65u, 128u, 199u}) {
        MD5 h;
        h.update(text.substr(0, cut));
        h.update(text.substr(cut));
        EXPECT_EQ(h.hexdigest(), whole) << cut;
    }
}

TEST_F(MD5Test, LengthsAroundThePaddingBoundary) {
    // Known digests of runs of 'a'.
    EXPECT_EQ(md5(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    // Padding adds a marker byte and an eight-byte length: 55 + 1 + 8 = 64 fits one block, but 56
    // bytes spill into a second.
    EXPECT_EQ(md5(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(md5(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
}

TEST_F(MD5Test, BinaryBytesAndFinalizeOnce) {
    // Digests from md5sum and openssl md5 over the same bytes.
    std::string bytes("\x00\xff\x80", 3);
    // The explicit length of 3 keeps the leading zero byte, where a plain C string would end.
    MD5 h(bytes);
    EXPECT_EQ(h.hexdigest(), "4fd64cb80c3f86e1e9d0f559af8b370f");
    // Reading the digest finishes the hash, so later input must not change it.
    h.update("ignored after the end");
    EXPECT_EQ(h.hexdigest(), "4fd64cb80c3f86e1e9d0f559af8b370f");

    std::string everyByte(256, '\0');
    for (int i = 0; i < 256; ++i) everyByte[i] = static_cast<char>(i);
    EXPECT_EQ(md5(everyByte), "e2c865db4162bed963bfaa9ef6ac18f0");
}

}  // namespace
