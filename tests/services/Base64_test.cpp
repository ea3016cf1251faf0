#include "services/Base64.h"

#include <gtest/gtest.h>

#include <string>

#include "support/EngineTest.h"

namespace {

class Base64Test : public velmora_test::EngineTest {};

std::string encode(const std::string& s) {
    return base64_encode(reinterpret_cast<const unsigned char*>(s.data()),
                         static_cast<unsigned int>(s.size()));
}

struct Vector {
    const char* plain;
    const char* encoded;
};

// RFC 4648, section 10.
const Vector kRfc4648[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST_F(Base64Test, EncodesTheRfcVectors) {
    for (const Vector& v : kRfc4648) EXPECT_EQ(encode(v.plain), v.encoded) << v.plain;
}

TEST_F(Base64Test, DecodesTheRfcVectors) {
    for (const Vector& v : kRfc4648) EXPECT_EQ(base64_decode(v.encoded), v.plain) << v.encoded;
}

TEST_F(Base64Test, RoundTripsEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    std::string text = encode(all);
    EXPECT_EQ(text.size(), 344u);
    EXPECT_EQ(base64_decode(text), all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
}

TEST_F(Base64Test, PaddingFollowsTheLastGroup) {
    const unsigned char three[] = {1, 2, 3};
    EXPECT_EQ(base64_encode(three, 3), "AQID");
    const unsigned char one[] = {0xFF};
    EXPECT_EQ(base64_encode(one, 1), "/w==");
    EXPECT_EQ(base64_encode(nullptr, 5), "");
}

TEST_F(Base64Test, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"Zg xxxx", "f"},            // space after two characters: one byte
        {"Zm9v\nYmFy", "foo"},       // line break ends the text
        {"Zm9v=YmFy", "foo"},        // first "=" ends the text
        {"Z", ""},                   // single left-over character gives nothing
        {"Zm9vY", "foo"},            // ... also after full groups
        {"Zm9vYg", "foob"},          // two left over: one byte
        {"Zm9vYmE", "fooba"},        // three left over: two bytes
        {"!!!!", ""},
        {std::string("Zm\0v", 4), std::string(1, 'f')},  // embedded NUL stops
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(base64_decode(c.in), c.out) << c.in;
}

TEST_F(Base64Test, JunkNeverReadsPastTheInput) {
    // A text that is not terminated where its size says: only the given bytes
    // count, whatever follows them in memory.
    const char buffer[] = "Zm9vYmFyZm9v";
    std::string partial(buffer, 5);
    EXPECT_EQ(base64_decode(partial), "foo");
    std::string high = "\xff\xfe\x80Zm9v";
    EXPECT_EQ(base64_decode(high), "");
}

}  // namespace
