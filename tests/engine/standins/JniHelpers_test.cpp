/*
 * Tests the helpers that copy Java strings and arrays into C++ types and back, without a Java VM.
 * The fixture fills a JNI function table with fakes that treat each Java reference as a pointer to
 * a plain C++ struct. Array lengths, released references and newly made strings are tracked in
 * globals that the fixture resets around each test. The tests are compiled only where
 * ENGINE_HAVE_JNI_H is defined.
 */
#include "engine/standins/JniHelpers.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

#ifdef ENGINE_HAVE_JNI_H

#include <cstring>
#include <string>
#include <vector>

namespace {

// A hand-made JNI environment: just the functions the helpers use, over
// plain C++ objects standing in for Java strings and arrays.
// Java strings are UTF-16.
struct FakeString {
    // Counts UTF-16 units, as Java does, so a character beyond the BMP takes two.
    std::u16string units;
};
struct FakeLongArray {
    std::vector<jlong> items;
};
struct FakeIntArray {
    std::vector<jint> items;
};
struct FakeObjectArray {
    std::vector<FakeString*> items;
};

// Counts DeleteLocalRef calls, so a test can check that references are given back.
int deletedRefs = 0;
// Owns the strings that newString allocates; TearDown deletes them. Strings that a test builds on
// its own stack must not be put here.
std::vector<FakeString*> made;

jsize JNICALL stringLength(JNIEnv*, jstring s) {
    return static_cast<jsize>(reinterpret_cast<FakeString*>(s)->units.size());
}
// start + n must stay within the string's length.
void JNICALL stringRegion(JNIEnv*, jstring s, jsize start, jsize n, jchar* out) {
    const auto& units = reinterpret_cast<FakeString*>(s)->units;
    for (jsize i = 0; i < n; ++i) out[i] = units[static_cast<size_t>(start + i)];
}
jstring JNICALL newString(JNIEnv*, const jchar* units, jsize n) {
    made.push_back(new FakeString{std::u16string(units, units + n)});
    return reinterpret_cast<jstring>(made.back());
}
// The modified-UTF-8 calls must not be used: they garble text beyond the BMP.
const char* JNICALL getUtf(JNIEnv*, jstring, jboolean*) {
    // Makes the test fail with a message as soon as a helper takes this route.
    ADD_FAILURE() << "GetStringUTFChars used";
    return nullptr;
}
jstring JNICALL newUtf(JNIEnv*, const char*) {
    ADD_FAILURE() << "NewStringUTF used";
    return nullptr;
}

std::u16string unitsOf(jstring s) { return reinterpret_cast<FakeString*>(s)->units; }
// Array lengths: the first byte of each fake tells which kind it is.
jsize JNICALL arrayLength(JNIEnv*, jarray a);
void JNICALL longRegion(JNIEnv*, jlongArray a, jsize start, jsize n, jlong* out) {
    auto* arr = reinterpret_cast<FakeLongArray*>(a);
    std::memcpy(out, arr->items.data() + start, sizeof(jlong) * static_cast<size_t>(n));
}
void JNICALL intRegion(JNIEnv*, jintArray a, jsize start, jsize n, jint* out) {
    auto* arr = reinterpret_cast<FakeIntArray*>(a);
    std::memcpy(out, arr->items.data() + start, sizeof(jint) * static_cast<size_t>(n));
}
jobject JNICALL objectElement(JNIEnv*, jobjectArray a, jsize i) {
    // Hands out a pointer the test still owns, not a new object.
    return reinterpret_cast<jobject>(reinterpret_cast<FakeObjectArray*>(a)->items[static_cast<size_t>(i)]);
}
// Frees nothing, because the referenced strings belong to the test; the count is all that matters.
void JNICALL deleteRef(JNIEnv*, jobject) { ++deletedRefs; }

// Which fake a jarray points at, recorded when the test makes it.
std::vector<std::pair<void*, jsize>> lengths;
// Finds the length by address, since a bare pointer does not reveal which fake it is. An array the
// test forgot to enter in `lengths` reports 0 and would be copied as empty.
jsize JNICALL arrayLength(JNIEnv*, jarray a) {
    for (const auto& [p, n] : lengths)
        if (p == a) return n;
    return 0;
}

class JniHelpersTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Entries not set below stay null, so a helper that starts using another JNI function
        // crashes here at once and needs a new fake.
        std::memset(&table, 0, sizeof table);
        table.GetStringLength = stringLength;
        table.GetStringRegion = stringRegion;
        table.NewString = newString;
        table.GetStringUTFChars = getUtf;
        table.NewStringUTF = newUtf;
        table.GetArrayLength = arrayLength;
        table.GetLongArrayRegion = longRegion;
        table.GetIntArrayRegion = intRegion;
        table.GetObjectArrayElement = objectElement;
        table.DeleteLocalRef = deleteRef;
        // In C++ the member functions of JNIEnv forward through this pointer, so the helpers reach
        // the fakes with ordinary calls.
        env.functions = &table;
        deletedRefs = 0;
        // Arrays live on the test's stack and a later test may reuse an address, so old lengths
        // must not remain.
        lengths.clear();
    }
    void TearDown() override {
        for (auto* s : made) delete s;
        made.clear();
        EngineTest::TearDown();
    }
    JNINativeInterface_ table;
    JNIEnv env;
};

