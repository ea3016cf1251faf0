#pragma once

#include <string>

namespace engine {

// The maker's banner-ad service behind the Java side (class
// "com/quorvex/swirlet/QadeManager"): "init", "StaticLoadBanner",
// "StaticShowBanner", "StaticHideBanner", "SetUserAuthInfo", "SetPlayerId".
// Results come back as the natives "onQadeInit", "onBannerAdLoaded" and
// "onBannerDispState" of "com/quorvex/swirlet/XMessenger" (one boolean each),
// called on a later frame through NativeRegistry::callLater.
class BannerAdStandIn {
public:
    static constexpr const char* kJavaClass = "com/quorvex/swirlet/QadeManager";
    static constexpr const char* kNativeClass = "com/quorvex/swirlet/XMessenger";

    // Registers the Java methods with JavaSide (part of the desktop defaults).
    static void install();
    static void reset();

    // Scripted answers (default true).
    static void setInitSucceeds(bool ok);
    static void setLoadSucceeds(bool ok);

    static bool isInitialized();
    static bool isLoaded();
    static bool isShown();
    static std::string userNetwork();
    static std::string userPlayerId();
    static std::string userToken();
    static std::string playerId();
};

}  // namespace engine
