/*
 * Covers the bridge that carries the game's static Java calls to handlers on the desktop, and the
 * registry that carries calls the other way. A call is resolved by class, method name and exact
 * signature; JavaSide holds the handlers and a record of the calls made, while LogCapture shows
 * what was reported. Failed calls return a neutral value such as 0, false or an empty string, so
 * tests look at the record or the log to tell a failure from a real answer. Natives run either at
 * once or on the next frame, which the test triggers with frame().
 */
#include "engine/standins/JniBridge.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/standins/JavaSide.h"
#include "support/EngineTest.h"

using engine::JavaArgs;
using engine::JavaSide;
using engine::JavaValue;
using engine::JniBridge;
using engine::JniMethodInfo;
using engine::NativeRegistry;

namespace {

constexpr const char* kUtilities = "com/quorvex/swirlet/Utilities";
constexpr const char* kDeviceInfo = "com/quorvex/swirlet/DeviceInfo";
constexpr const char* kActivity = "com/quorvex/swirlet/AppActivity";
// Signature of a method that takes nothing and returns a String, shared by many lookups here.
constexpr const char* kString = "()Ljava/lang/String;";

using JniBridgeTest = velmora_test::EngineTest;

TEST_F(JniBridgeTest, DesktopDefaultsAnswerThePlatformQueries) {
    EXPECT_TRUE(JniBridge::callStaticBooleanMethod(kUtilities, "hasInternetConnection", "()Z"));
    EXPECT_GT(JniBridge::callStaticIntMethod(kUtilities, "getPackageVersion", "()I"), 0);
    // Two separate calls are compared: the total has to stay above the used amount, whatever the
    // figures are.
    EXPECT_GT(JniBridge::callStaticIntMethod(kUtilities, "getTotalMemoryKB", "()I"),
              JniBridge::callStaticIntMethod(kUtilities, "getUsedMemoryKB", "()I"));
    EXPECT_FALSE(JniBridge::callStaticStringMethod(kUtilities, "getLocale", kString).empty());
    EXPECT_EQ(JniBridge::callStaticStringMethod(kUtilities, "getLocaleId", kString), "en");
    EXPECT_FALSE(JniBridge::callStaticStringMethod(kUtilities, "getTimezone", kString).empty());
    EXPECT_EQ(JniBridge::callStaticStringMethod(kDeviceInfo, "getDeviceId", kString),
              JavaSide::kDesktopDeviceId);
    EXPECT_EQ(JniBridge::callStaticStringMethod(kActivity, "getDeviceId", kString),
              JavaSide::kDesktopDeviceId);
    auto memory = JniBridge::callStaticLongArrayMethod(kDeviceInfo, "getDeviceMemoryInfo", "()[J");
    ASSERT_EQ(memory.size(), 3u);
    // The last of the three values must exceed the first.
    EXPECT_GT(memory[2], memory[0]);
    // Values above 2^31 travel as 64-bit.
    EXPECT_GT(memory[2], int64_t(1) << 31);
    // A failed lookup would leave a log line, so a count of zero shows that the queries above were
    // answered by handlers and not by neutral values.
    EXPECT_EQ(engine::LogCapture::count("JniBridge"), 0u);
}

// Every method the game looks up exists on the desktop under the exact
// signature it uses (a typo would silently send the game down its
// missing-method path).
TEST_F(JniBridgeTest, DesktopKnowsTheGamesMethodsByExactSignature) {
    const std::string app = "com/quorvex/swirlet/";
    // Each row holds class, method and signature. The class is relative to `app` and may contain a
    // further package, as in "notifications/LNManager".
    const std::vector<std::array<std::string, 3>> methods = {
        {"Utilities", "getPackageVersion", "()I"},
        {"Utilities", "hasInternetConnection", "()Z"},
        {"Utilities", "getTotalMemoryKB", "()I"},
        {"Utilities", "getUsedMemoryKB", "()I"},
        {"Utilities", "getUsedGraphicsMemKB", "()I"},
        {"Utilities", "getLocale", kString},
        {"Utilities", "getLocaleId", kString},
        {"Utilities", "getTimezone", kString},
        {"Utilities", "getRandomUUID", kString},
        {"DeviceInfo", "getDeviceName", kString},
        {"DeviceInfo", "getDeviceType", "()I"},
        {"DeviceInfo", "getAndroidAPIVersion", "()I"},
        {"DeviceInfo", "getDeviceId", kString},
        {"DeviceInfo", "getOSVersion", kString},
        {"DeviceInfo", "androidVersionLessThenSeven", "()Z"},
        {"DeviceInfo", "getCarrierName", kString},
        {"DeviceInfo", "getConnectionType", kString},
        {"DeviceInfo", "getDeviceMemoryInfo", "()[J"},
        {"DeviceInfo", "getGPSAdid", "()V"},
        {"AppActivity", "getAppOpenSrc", kString},
        {"AppActivity", "getAppOpenTracking", kString},
        {"AppActivity", "getFBUserInfo", "()V"},
        {"AppActivity", "stopWifiDirect", "()V"},
        {"AppActivity", "resetWifiDirect", "()V"},
        {"AppActivity", "startWifiDirect", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IZZ)V"},
        {"AppActivity", "sendWifiDirectGift", "(Ljava/lang/String;)V"},
        {"AppActivity", "getDeviceId", kString},
        {"AppActivity", "setCrashalyticsUserName", "(Ljava/lang/String;)V"},
        {"AppActivity", "getPNDeviceToken", kString},
        {"AppActivity", "getAndroidDeviceId", kString},
        {"AppActivity", "startWebSocketTest", "(Ljava/lang/String;I)V"},
        {"AppActivity", "getContactsList", "(I)Ljava/lang/String;"},
        {"AppActivity", "attemptImageShare", "()V"},
        {"notifications/LNManager", "showLocalNotification", "(III)V"},
        {"notifications/LNManager", "clearAllNotifications", "()V"},
        {"ShareApp", "startSharingApp", "()Z"},
        {"QadeManager", "init", "()V"},
        {"QadeManager", "SetUserAuthInfo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"UnityAdsJNI", "UnityAdsInitialize", "(Ljava/lang/String;Z)V"},
        {"UnityAdsJNI", "UnityAdsIsReady", "(Ljava/lang/String;)Z"},
        {"UnityAdsJNI", "UnityAdsShow", "(Ljava/lang/String;)V"},
        {"UnityAdsJNI", "UnityAdsGetPlacementState", "(Ljava/lang/String;)Ljava/lang/String;"},
    };
    // getStaticMethodInfo only resolves the method and does not run it, so void methods with
    // effects, such as startWifiDirect, can be checked too. The streamed text names the row that
    // failed.
    for (const auto& m : methods) {
        JniMethodInfo info;
        EXPECT_TRUE(JniBridge::getStaticMethodInfo(info, app + m[0], m[1], m[2]))
            << m[0] << "." << m[1] << m[2];
    }
}

TEST_F(JniBridgeTest, UuidsAreWellFormedAndFollowTheSeed) {
    std::string a = JniBridge::callStaticStringMethod(kUtilities, "getRandomUUID", kString);
    std::string b = JniBridge::callStaticStringMethod(kUtilities, "getRandomUUID", kString);
    // 32 hex digits and 4 hyphens, grouped 8-4-4-4-12. The third group starts at 8 + 1 + 4 + 1 =
    // 14, where the version digit stands.
    ASSERT_EQ(a.size(), 36u);
    EXPECT_EQ(a[8], '-');
    EXPECT_EQ(a[14], '4');  // version 4
    EXPECT_NE(a, b);
    // Reseeding repeats the first UUID. This holds only if the test began with the same seed,
    // 12345, and nothing drew from that random stream before `a`; a draw added earlier would break
    // it.
    engine::Random::seedAll(12345);
    EXPECT_EQ(JniBridge::callStaticStringMethod(kUtilities, "getRandomUUID", kString), a);
}

TEST_F(JniBridgeTest, RegisteredHandlerGetsItsArgumentsAndIsLogged) {
    // The handler writes here by reference, so it must not be called after this test has ended.
    JavaArgs seen;
    JavaSide::registerHandler("com/quorvex/swirlet/EncryptionManager", "encryptData",
                              "(Ljava/lang/String;)Ljava/lang/String;", [&](const JavaArgs& args) {
                                  seen = args;
                                  return JavaValue("enc:" + args.at(0).asString());
                              });
    EXPECT_EQ(JniBridge::callStaticStringMethod("com/quorvex/swirlet/EncryptionManager",
                                                "encryptData",
                                                "(Ljava/lang/String;)Ljava/lang/String;",
                                                std::string("{\"pin\":\"ABC123\"}")),
              "enc:{\"pin\":\"ABC123\"}");
    ASSERT_EQ(seen.size(), 1u);

    // Literals, a std::string, an int and booleans are mixed on purpose: each is turned into a
    // JavaValue, and the six have to fit the parameters String, String, String, int, boolean,
    // boolean.
    JniBridge::callStaticVoidMethod(kActivity, "startWifiDirect",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IZZ)V",
                                    "pin", std::string("device"), "src", 12, false, true);
    auto calls = JavaSide::callsTo(kActivity, "startWifiDirect");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].found);
    // The record keeps the id of the calling thread.
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
    // Compares types as well as values: 12 has to arrive as a 32-bit integer and the flags as
    // booleans.
    JavaArgs expected = {JavaValue("pin"), JavaValue("device"), JavaValue("src"),
                         JavaValue(int32_t(12)), JavaValue(false), JavaValue(true)};
    EXPECT_EQ(calls[0].args, expected);
}

