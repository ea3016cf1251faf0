#pragma once

#include <string>

// The app frame's natives of the Java class XMessenger, as plain functions.
// The exported JNI functions (Java_com_quorvex_swirlet_XMessenger_...) only
// convert their arguments and call these. The Java side may call them on any
// thread: they copy their texts, bound their length, and hand work that
// touches the player to the engine thread.
class AppFrameNatives {
public:
    AppFrameNatives() = delete;

    static const char* const JAVA_CLASS;  // "com/quorvex/swirlet/XMessenger"

    // Makes the natives callable through the engine's native registry (the
    // desktop Java side and tests call them there). Call once at launch.
    static void registerNatives();

    static void updateGPSADID(const std::string& adid);
    static std::string getPhNoEncrKey();
    static std::string getShareItEncrKey();
    static std::string getDeviceIdMd5Suffix();
    static bool isProdEnv();
    static void setInstalledShareITPin(const std::string& source, const std::string& pin);
};
