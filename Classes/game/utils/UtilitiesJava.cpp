// Utilities: queries of the app's Java side.
#include "game/utils/Utilities.h"

#include "engine/base/Log.h"
#include "services/JavaQuery.h"

namespace {
// JNI class names with slashes for dots. The class and method strings must match the Java side
// exactly, or the lookup finds nothing.
constexpr const char kUtilitiesClass[] = "com/quorvex/swirlet/Utilities";
constexpr const char kActivityClass[] = "com/quorvex/swirlet/AppActivity";
constexpr const char kStringSig[] = "()Ljava/lang/String;";
}  // namespace

// The last argument, here 0, is the fallback value.
int Utilities::getCurrentPackageVersion() {
    return java_query::callInt(kUtilitiesClass, "getPackageVersion", "()I", 0);
}

bool Utilities::hasInternetConnection() {
    return java_query::callBool(kUtilitiesClass, "hasInternetConnection", "()Z", false);
}

// The Java method returns a 32-bit int that is widened here, so the largest value is 2147483647
// KB, about 2 TB.
int64_t Utilities::getTotalMemoryKB() {
    return java_query::callInt(kUtilitiesClass, "getTotalMemoryKB", "()I", 0);
}

int64_t Utilities::getUsedMemoryKB() {
    return java_query::callInt(kUtilitiesClass, "getUsedMemoryKB", "()I", 0);
}

int64_t Utilities::getUsedGraphicsMemKB() {
    return java_query::callInt(kUtilitiesClass, "getUsedGraphicsMemKB", "()I", 0);
}

std::string Utilities::getLocale() {
    std::string locale = java_query::callString(kUtilitiesClass, "getLocale", kStringSig, "US");
    engine::log("Locale: %s", locale.c_str());
    return locale;
}

// Asks a different Java method than getLocale and falls back to "en" rather than "US", so the two
// are not interchangeable.
std::string Utilities::getLocaleId() {
    return java_query::callString(kUtilitiesClass, "getLocaleId", kStringSig, "en");
}

std::string Utilities::getTimezone() {
    return java_query::callString(kUtilitiesClass, "getTimezone", kStringSig, "US");
}

// The fallback is an empty string, so callers must be ready for one.
std::string Utilities::getRandomUUID() {
    std::string uuid = java_query::callString(kUtilitiesClass, "getRandomUUID", kStringSig, "");
    engine::log("UUID: %s", uuid.c_str());
    return uuid;
}

std::string Utilities::getAppOpenSrc() {
    return java_query::callString(kActivityClass, "getAppOpenSrc", kStringSig, "direct");
}

// The Java method is called getAppOpenTracking, without the "Ref" of this name.
std::string Utilities::getAppOpenRefTracking() {
    return java_query::callString(kActivityClass, "getAppOpenTracking", kStringSig, "n/a");
}

// Nothing is returned to this call.
void Utilities::getFBUserInfo() { java_query::callVoid(kActivityClass, "getFBUserInfo", "()V"); }

void Utilities::stopDiscoveryActions() {
    java_query::callVoid(kActivityClass, "stopWifiDirect", "()V");
}

// Only starts the flow on the Java activity and reports no outcome.
void Utilities::login() {
    engine::log("Triggering login flow..");
    java_query::callVoid(kActivityClass, "startLogin", "()V");
}
