/*
 * Answers the Java-side calls of a rewarded-video service from an in-memory state. install
 * registers one handler or fixed value per Java method. The handlers read and change a
 * mutex-guarded State that the setters script and the getters inspect. A show request that passes
 * the readiness check is recorded and, if the video counts as watched to the end, triggers the
 * "reward" native later. reset clears the state but does not touch the registrations, so the
 * handlers simply see the fresh values.
 */
#include "engine/standins/RewardedVideoStandIn.h"

#include <map>
#include <mutex>

#include "engine/standins/JavaSide.h"

namespace engine {

namespace {

// Shared by the handlers and the test-facing methods; the mutex guards all the other fields.
struct State {
    std::mutex mutex;
    bool initialized = false;
    bool debugMode = false;
    bool testMode = false;
    bool watchToEnd = true;
    std::string gameId;
    std::map<std::string, bool> ready;  // placements a test has set
    std::vector<std::string> shown;
};

State& state() {
    static State s;
    return s;
}

// The caller must already hold the mutex; locking it again here would deadlock. Before
// initialisation nothing is ready, even after setReady(placement, true). Afterwards a placement
// without an entry counts as ready, and an entry decides for itself.
bool isReadyLocked(State& s, const std::string& placement) {
    if (!s.initialized) return false;
    auto it = s.ready.find(placement);
    return it == s.ready.end() ? true : it->second;
}

}  // namespace

void RewardedVideoStandIn::install() {
    const std::string cls = kJavaClass;
    JavaSide::registerHandler(cls, "UnityAdsInitialize", "(Ljava/lang/String;Z)V",
                              [](const JavaArgs& a) {
                                  State& s = state();
                                  std::lock_guard<std::mutex> lock(s.mutex);
                                  // Set even when arguments are missing; the game id is then empty
                                  // and test mode is off.
                                  s.initialized = true;
                                  s.gameId = a.empty() ? "" : a[0].asString();
                                  s.testMode = a.size() > 1 && a[1].asBool();
                                  return JavaValue();
                              });
    JavaSide::registerHandler(cls, "UnityAdsIsReady", "(Ljava/lang/String;)Z",
                              [](const JavaArgs& a) {
                                  State& s = state();
                                  std::lock_guard<std::mutex> lock(s.mutex);
                                  return JavaValue(
                                      isReadyLocked(s, a.empty() ? "" : a[0].asString()));
                              });
    JavaSide::registerHandler(cls, "UnityAdsShow", "(Ljava/lang/String;)V", [](const JavaArgs& a) {
        std::string placement = a.empty() ? "" : a[0].asString();
        bool reward;
        {
            State& s = state();
            std::lock_guard<std::mutex> lock(s.mutex);
            // A placement that is not ready is neither recorded as shown nor rewarded, and the
            // caller gets the same empty value as after a real show.
            if (!isReadyLocked(s, placement)) return JavaValue();
            s.shown.push_back(placement);
            // Copied under the lock so that the reward can be scheduled after it is released.
            // Changing the setting later does not affect this video.
            reward = s.watchToEnd;
        }
        if (reward) NativeRegistry::callLater(kJavaClass, "reward", {JavaValue(placement)});
        return JavaValue();
    });
    JavaSide::registerHandler(cls, "UnityAdsGetDebugMode", "()Z", [](const JavaArgs&) {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        return JavaValue(s.debugMode);
    });
    JavaSide::registerHandler(cls, "UnityAdsSetDebugMode", "(Z)V", [](const JavaArgs& a) {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.debugMode = !a.empty() && a[0].asBool();
        return JavaValue();
    });
    JavaSide::registerHandler(cls, "UnityAdsIsInitialized", "()Z", [](const JavaArgs&) {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        return JavaValue(s.initialized);
    });
    JavaSide::registerValue(cls, "UnityAdsIsSupported", "()Z", true);
    JavaSide::registerHandler(cls, "UnityAdsGetPlacementState",
                              "(Ljava/lang/String;)Ljava/lang/String;", [](const JavaArgs& a) {
                                  State& s = state();
                                  std::lock_guard<std::mutex> lock(s.mutex);
                                  // Before initialisation the answer is NOT_AVAILABLE. After it,
                                  // WAITING appears only for a placement set with
                                  // setReady(placement, false); one never mentioned gives READY.
                                  if (!s.initialized) return JavaValue("NOT_AVAILABLE");
                                  return JavaValue(isReadyLocked(s, a.empty() ? "" : a[0].asString())
                                                       ? "READY"
                                                       : "WAITING");
                              });
    JavaSide::registerValue(cls, "UnityAdsGetVersion", "()Ljava/lang/String;", "3.7.5");
}

void RewardedVideoStandIn::reset() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.initialized = s.debugMode = s.testMode = false;
    s.watchToEnd = true;
    s.gameId.clear();
    // Forgetting the entries makes every placement ready again after the next initialisation.
    s.ready.clear();
    s.shown.clear();
}

void RewardedVideoStandIn::setReady(const std::string& placement, bool ready) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Replaces an earlier setting. It may be called before initialisation and takes effect once
    // the service is initialised.
    s.ready[placement] = ready;
}

void RewardedVideoStandIn::setWatchToEnd(bool watch) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.watchToEnd = watch;
}

bool RewardedVideoStandIn::isInitialized() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.initialized;
}

std::string RewardedVideoStandIn::gameId() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.gameId;
}

bool RewardedVideoStandIn::testMode() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.testMode;
}

// A copy in show order. Repeated shows appear repeatedly, and videos that were not watched to the
// end are included.
std::vector<std::string> RewardedVideoStandIn::shownPlacements() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.shown;
}

}  // namespace engine
