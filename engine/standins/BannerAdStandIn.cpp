#include "engine/standins/BannerAdStandIn.h"

#include <mutex>

#include "engine/standins/JavaSide.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    bool initSucceeds = true;
    bool loadSucceeds = true;
    bool initialized = false;
    bool loaded = false;
    bool shown = false;
    std::string network, userPlayerId, token, playerId;
};

State& state() {
    static State s;
    return s;
}

void answer(const char* native, bool value) {
    NativeRegistry::callLater(BannerAdStandIn::kNativeClass, native, {JavaValue(value)});
}

}  // namespace

void BannerAdStandIn::install() {
    const std::string cls = kJavaClass;
    JavaSide::registerHandler(cls, "init", "()V", [](const JavaArgs&) {
        bool ok;
        {
            State& s = state();
            std::lock_guard<std::mutex> lock(s.mutex);
            ok = s.initSucceeds;
            s.initialized = ok;
        }
        answer("onQadeInit", ok);
        return JavaValue();
    });
    JavaSide::registerHandler(cls, "StaticLoadBanner", "()V", [](const JavaArgs&) {
        bool ok;
        {
            State& s = state();
            std::lock_guard<std::mutex> lock(s.mutex);
            ok = s.initialized && s.loadSucceeds;
            s.loaded = ok;
        }
        answer("onBannerAdLoaded", ok);
        return JavaValue();
    });
    JavaSide::registerHandler(cls, "StaticShowBanner", "()V", [](const JavaArgs&) {
        bool shown;
        {
            State& s = state();
            std::lock_guard<std::mutex> lock(s.mutex);
            shown = s.loaded;
            s.shown = shown;
        }
        // A banner that never loaded cannot appear; nothing is reported.
        if (shown) answer("onBannerDispState", true);
        return JavaValue();
    });
    JavaSide::registerHandler(cls, "StaticHideBanner", "()V", [](const JavaArgs&) {
        bool wasShown;
        {
            State& s = state();
            std::lock_guard<std::mutex> lock(s.mutex);
            wasShown = s.shown;
            s.shown = false;
        }
        if (wasShown) answer("onBannerDispState", false);
        return JavaValue();
    });
    JavaSide::registerHandler(
        cls, "SetUserAuthInfo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        [](const JavaArgs& a) {
            State& s = state();
            std::lock_guard<std::mutex> lock(s.mutex);
            s.network = a.size() > 0 ? a[0].asString() : "";
            s.userPlayerId = a.size() > 1 ? a[1].asString() : "";
            s.token = a.size() > 2 ? a[2].asString() : "";
            return JavaValue();
        });
    JavaSide::registerHandler(cls, "SetPlayerId", "(Ljava/lang/String;)V", [](const JavaArgs& a) {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.playerId = a.empty() ? "" : a[0].asString();
        return JavaValue();
    });
}

void BannerAdStandIn::reset() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.initSucceeds = s.loadSucceeds = true;
    s.initialized = s.loaded = s.shown = false;
    s.network.clear();
    s.userPlayerId.clear();
    s.token.clear();
    s.playerId.clear();
}

#define BANNER_GET(type, name, member)                 \
    type BannerAdStandIn::name() {                     \
        State& s = state();                            \
        std::lock_guard<std::mutex> lock(s.mutex);     \
        return s.member;                               \
    }

BANNER_GET(bool, isInitialized, initialized)
BANNER_GET(bool, isLoaded, loaded)
BANNER_GET(bool, isShown, shown)
BANNER_GET(std::string, userNetwork, network)
BANNER_GET(std::string, userPlayerId, userPlayerId)
BANNER_GET(std::string, userToken, token)
BANNER_GET(std::string, playerId, playerId)

#undef BANNER_GET

void BannerAdStandIn::setInitSucceeds(bool ok) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.initSucceeds = ok;
}

void BannerAdStandIn::setLoadSucceeds(bool ok) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.loadSucceeds = ok;
}

}  // namespace engine
