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
struct FakeString {
    std::string utf8;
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

int releasedStrings = 0;
int deletedRefs = 0;
std::vector<FakeString*> made;

const char* JNICALL getUtf(JNIEnv*, jstring s, jboolean*) {
    return reinterpret_cast<FakeString*>(s)->utf8.c_str();
}
void JNICALL releaseUtf(JNIEnv*, jstring, const char*) { ++releasedStrings; }
jstring JNICALL newUtf(JNIEnv*, const char* text) {
    made.push_back(new FakeString{text});
    return reinterpret_cast<jstring>(made.back());
}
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
    return reinterpret_cast<jobject>(reinterpret_cast<FakeObjectArray*>(a)->items[static_cast<size_t>(i)]);
}
void JNICALL deleteRef(JNIEnv*, jobject) { ++deletedRefs; }

// Which fake a jarray points at, recorded when the test makes it.
std::vector<std::pair<void*, jsize>> lengths;
jsize JNICALL arrayLength(JNIEnv*, jarray a) {
    for (const auto& [p, n] : lengths)
        if (p == a) return n;
    return 0;
}

class JniHelpersTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::memset(&table, 0, sizeof table);
        table.GetStringUTFChars = getUtf;
        table.ReleaseStringUTFChars = releaseUtf;
        table.NewStringUTF = newUtf;
        table.GetArrayLength = arrayLength;
        table.GetLongArrayRegion = longRegion;
        table.GetIntArrayRegion = intRegion;
        table.GetObjectArrayElement = objectElement;
        table.DeleteLocalRef = deleteRef;
        env.functions = &table;
        releasedStrings = deletedRefs = 0;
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

TEST_F(JniHelpersTest, StringsCopyAndRelease) {
    FakeString s{"rewardedVideoCoin"};
    EXPECT_EQ(engine::jni::toStdString(&env, reinterpret_cast<jstring>(&s)), "rewardedVideoCoin");
    EXPECT_EQ(releasedStrings, 1);
    EXPECT_EQ(engine::jni::toStdString(&env, nullptr), "");
    EXPECT_EQ(engine::jni::toStdString(nullptr, reinterpret_cast<jstring>(&s)), "");
    jstring made = engine::jni::toJString(&env, "key-0123456789ab");
    EXPECT_EQ(reinterpret_cast<FakeString*>(made)->utf8, "key-0123456789ab");
    EXPECT_TRUE(engine::jni::toBool(JNI_TRUE));
    EXPECT_FALSE(engine::jni::toBool(JNI_FALSE));
}

TEST_F(JniHelpersTest, ArraysCopy) {
    FakeLongArray longs{{5000000000LL, 1, 7}};
    lengths.emplace_back(&longs, 3);
    EXPECT_EQ(engine::jni::toVector(&env, reinterpret_cast<jlongArray>(&longs)),
              (std::vector<int64_t>{5000000000LL, 1, 7}));
    FakeIntArray ints{{4, 5}};
    lengths.emplace_back(&ints, 2);
    EXPECT_EQ(engine::jni::toVector(&env, reinterpret_cast<jintArray>(&ints)),
              (std::vector<int32_t>{4, 5}));
    EXPECT_TRUE(engine::jni::toVector(&env, static_cast<jlongArray>(nullptr)).empty());

    FakeString a{"peer-a"}, b{"peer-b"};
    FakeObjectArray names{{&a, &b}};
    lengths.emplace_back(&names, 2);
    EXPECT_EQ(engine::jni::toStringVector(&env, reinterpret_cast<jobjectArray>(&names)),
              (std::vector<std::string>{"peer-a", "peer-b"}));
    EXPECT_EQ(deletedRefs, 2);
}

}  // namespace

#endif  // ENGINE_HAVE_JNI_H
