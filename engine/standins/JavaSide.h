#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/standins/JavaValue.h"

namespace engine {

// The desktop stand-in for the app's Java side. Static Java methods are
// handlers registered by class path ("com/quorvex/swirlet/Utilities"),
// method name and JNI signature; reset() installs the desktop defaults
// (connectivity, package version, locale, time zone, UUID, memory, device
// id, the banner-ad and rewarded-video services, the no-op activity calls).
// Every call through JniBridge is logged, found or not.
class JavaSide {
public:
    using Handler = std::function<JavaValue(const JavaArgs& args)>;

    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        JavaArgs args;
        bool found = false;
        std::thread::id thread;
    };

    static void registerHandler(const std::string& classPath, const std::string& method,
                                const std::string& signature, Handler handler);
    // A handler that always answers `value`.
    static void registerValue(const std::string& classPath, const std::string& method,
                              const std::string& signature, JavaValue value);
    static void unregister(const std::string& classPath, const std::string& method,
                           const std::string& signature);
    // Removes every method of the class (a class the app does not have).
    static void unregisterClass(const std::string& classPath);
    static bool has(const std::string& classPath, const std::string& method,
                    const std::string& signature);

    // Runs the handler; false when no handler is registered (the call is
    // logged either way). Used by JniBridge.
    static bool invoke(const std::string& classPath, const std::string& method,
                       const std::string& signature, const JavaArgs& args, JavaValue& result);

    static std::vector<Call> calls();
    // Calls of one method (any signature), in order.
    static std::vector<Call> callsTo(const std::string& classPath, const std::string& method);
    static size_t callCount(const std::string& classPath, const std::string& method);
    static void clearCalls();

    // Back to the desktop defaults: handlers, call log, "logged once"
    // memory, ad stand-ins. Registered natives stay.
    static void reset();
    // Installs the desktop defaults over the present handlers.
    static void installDesktopDefaults();

    // The device id the desktop answers ("getDeviceId", "getAndroidDeviceId").
    static constexpr const char* kDesktopDeviceId = "desktop-0000000000000001";
    static constexpr int kDesktopPackageVersion = 100;
};

// Natives the Java side calls into the library, by Java class path and method
// name: the game registers the plain C++ functions behind its exported
// natives here, so that the ad stand-ins (and tests) can call them the way the
// Java side would.
class NativeRegistry {
public:
    using Native = std::function<JavaValue(const JavaArgs& args)>;

    static void add(const std::string& classPath, const std::string& method, Native fn);
    static void remove(const std::string& classPath, const std::string& method);
    static bool has(const std::string& classPath, const std::string& method);
    // Calls the native on the calling thread; a missing native logs once and
    // answers null.
    static JavaValue call(const std::string& classPath, const std::string& method,
                          const JavaArgs& args = {});
    // Calls the native later, from the stand-in's "Java thread": the call is
    // queued on the run-on-engine-thread queue, so it runs on a later frame.
    static void callLater(const std::string& classPath, const std::string& method,
                          JavaArgs args = {});
    static void clear();
    static void forgetLoggedMisses();
};

}  // namespace engine