TEST_F(JniBridgeTest, MissingMethodIsAFailedLookupWithNeutralValueLoggedOnce) {
    const std::string cls = "com/quorvex/swirlet/Nope";
    JniMethodInfo info;
    // A failed lookup is reported through the return value and, unlike a call, adds no entry to
    // the call record.
    EXPECT_FALSE(JniBridge::getStaticMethodInfo(info, cls, "getThing", "()I"));
    EXPECT_EQ(JniBridge::callStaticIntMethod(cls, "getThing", "()I"), 0);
    EXPECT_EQ(JniBridge::callStaticIntMethod(cls, "getThing", "()I"), 0);
    // One lookup and two calls missed the same method, yet there is a single line; the text
    // searched for is the method name joined to its signature.
    EXPECT_EQ(engine::LogCapture::count("getThing()I"), 1u);
    // Each return type has its own neutral value: false, 0, an empty string or an empty array. A
    // missing void method simply does nothing.
    EXPECT_FALSE(JniBridge::callStaticBooleanMethod(cls, "isThing", "()Z"));
    EXPECT_EQ(JniBridge::callStaticLongMethod(cls, "big", "()J"), 0);
    EXPECT_EQ(JniBridge::callStaticStringMethod(cls, "name", kString), "");
    EXPECT_TRUE(JniBridge::callStaticLongArrayMethod(cls, "arr", "()[J").empty());
    JniBridge::callStaticVoidMethod(cls, "doIt", "()V");
    auto calls = JavaSide::callsTo(cls, "getThing");
    // Both calls are recorded although only one line was logged; `found` marks them as unanswered.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].found);
}

