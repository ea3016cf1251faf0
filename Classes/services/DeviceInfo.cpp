/*
 * Answers questions about the device by calling static Java methods through java_query, so a
 * missing method gives a fallback value instead of a failed call. The advertising id takes another
 * path: updateGPSAdid only asks Java to obtain it and gets nothing back, while getGPSAdid and
 * setGPSAdid read and write the copy in KVStorage.
 */
#include "services/DeviceInfo.h"

#include "game/utils/Utilities.h"
#include "services/JavaQuery.h"
#include "services/KVStorage.h"

const char* const DeviceInfo::JAVA_CLASS = "com/quorvex/swirlet/DeviceInfo";
const char* const DeviceInfo::GPS_ADID_KEY = "DEVICE_GPS_ADID";

namespace {
constexpr const char kStringSig[] = "()Ljava/lang/String;";
constexpr const char kNotAvailable[] = "n/a";

std::string deviceString(const char* method) {
    return java_query::callString(DeviceInfo::JAVA_CLASS, method, kStringSig, kNotAvailable);
}
}  // namespace

std::string DeviceInfo::getDeviceName() { return deviceString("getDeviceName"); }

std::string DeviceInfo::getDeviceType() {
    // The separate lookup keeps "missing" apart from a real 0: with callInt's fallback alone, a
    // missing method would read as "tablet".
    if (!java_query::exists(JAVA_CLASS, "getDeviceType", "()I")) return kNotAvailable;
    return java_query::callInt(JAVA_CLASS, "getDeviceType", "()I", 0) != 0 ? "phone" : "tablet";
}

int DeviceInfo::getAndroidAPIVersion() {
    return java_query::callInt(JAVA_CLASS, "getAndroidAPIVersion", "()I", 0);
}

std::string DeviceInfo::getDeviceIdType() { return deviceString("getDeviceId"); }

std::string DeviceInfo::getAdvertId() { return deviceString("getDeviceId"); }

std::string DeviceInfo::getOSVersion() { return deviceString("getOSVersion"); }

bool DeviceInfo::androidVersionLessThenSeven() {
    // A missing Java method answers true, so the device is then treated as running an Android
    // older than seven.
    return java_query::callBool(JAVA_CLASS, "androidVersionLessThenSeven", "()Z", true);
}

std::string DeviceInfo::getCarrierName() { return deviceString("getCarrierName"); }

std::string DeviceInfo::getConnectionType() { return deviceString("getConnectionType"); }

std::vector<int64_t> DeviceInfo::getDeviceMemoryInfo() {
    std::vector<int64_t> figures(3, 0);
    bool found = false;
    std::vector<int64_t> answer =
        java_query::callLongArray(JAVA_CLASS, "getDeviceMemoryInfo", "()[J", found);
    // The result has three entries whatever Java returns: extra figures are ignored and absent
    // ones stay 0, so an answer of {5, 1} becomes {5, 1, 0}. That also covers a missing method,
    // which is why found is not looked at.
    for (size_t i = 0; i < figures.size() && i < answer.size(); ++i) figures[i] = answer[i];
    return figures;
}

void DeviceInfo::updateGPSAdid() {
    // A stored id ends the call, so Java is asked only while the store has none.
    if (!getGPSAdid().empty()) return;
    java_query::callVoid(JAVA_CLASS, "getGPSAdid", "()V");
}

std::string DeviceInfo::getPlatformName() { return "android"; }

std::string DeviceInfo::getBuildVersion() {
    return Utilities::intToString(Utilities::getCurrentPackageVersion());
}

std::string DeviceInfo::getGPSAdid() { return KVStorage::getString(GPS_ADID_KEY); }

void DeviceInfo::setGPSAdid(std::string adid) { KVStorage::setString(GPS_ADID_KEY, adid); }
