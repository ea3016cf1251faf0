#include "engine/standins/JavaSide.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/standins/BannerAdStandIn.h"
#include "engine/standins/JniBridge.h"
#include "engine/standins/RewardedVideoStandIn.h"

namespace engine {

namespace {

using Key = std::tuple<std::string, std::string, std::string>;

struct Registry {
    std::recursive_mutex mutex;  // handlers may call back into the Java side
    std::map<Key, JavaSide::Handler> handlers;
    std::vector<JavaSide::Call> calls;
};

Registry& registry() {
    static Registry r;
    return r;
}

struct Natives {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, NativeRegistry::Native> natives;
    std::set<std::string> missingLogged;
};

Natives& natives() {
    static Natives n;
    return n;
}

constexpr const char* kUtilities = "com/quorvex/swirlet/Utilities";
constexpr const char* kDeviceInfo = "com/quorvex/swirlet/DeviceInfo";
constexpr const char* kActivity = "com/quorvex/swirlet/AppActivity";
constexpr const char* kNotifications = "com/quorvex/swirlet/notifications/LNManager";
constexpr const char* kShareApp = "com/quorvex/swirlet/ShareApp";
constexpr const char* kFileHandler = "com/quorvex/swirlet/FileHandler";

constexpr int kTotalMemoryKB = 4 * 1024 * 1024;
constexpr int kUsedMemoryKB = 256 * 1024;
constexpr int kUsedGraphicsMemKB = 64 * 1024;

// A version 4 UUID drawn from the engine's generator, so a seeded test sees
// the same text every run.
std::string randomUuid() {
    uint8_t b[16];
    for (int i = 0; i < 16; i += 2) {
        long r = Random::lrand48();
        b[i] = static_cast<uint8_t>(r & 0xff);
        b[i + 1] = static_cast<uint8_t>((r >> 8) & 0xff);
    }
    b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

JavaSide::Handler noOp() {
    return [](const JavaArgs&) { return JavaValue(); };
}

}  // namespace

void JavaSide::registerHandler(const std::string& classPath, const std::string& method,
                               const std::string& signature, Handler handler) {
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    if (!handler) {
        r.handlers.erase(Key(classPath, method, signature));
        return;
    }
    r.handlers[Key(classPath, method, signature)] = std::move(handler);
}

void JavaSide::registerValue(const std::string& classPath, const std::string& method,
                             const std::string& signature, JavaValue value) {
    registerHandler(classPath, method, signature,
                    [value](const JavaArgs&) { return value; });
}

void JavaSide::unregister(const std::string& classPath, const std::string& method,
                          const std::string& signature) {
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    r.handlers.erase(Key(classPath, method, signature));
}

void JavaSide::unregisterClass(const std::string& classPath) {
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    for (auto it = r.handlers.begin(); it != r.handlers.end();) {
        if (std::get<0>(it->first) == classPath)
            it = r.handlers.erase(it);
        else
            ++it;
    }
}

bool JavaSide::has(const std::string& classPath, const std::string& method,
                   const std::string& signature) {
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    return r.handlers.count(Key(classPath, method, signature)) > 0;
}

bool JavaSide::invoke(const std::string& classPath, const std::string& method,
                      const std::string& signature, const JavaArgs& args, JavaValue& result) {
    Handler handler;
    {
        Registry& r = registry();
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        auto it = r.handlers.find(Key(classPath, method, signature));
        Call call{classPath, method, signature, args, it != r.handlers.end(),
                  std::this_thread::get_id()};
        r.calls.push_back(std::move(call));
        if (it == r.handlers.end()) return false;
        handler = it->second;
    }
    // Run outside the lock: a handler may call natives that call Java again.
    result = handler(args);
    return true;
}

std::vector<JavaSide::Call> JavaSide::calls() {
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    return r.calls;
}

std::vector<JavaSide::Call> JavaSide::callsTo(const std::string& classPath,
                                              const std::string& method) {
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    std::vector<Call> out;
    for (const auto& c : r.calls)
        if (c.classPath == classPath && c.method == method) out.push_back(c);
    return out;
}

size_t JavaSide::callCount(const std::string& classPath, const std::string& method) {
    return callsTo(classPath, method).size();
}

void JavaSide::clearCalls() {
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    r.calls.clear();
}

void JavaSide::reset() {
    {
        Registry& r = registry();
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        r.handlers.clear();
        r.calls.clear();
    }
    // Natives are the library's own code bindings: they stay registered.
    NativeRegistry::forgetLoggedMisses();
    JniBridge::resetLogOnce();
    BannerAdStandIn::reset();
    RewardedVideoStandIn::reset();
    installDesktopDefaults();
}

void JavaSide::installDesktopDefaults() {
    const char* kString = "()Ljava/lang/String;";
    // Platform queries.
    registerValue(kUtilities, "getPackageVersion", "()I", kDesktopPackageVersion);
    registerValue(kUtilities, "hasInternetConnection", "()Z", true);
    registerValue(kUtilities, "getTotalMemoryKB", "()I", kTotalMemoryKB);
    registerValue(kUtilities, "getUsedMemoryKB", "()I", kUsedMemoryKB);
    registerValue(kUtilities, "getUsedGraphicsMemKB", "()I", kUsedGraphicsMemKB);
    registerValue(kUtilities, "getLocale", kString, "US");
    registerValue(kUtilities, "getLocaleId", kString, "en");
    registerValue(kUtilities, "getTimezone", kString, "UTC");
    registerHandler(kUtilities, "getRandomUUID", kString,
                    [](const JavaArgs&) { return JavaValue(randomUuid()); });

    // Device facts.
    registerValue(kDeviceInfo, "getDeviceName", kString, "Desktop Linux");
    registerValue(kDeviceInfo, "getDeviceType", "()I", 1);  // a phone
    registerValue(kDeviceInfo, "getAndroidAPIVersion", "()I", 28);
    registerValue(kDeviceInfo, "getDeviceId", kString, kDesktopDeviceId);
    registerValue(kDeviceInfo, "getOSVersion", kString, "9");
    registerValue(kDeviceInfo, "androidVersionLessThenSeven", "()Z", false);
    registerValue(kDeviceInfo, "getCarrierName", kString, "none");
    registerValue(kDeviceInfo, "getConnectionType", kString, "WIFI");
    // Available bytes, low-memory flag, total bytes.
    registerValue(kDeviceInfo, "getDeviceMemoryInfo", "()[J",
                  std::vector<int64_t>{int64_t(kTotalMemoryKB - kUsedMemoryKB) * 1024, 0,
                                       int64_t(kTotalMemoryKB) * 1024});
    registerHandler(kDeviceInfo, "getGPSAdid", "()V", noOp());

    // The activity: ids, app-open facts, and starters that do nothing here.
    registerValue(kActivity, "getDeviceId", kString, kDesktopDeviceId);
    registerValue(kActivity, "getAndroidDeviceId", kString, kDesktopDeviceId);
    registerValue(kActivity, "getPNDeviceToken", kString, "desktop-push-token");
    registerValue(kActivity, "getAppOpenSrc", kString, "direct");
    registerValue(kActivity, "getAppOpenTracking", kString, "n/a");
    for (const char* m : {"getFBUserInfo", "stopWifiDirect", "resetWifiDirect", "startLogin",
                          "startFacebookLogin", "initFacebookFriendInvite",
                          "getInvitableFriendsList", "getFBConnectedFriends", "getFBNameAndPic",
                          "attemptImageShare"})
        registerHandler(kActivity, m, "()V", noOp());
    // The desktop has an empty address book.
    registerValue(kActivity, "getContactsList", "(I)Ljava/lang/String;", "{\"contacts\":[]}");
    registerHandler(kActivity, "setCrashalyticsUserName", "(Ljava/lang/String;)V", noOp());
    registerHandler(kActivity, "sendWifiDirectGift", "(Ljava/lang/String;)V", noOp());
    registerHandler(kActivity, "startWebSocketTest", "(Ljava/lang/String;I)V", noOp());
    registerHandler(kActivity, "startWifiDirect",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IZZ)V", noOp());

    registerHandler(kNotifications, "showLocalNotification", "(III)V", noOp());
    registerHandler(kNotifications, "clearAllNotifications", "()V", noOp());
    registerValue(kShareApp, "startSharingApp", "()Z", true);
    registerHandler(kShareApp, "startSharingApp", "()V", noOp());
    registerHandler(kFileHandler, "getAllFiles", "()V", noOp());

    BannerAdStandIn::install();
    RewardedVideoStandIn::install();
}

void NativeRegistry::add(const std::string& classPath, const std::string& method, Native fn) {
    Natives& n = natives();
    std::lock_guard<std::mutex> lock(n.mutex);
    n.natives[{classPath, method}] = std::move(fn);
}

void NativeRegistry::remove(const std::string& classPath, const std::string& method) {
    Natives& n = natives();
    std::lock_guard<std::mutex> lock(n.mutex);
    n.natives.erase({classPath, method});
}

bool NativeRegistry::has(const std::string& classPath, const std::string& method) {
    Natives& n = natives();
    std::lock_guard<std::mutex> lock(n.mutex);
    return n.natives.count({classPath, method}) > 0;
}

JavaValue NativeRegistry::call(const std::string& classPath, const std::string& method,
                               const JavaArgs& args) {
    Native fn;
    {
        Natives& n = natives();
        std::lock_guard<std::mutex> lock(n.mutex);
        auto it = n.natives.find({classPath, method});
        if (it == n.natives.end()) {
            bool first = n.missingLogged.insert(classPath + "." + method).second;
            if (first)
                log("JavaSide: no native %s registered for %s", method.c_str(),
                    classPath.c_str());
            return JavaValue();
        }
        fn = it->second;
    }
    return fn ? fn(args) : JavaValue();
}

void NativeRegistry::callLater(const std::string& classPath, const std::string& method,
                               JavaArgs args) {
    EngineThread::post([classPath, method, args = std::move(args)] {
        NativeRegistry::call(classPath, method, args);
    });
}

void NativeRegistry::clear() {
    Natives& n = natives();
    std::lock_guard<std::mutex> lock(n.mutex);
    n.natives.clear();
    n.missingLogged.clear();
}

void NativeRegistry::forgetLoggedMisses() {
    Natives& n = natives();
    std::lock_guard<std::mutex> lock(n.mutex);
    n.missingLogged.clear();
}

}  // namespace engine