TEST_F(JniBridgeTest, SignatureMustMatch) {
    // Registered under "()I": another signature is another method.
    EXPECT_EQ(JniBridge::callStaticIntMethod(kUtilities, "getPackageVersion", "(I)I", 3), 0);
    JniMethodInfo info;
    EXPECT_TRUE(JniBridge::getStaticMethodInfo(info, kUtilities, "getPackageVersion", "()I"));
    // A successful lookup fills in `info`.
    EXPECT_EQ(info.methodName, "getPackageVersion");
    // Asking a boolean of an int method is a failed call, not a guess.
    EXPECT_FALSE(JniBridge::callStaticBooleanMethod(kUtilities, "getPackageVersion", "()I"));
    EXPECT_TRUE(engine::LogCapture::contains("does not return the type asked for"));
    // A malformed signature is refused.
    EXPECT_EQ(JniBridge::callStaticIntMethod(kUtilities, "getPackageVersion", "()"), 0);
    EXPECT_TRUE(engine::LogCapture::contains("malformed signature"));
    // So is a call with the wrong number of arguments.
    JniBridge::callStaticVoidMethod(kActivity, "setCrashalyticsUserName", "(Ljava/lang/String;)V");
    // A call refused for its argument count is left out of the record, whereas a call to an
    // unknown method is kept with `found` false.
    EXPECT_EQ(JavaSide::callCount(kActivity, "setCrashalyticsUserName"), 0u);
    EXPECT_TRUE(engine::LogCapture::contains("takes 1 arguments, 0 given"));
}

// argumentCodesOf reduces a signature to one letter per parameter and returnCodeOf does the same
// for the result. S stands for String, A for an object array, L for another object and '[' for an
// array result. So "([Ljava/lang/String;J)Lorg/Other;" gives "AJ" and 'L'.
TEST_F(JniBridgeTest, SignatureParsing) {
    struct Case {
        const char* signature;
        bool ok;
        const char* args;
        char ret;
    };
    // The rejected signatures fail for different reasons: void as a parameter, no closing
    // parenthesis, a class name without its semicolon, no opening parenthesis, and text left over
    // after the return type. Their return code is 0.
    const Case cases[] = {
        {"()V", true, "", 'V'},
        {"(III)V", true, "III", 'V'},
        {"(Ljava/lang/String;Z)V", true, "SZ", 'V'},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IZZ)V", true, "SSSIZZ", 'V'},
        {"()[J", true, "", '['},
        {"()Ljava/lang/String;", true, "", 'S'},
        {"([Ljava/lang/String;J)Lorg/Other;", true, "AJ", 'L'},
        {"(V)V", false, "", 0},
        {"(I", false, "", 0},
        {"()Ljava/lang/String", false, "", 0},
        {"I)V", false, "", 0},
        {"()VV", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signature);
        std::string args;
        EXPECT_EQ(JniBridge::argumentCodesOf(c.signature, args), c.ok);
        // The letters are compared only on success; nothing is expected of `args` after a rejected
        // signature.
        if (c.ok) {
            EXPECT_EQ(args, c.args);
        }
        EXPECT_EQ(JniBridge::returnCodeOf(c.signature), c.ret);
    }
}