TEST_F(JniHelpersTest, StringsCopy) {
    FakeString s{u"rewardedVideoCoin"};
    EXPECT_EQ(engine::jni::toStdString(&env, reinterpret_cast<jstring>(&s)), "rewardedVideoCoin");
    // A null string or a null environment gives an empty result and touches no JNI function.
    EXPECT_EQ(engine::jni::toStdString(&env, nullptr), "");
    EXPECT_EQ(engine::jni::toStdString(nullptr, reinterpret_cast<jstring>(&s)), "");
    FakeString empty{u""};
    EXPECT_EQ(engine::jni::toStdString(&env, reinterpret_cast<jstring>(&empty)), "");
    // This local hides the global vector of the same name, which still owns the string.
    jstring made = engine::jni::toJString(&env, "key-0123456789ab");
    EXPECT_EQ(unitsOf(made), u"key-0123456789ab");
    EXPECT_EQ(unitsOf(engine::jni::toJString(&env, "")), u"");
    EXPECT_TRUE(engine::jni::toBool(JNI_TRUE));
    EXPECT_FALSE(engine::jni::toBool(JNI_FALSE));
}

// Names from contacts and social profiles carry accents and emoji: they cross
// as standard UTF-8 both ways, not Java's modified form.
TEST_F(JniHelpersTest, TextBeyondAsciiIsStandardUtf8BothWays) {
    // Covers each UTF-8 length: one byte for the letters, two for ë, three for € and four for the
    // emoji. The 13 bytes become 8 UTF-16 units, because the emoji needs a surrogate pair.
    const std::string utf8 = "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x98\x80";  // Zoë € 😀
    const std::u16string utf16 = u"Zo\u00EB \u20AC \U0001F600";
    FakeString name{utf16};
    EXPECT_EQ(engine::jni::toStdString(&env, reinterpret_cast<jstring>(&name)), utf8);
    EXPECT_EQ(unitsOf(engine::jni::toJString(&env, utf8)), utf16);
    // A NUL inside the text is kept.
    EXPECT_EQ(unitsOf(engine::jni::toJString(&env, std::string("a\0b", 3))),
              std::u16string(u"a\0b", 3));

    // What cannot be converted becomes U+FFFD instead of reaching the VM.
    FakeString lone{std::u16string(u"a") + char16_t(0xD83D) + u"b"};
    // EF BF BD is U+FFFD in UTF-8. The literal is split because "b" is also a hex digit and would
    // be read as part of the last escape.
    EXPECT_EQ(engine::jni::toStdString(&env, reinterpret_cast<jstring>(&lone)),
              "a\xEF\xBF\xBD" "b");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // In order: 80 has no lead byte; E2 needs two more bytes and gets one; C0 AF spends two bytes
    // on "/"; ED A0 80 would be U+D800; F4 90 80 80 would be U+110000.
    const std::vector<Case> bad = {
        {"stray continuation", "a\x80z"},
        {"cut short", "a\xE2\x82"},
        {"overlong", "a\xC0\xAFz"},
        {"surrogate", "a\xED\xA0\x80z"},
        {"beyond U+10FFFF", "a\xF4\x90\x80\x80z"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        std::u16string out = unitsOf(engine::jni::toJString(&env, c.bytes));
        // Room for the "a" and at least one replacement; how many replacements a bad sequence
        // yields is left open.
        ASSERT_GE(out.size(), 2u);
        EXPECT_EQ(out.front(), u'a');
        EXPECT_NE(out.find(char16_t(0xFFFD)), std::u16string::npos);
        for (char16_t u : out) EXPECT_FALSE(u >= 0xD800 && u <= 0xDFFF);
    }
}

TEST_F(JniHelpersTest, ArraysCopy) {
    // 5000000000 does not fit in 32 bits, so a copy through a narrower type would show.
    FakeLongArray longs{{5000000000LL, 1, 7}};
    lengths.emplace_back(&longs, 3);
    EXPECT_EQ(engine::jni::toVector(&env, reinterpret_cast<jlongArray>(&longs)),
              (std::vector<int64_t>{5000000000LL, 1, 7}));
    FakeIntArray ints{{4, 5}};
    lengths.emplace_back(&ints, 2);
    EXPECT_EQ(engine::jni::toVector(&env, reinterpret_cast<jintArray>(&ints)),
              (std::vector<int32_t>{4, 5}));
    // The cast picks the overload for long arrays; a bare nullptr would not say which one is
    // meant.
    EXPECT_TRUE(engine::jni::toVector(&env, static_cast<jlongArray>(nullptr)).empty());

    FakeString a{u"peer-a"}, b{u"peer-b"};
    FakeObjectArray names{{&a, &b}};
    lengths.emplace_back(&names, 2);
    EXPECT_EQ(engine::jni::toStringVector(&env, reinterpret_cast<jobjectArray>(&names)),
              (std::vector<std::string>{"peer-a", "peer-b"}));
    // One release per element. A VM keeps local references until the native call returns, so a
    // long array would otherwise pile them up.
    EXPECT_EQ(deletedRefs, 2);
}

}  // namespace

#endif  // ENGINE_HAVE_JNI_H
