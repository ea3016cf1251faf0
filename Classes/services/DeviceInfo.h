#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Device facts from the Java side ("n/a" when unavailable) and the advertising
// id kept in the settings store.
class DeviceInfo {
public:
    DeviceInfo() = delete;

    static const char* const JAVA_CLASS;     // "com/quorvex/swirlet/DeviceInfo"
    static const char* const GPS_ADID_KEY;   // "DEVICE_GPS_ADID"

    static std::string getDeviceName();
    static std::string getDeviceType();  // "phone", "tablet" or "n/a"
    static int getAndroidAPIVersion();
    static std::string getDeviceIdType();
    static std::string getAdvertId();
    static std::string getOSVersion();
    static bool androidVersionLessThenSeven();
    static std::string getCarrierName();
    static std::string getConnectionType();
    // Three figures: a byte count, a flag, a byte count. Kept as 64-bit values
    // so that a phone with more than 2 GiB does not report a negative size.
    static std::vector<int64_t> getDeviceMemoryInfo();
    static void updateGPSAdid();

    static std::string getPlatformName();  // "android"
    static std::string getBuildVersion();
    static std::string getGPSAdid();
    static void setGPSAdid(std::string adid);
};
