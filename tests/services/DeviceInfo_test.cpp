/*
 * Checks how DeviceInfo turns the answers of Java methods into C++ values, and what it returns
 * when Java has none. Each test scripts the Java side through JavaSide, by class, method and JNI
 * signature, and then calls the matching getter. The advertising id takes another path: Java is
 * asked for it, and the value is handed in later through setGPSAdid and kept in KVStorage.
 */
#include "services/DeviceInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/standins/JavaSide.h"
#include "services/KVStorage.h"
#include "support/EngineTest.h"

namespace {

using engine::JavaArgs;
using engine::JavaSide;
using engine::JavaValue;

constexpr const char kClass[] = "com/quorvex/swirlet/DeviceInfo";
constexpr const char kStringSig[] = "()Ljava/lang/String;";

class DeviceInfoTest : public velmora_test::EngineTest {
protected:
    // Scripts the answer of one DeviceInfo Java method. The signature has to fit the value: "()I"
    // for an int, "()Z" for a bool, "()[J" for an array of longs.
    void answer(const char* method, const char* sig, JavaValue value) {
        JavaSide::registerValue(kClass, method, sig, value);
    }
};

TEST_F(DeviceInfoTest, MissingClassGivesTheNeutralAnswers) {
    // With the class gone the Java lookups fail, so the expected values below are the defaults on
    // the C++ side.
    JavaSide::unregisterClass(kClass);
    EXPECT_EQ(DeviceInfo::getDeviceName(), "n/a");
    EXPECT_EQ(DeviceInfo::getDeviceType(), "n/a");
    EXPECT_EQ(DeviceInfo::getAndroidAPIVersion(), 0);
    EXPECT_EQ(DeviceInfo::getDeviceIdType(), "n/a");
    EXPECT_EQ(DeviceInfo::getAdvertId(), "n/a");
    EXPECT_EQ(DeviceInfo::getOSVersion(), "n/a");
    // The default here is true, in line with the API version of 0 above.
    EXPECT_TRUE(DeviceInfo::androidVersionLessThenSeven());
    EXPECT_EQ(DeviceInfo::getCarrierName(), "n/a");
    EXPECT_EQ(DeviceInfo::getConnectionType(), "n/a");
    EXPECT_EQ(DeviceInfo::getDeviceMemoryInfo(), (std::vector<int64_t>{0, 0, 0}));
    // The platform name comes back even with no Java class registered.
    EXPECT_EQ(DeviceInfo::getPlatformName(), "android");
}

TEST_F(DeviceInfoTest, ScriptedAnswersArePassedOn) {
    answer("getDeviceName", kStringSig, JavaValue("Pixel 7"));
    answer("getOSVersion", kStringSig, JavaValue("14"));
    // One Java method feeds two getters: getDeviceIdType and getAdvertId both return this text.
    answer("getDeviceId", kStringSig, JavaValue("abc-123"));
    answer("getCarrierName", kStringSig, JavaValue("Carrier"));
    answer("getConnectionType", kStringSig, JavaValue("wifi"));
    answer("getAndroidAPIVersion", "()I", JavaValue(int32_t(34)));
    answer("androidVersionLessThenSeven", "()Z", JavaValue(false));
    EXPECT_EQ(DeviceInfo::getDeviceName(), "Pixel 7");
    EXPECT_EQ(DeviceInfo::getOSVersion(), "14");
    EXPECT_EQ(DeviceInfo::getDeviceIdType(), "abc-123");
    EXPECT_EQ(DeviceInfo::getAdvertId(), "abc-123");
    EXPECT_EQ(DeviceInfo::getCarrierName(), "Carrier");
    EXPECT_EQ(DeviceInfo::getConnectionType(), "wifi");
    EXPECT_EQ(DeviceInfo::getAndroidAPIVersion(), 34);
    EXPECT_FALSE(DeviceInfo::androidVersionLessThenSeven());
}

TEST_F(DeviceInfoTest, DeviceTypeIsPhoneForNonZero) {
    const struct {
        int32_t answer;
        // The Java int is tested against zero and not for its sign, so -3 still gives "phone".
        const char* type;
    } cases[] = {{1, "phone"}, {-3, "phone"}, {0, "tablet"}};
    for (const auto& c : cases) {
        answer("getDeviceType", "()I", JavaValue(c.answer));
        EXPECT_EQ(DeviceInfo::getDeviceType(), c.type) << c.answer;
    }
}

TEST_F(DeviceInfoTest, NullJavaStringKeepsTheDefault) {
    // The method exists here but returns null, a different path from the missing class, with the
    // same "n/a" as result.
    answer("getDeviceName", kStringSig, JavaValue::null());
    EXPECT_EQ(DeviceInfo::getDeviceName(), "n/a");
}

TEST_F(DeviceInfoTest, JavaTextsAreBounded) {
    answer("getDeviceName", kStringSig, JavaValue(std::string(100000, 'x')));
    EXPECT_EQ(DeviceInfo::getDeviceName().size(), 4096u);
    // A cut never splits a UTF-8 character.
    std::string accents;
    // 3000 two-byte characters make 6000 bytes. The limit of 4096 counts bytes, so 2048 whole
    // characters remain and the last two bytes still form one.
    for (int i = 0; i < 3000; ++i) accents += "\xc3\xa9";
    answer("getOSVersion", kStringSig, JavaValue(accents));
    std::string os = DeviceInfo::getOSVersion();
    EXPECT_EQ(os.size(), 4096u);
    EXPECT_EQ(os.substr(os.size() - 2), "\xc3\xa9");
}

TEST_F(DeviceInfoTest, MemoryFiguresKeepSixtyFourBits) {
    // 3 GiB is 3221225472, above the 32-bit signed maximum of 2147483647. Squeezed into an int32_t
    // it would turn into -1073741824, which the check for negative values would catch.
    const int64_t threeGiB = 3LL * 1024 * 1024 * 1024;
    answer("getDeviceMemoryInfo", "()[J", JavaValue(std::vector<int64_t>{threeGiB, 1, threeGiB / 2}));
    EXPECT_EQ(DeviceInfo::getDeviceMemoryInfo(), (std::vector<int64_t>{threeGiB, 1, threeGiB / 2}));
    for (int64_t v : DeviceInfo::getDeviceMemoryInfo()) EXPECT_GE(v, 0);

    // The result has three entries whatever Java sends: two values are padded with 0, five are cut
    // to the first three, and null gives three zeros.
    answer("getDeviceMemoryInfo", "()[J", JavaValue(std::vector<int64_t>{7, 1}));
    EXPECT_EQ(DeviceInfo::getDeviceMemoryInfo(), (std::vector<int64_t>{7, 1, 0}));
    answer("getDeviceMemoryInfo", "()[J", JavaValue(std::vector<int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(DeviceInfo::getDeviceMemoryInfo(), (std::vector<int64_t>{1, 2, 3}));
    answer("getDeviceMemoryInfo", "()[J", JavaValue::null());
    EXPECT_EQ(DeviceInfo::getDeviceMemoryInfo(), (std::vector<int64_t>{0, 0, 0}));
}

TEST_F(DeviceInfoTest, AdvertisingIdIsAskedForOnlyWhileNoneIsStored) {
    // The Java method returns void, so asking for the id yields nothing at once; the id arrives
    // through setGPSAdid.
    answer("getGPSAdid", "()V", JavaValue::null());
    EXPECT_EQ(DeviceInfo::getGPSAdid(), "");
    DeviceInfo::updateGPSAdid();
    EXPECT_EQ(JavaSide::callCount(kClass, "getGPSAdid"), 1u);
    DeviceInfo::setGPSAdid("gaid-1");
    EXPECT_EQ(KVStorage::getString("DEVICE_GPS_ADID"), "gaid-1");
    EXPECT_EQ(DeviceInfo::getGPSAdid(), "gaid-1");
    // An id is stored by now, so this update must leave the Java call count at 1.
    DeviceInfo::updateGPSAdid();
    EXPECT_EQ(JavaSide::callCount(kClass, "getGPSAdid"), 1u);
}

TEST_F(DeviceInfoTest, BuildVersionIsThePackageVersion) {
    JavaSide::registerValue("com/quorvex/swirlet/Utilities", "getPackageVersion", "()I",
                            JavaValue(int32_t(412)));
    // The package version is an int in Java and decimal text here: 412 becomes "412", and a
    // missing class gives "0".
    EXPECT_EQ(DeviceInfo::getBuildVersion(), "412");
    JavaSide::unregisterClass("com/quorvex/swirlet/Utilities");
    EXPECT_EQ(DeviceInfo::getBuildVersion(), "0");
}

}  // namespace
