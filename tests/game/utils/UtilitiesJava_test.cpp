/*
 * Checks how Utilities turns calls to the Java side into plain C++ answers. JavaSide holds
 * scripted replies by class, method and signature; the tests remove classes, register values or
 * register nulls, then call the matching Utilities function and compare. Together they cover a
 * missing class, a null string, an ordinary answer and an overlong one. For calls without a
 * result, the log or JavaSide's call counter shows that the call got through.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/standins/JavaSide.h"
#include "game/utils/Utilities.h"
#include "support/EngineTest.h"

namespace {

using engine::JavaSide;
using engine::JavaValue;

constexpr const char kUtilities[] = "com/quorvex/swirlet/Utilities";
constexpr const char kActivity[] = "com/quorvex/swirlet/AppActivity";
constexpr const char kStringSig[] = "()Ljava/lang/String;";

// The fixture adds no setup, so each test states for itself which Java classes and answers it
// needs.
class UtilitiesJavaTest : public velmora_test::EngineTest {};

TEST_F(UtilitiesJavaTest, MissingClassesGiveTheNeutralAnswers) {
    // With both classes gone every lookup fails, and each getter has to fall back to its own
    // default: 0 for numbers, false for the connection, and a fixed text for the strings.
    JavaSide::unregisterClass(kUtilities);
    JavaSide::unregisterClass(kActivity);
    EXPECT_EQ(Utilities::getCurrentPackageVersion(), 0);
    EXPECT_FALSE(Utilities::hasInternetConnection());
    EXPECT_EQ(Utilities::getTotalMemoryKB(), 0);
    EXPECT_EQ(Utilities::getUsedMemoryKB(), 0);
    EXPECT_EQ(Utilities::getUsedGraphicsMemKB(), 0);
    EXPECT_EQ(Utilities::getLocale(), "US");
    EXPECT_EQ(Utilities::getLocaleId(), "en");
    // The fallback for the time zone is the same "US" as for the locale, not a zone name such as
    // the "Asia/Kolkata" scripted further down.
    EXPECT_EQ(Utilities::getTimezone(), "US");
    EXPECT_EQ(Utilities::getRandomUUID(), "");
    EXPECT_EQ(Utilities::getAppOpenSrc(), "direct");
    EXPECT_EQ(Utilities::getAppOpenRefTracking(), "n/a");
    // Void calls to a missing activity are skipped.
    Utilities::getFBUserInfo();
    Utilities::stopDiscoveryActions();
    Utilities::login();
    // The message is logged even though there is no activity to start, so it tells that login()
    // ran, not that a login began.
    EXPECT_TRUE(engine::LogCapture::contains("Triggering login flow.."));
}

TEST_F(UtilitiesJavaTest, DesktopJavaSideAnswersLikeADevice) {
    // A failed lookup reads 0, which would look like an old install to the
    // update rules; the desktop side answers a real version.
    EXPECT_GT(Utilities::getCurrentPackageVersion(), 0);
    EXPECT_FALSE(Utilities::getLocaleId().empty());
}

TEST_F(UtilitiesJavaTest, ScriptedAnswersArePassedOn) {
    JavaSide::registerValue(kUtilities, "getPackageVersion", "()I", JavaValue(int32_t(57)));
    JavaSide::registerValue(kUtilities, "hasInternetConnection", "()Z", JavaValue(true));
    // This is 3 * 1024 * 1024, that is 3 GB in KB. A device's memory fits in the 32-bit answer
    // because the unit is KB; in bytes this amount would overflow it.
    JavaSide::registerValue(kUtilities, "getTotalMemoryKB", "()I", JavaValue(int32_t(3145728)));
    JavaSide::registerValue(kUtilities, "getUsedMemoryKB", "()I", JavaValue(int32_t(200000)));
    JavaSide::registerValue(kUtilities, "getUsedGraphicsMemKB", "()I", JavaValue(int32_t(5000)));
    JavaSide::registerValue(kUtilities, "getLocale", kStringSig, JavaValue("IN"));
    JavaSide::registerValue(kUtilities, "getLocaleId", kStringSig, JavaValue("hi"));
    JavaSide::registerValue(kUtilities, "getTimezone", kStringSig, JavaValue("Asia/Kolkata"));
    JavaSide::registerValue(kUtilities, "getRandomUUID", kStringSig,
                            JavaValue("123e4567-e89b-12d3-a456-426614174000"));
    JavaSide::registerValue(kActivity, "getAppOpenSrc", kStringSig, JavaValue("notification"));
    // The names differ on the two sides: the Java method is getAppOpenTracking, while the C++
    // function that calls it is getAppOpenRefTracking.
    JavaSide::registerValue(kActivity, "getAppOpenTracking", kStringSig, JavaValue("ref=abc"));
    EXPECT_EQ(Utilities::getCurrentPackageVersion(), 57);
    EXPECT_TRUE(Utilities::hasInternetConnection());
    EXPECT_EQ(Utilities::getTotalMemoryKB(), 3145728);
    EXPECT_EQ(Utilities::getUsedMemoryKB(), 200000);
    EXPECT_EQ(Utilities::getUsedGraphicsMemKB(), 5000);
    EXPECT_EQ(Utilities::getLocale(), "IN");
    EXPECT_TRUE(engine::LogCapture::contains("Locale: IN"));
    EXPECT_EQ(Utilities::getLocaleId(), "hi");
    EXPECT_EQ(Utilities::getTimezone(), "Asia/Kolkata");
    EXPECT_EQ(Utilities::getRandomUUID(), "123e4567-e89b-12d3-a456-426614174000");
    EXPECT_TRUE(engine::LogCapture::contains("UUID: 123e4567"));
    EXPECT_EQ(Utilities::getAppOpenSrc(), "notification");
    EXPECT_EQ(Utilities::getAppOpenRefTracking(), "ref=abc");
}

TEST_F(UtilitiesJavaTest, NullStringsKeepTheDefaults) {
    // Here class and method are found and just the returned string is null. That has to lead to
    // the same defaults as a missing class, not to an empty text.
    JavaSide::registerValue(kUtilities, "getLocaleId", kStringSig, JavaValue::null());
    JavaSide::registerValue(kUtilities, "getTimezone", kStringSig, JavaValue::null());
    JavaSide::registerValue(kActivity, "getAppOpenSrc", kStringSig, JavaValue::null());
    EXPECT_EQ(Utilities::getLocaleId(), "en");
    EXPECT_EQ(Utilities::getTimezone(), "US");
    EXPECT_EQ(Utilities::getAppOpenSrc(), "direct");
}

TEST_F(UtilitiesJavaTest, ActivityCallsReachTheJavaSide) {
    // V marks a method without a result, so the null registered here is a filler. The registration
    // is what lets the call be found and counted.
    JavaSide::registerValue(kActivity, "getFBUserInfo", "()V", JavaValue::null());
    JavaSide::registerValue(kActivity, "stopWifiDirect", "()V", JavaValue::null());
    JavaSide::registerValue(kActivity, "startLogin", "()V", JavaValue::null());
    Utilities::getFBUserInfo();
    Utilities::stopDiscoveryActions();
    Utilities::login();
    EXPECT_EQ(JavaSide::callCount(kActivity, "getFBUserInfo"), 1u);
    // Two of the C++ names differ from the Java methods they reach: stopDiscoveryActions calls
    // stopWifiDirect, and login calls startLogin. Whoever renames one side must keep the other in
    // step.
    EXPECT_EQ(JavaSide::callCount(kActivity, "stopWifiDirect"), 1u);
    EXPECT_EQ(JavaSide::callCount(kActivity, "startLogin"), 1u);
}

TEST_F(UtilitiesJavaTest, LongJavaTextsAreBounded) {
    // The answer has 1 << 20 = 1,048,576 characters and comes back cut to 4096, so a huge Java
    // text is shortened and not refused or replaced by the default.
    JavaSide::registerValue(kUtilities, "getLocaleId", kStringSig, JavaValue(std::string(1 << 20, 'e')));
    EXPECT_EQ(Utilities::getLocaleId().size(), 4096u);
}

}  // namespace