TEST_F(JniBridgeTest, NullStringIsDistinctFromEmpty) {
    // A Java null makes the call return false and leaves `out` alone, so the caller's previous
    // "US" survives. An empty string counts as an answer and overwrites it.
    JavaSide::registerValue(kUtilities, "getLocale", kString, JavaValue::null());
    std::string out = "US";
    EXPECT_FALSE(JniBridge::callStaticNullableStringMethod(out, kUtilities, "getLocale", kString));
    EXPECT_EQ(out, "US");
    // Registering the same class, name and signature again replaces the earlier value.
    JavaSide::registerValue(kUtilities, "getLocale", kString, "");
    EXPECT_TRUE(JniBridge::callStaticNullableStringMethod(out, kUtilities, "getLocale", kString));
    EXPECT_EQ(out, "");
}

TEST_F(JniBridgeTest, RemovedClassFailsEveryMethod) {
    JavaSide::unregisterClass(kUtilities);
    EXPECT_FALSE(JniBridge::callStaticBooleanMethod(kUtilities, "hasInternetConnection", "()Z"));
    EXPECT_EQ(JniBridge::callStaticIntMethod(kUtilities, "getPackageVersion", "()I"), 0);
    // Restores the default handlers and empties the call record. That is why one call is found at
    // the end: the two failed ones from before the reset are gone.
    JavaSide::reset();
    EXPECT_TRUE(JniBridge::callStaticBooleanMethod(kUtilities, "hasInternetConnection", "()Z"));
    EXPECT_TRUE(JavaSide::calls().size() == 1u);
}

// Four threads make 100 calls each, and 4 * 100 = 400 must be recorded; a smaller count would mean
// that entries were lost to unsynchronized access. The threads are joined before counting.
TEST_F(JniBridgeTest, CallsFromOtherThreadsAreSafeAndLogged) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i)
                (void)JniBridge::callStaticIntMethod(kUtilities, "getUsedMemoryKB", "()I");
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(JavaSide::callCount(kUtilities, "getUsedMemoryKB"), 400u);
}

TEST_F(JniBridgeTest, NativesAreCalledByNameNowOrOnALaterFrame) {
    std::vector<std::string> got;
    NativeRegistry::add("com/quorvex/swirlet/XMessenger", "updateGPSADID",
                        [&](const JavaArgs& args) {
                            got.push_back(args.at(0).asString());
                            return JavaValue();
                        });
    // call() runs the handler before it returns; callLater() keeps name and arguments until the
    // next frame. That is why "later" is absent from the first comparison.
    NativeRegistry::call("com/quorvex/swirlet/XMessenger", "updateGPSADID", {JavaValue("now")});
    NativeRegistry::callLater("com/quorvex/swirlet/XMessenger", "updateGPSADID",
                              {JavaValue("later")});
    EXPECT_EQ(got, std::vector<std::string>{"now"});
    frame();
    EXPECT_EQ(got, (std::vector<std::string>{"now", "later"}));
    // A native nobody registered: null, one log line.
    EXPECT_TRUE(NativeRegistry::call("com/quorvex/swirlet/XMessenger", "missing").isNull());
    NativeRegistry::call("com/quorvex/swirlet/XMessenger", "missing");
    // Two calls to the unknown name, one log line, as with missing Java methods.
    EXPECT_EQ(engine::LogCapture::count("no native missing"), 1u);
    // The handler refers to the local `got`, so it is removed before that vector goes out of
    // scope.
    NativeRegistry::clear();
}

TEST_F(JniBridgeTest, JavaValueConversions) {
    // Numbers convert between widths and to boolean, where any value other than zero is true, as 2
    // shows. A string is not parsed: asked for an int it gives 0.
    EXPECT_EQ(JavaValue(int32_t(7)).asLong(), 7);
    // 2^40 has only zeros in its low 32 bits, so the narrowed value is 0 and is not clamped to the
    // largest int.
    EXPECT_EQ(JavaValue(int64_t(1) << 40).asInt(), 0);  // low 32 bits, as a Java cast
    EXPECT_TRUE(JavaValue(int32_t(2)).asBool());
    EXPECT_EQ(JavaValue("x").asInt(), 0);
    EXPECT_EQ(JavaValue(true).typeCode(), 'Z');
    EXPECT_EQ(JavaValue::null().typeCode(), 'V');
    EXPECT_EQ(JavaValue(std::vector<int64_t>{1, 2}).describe(), "[1, 2]");
    // The cast selects the constructor for C strings. A null pointer there gives the Java null,
    // not an empty string.
    EXPECT_EQ(JavaValue(static_cast<const char*>(nullptr)), JavaValue::null());
}

}  // namespace
