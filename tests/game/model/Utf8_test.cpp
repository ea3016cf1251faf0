/*
 * Checks isValidUtf8 and repairUtf8 against each other: text that validates must come back byte
 * for byte, and text that does not must be repaired into text that validates.
 */
#include "game/model/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Test, ValidTextIsUnchanged) {
    for (const std::string& text : {std::string(""), std::string("Anon123"),
                                   std::string("J\xC3\xBCrgen"),           // 2-byte
                                   std::string("\xE2\x82\xAC 5"),          // 3-byte
                                   std::string("\xF0\x9F\x98\x80 smile")}) {  // 4-byte
        EXPECT_TRUE(isValidUtf8(text)) << text;
        EXPECT_EQ(repairUtf8(text), text);
    }
}

TEST(Utf8Test, InvalidSequencesBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    // In these rows each rejected byte yields its own replacement, so the two bytes C0 AF become
    // two characters, not one. The first literal is split because a hex escape takes in every hex
    // digit after it and would swallow the b.
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"a\xFF" "b", "a" + r + "b"},                 // never valid byte
        {"\xC3", r},                                  // truncated sequence
        {"\xC0\xAF", r + r},                          // overlong
        {"\xE0\x80\xAF", r + r + r},                  // overlong 3-byte
        {"\xED\xA0\x80", r + r + r},                  // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},          // above U+10FFFF
        {"ok\x80", "ok" + r},                         // lone continuation
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(isValidUtf8(c.in));
        std::string repaired = repairUtf8(c.in);
        EXPECT_EQ(repaired, c.out);
        EXPECT_TRUE(isValidUtf8(repaired));
    }
}

}  // namespace
