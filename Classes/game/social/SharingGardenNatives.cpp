/*
 * Carries calls from a Java messenger class into the open sharing garden. Calls come in two ways,
 * through handlers stored in NativeRegistry and, when ENGINE_HAVE_JNI_H is defined, through
 * exported JNI functions, and both end in the same namespace functions. Those pass text through
 * java_query::bounded, capture values by copy and post a lambda to the engine thread, which looks
 * the garden up only when it runs. The two status functions accept their call and do nothing.
 */
#include "game/social/SharingGardenNatives.h"

#include <functional>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/standins/JavaSide.h"
#include "game/social/LayerSharingGarden.h"
#include "services/JavaQuery.h"
#include "services/KVStorage.h"

#ifdef ENGINE_HAVE_JNI_H
#include "engine/standins/JniHelpers.h"
#endif

namespace SharingGardenNatives {

namespace {

constexpr const char kJavaClass[] = "com/quorvex/swirlet/XMessenger";
// Peer lists name at most a handful of devices.
constexpr size_t kMaxPeerListBytes = 16 * 1024;
// The limit given to bounded for a gift sender's name and also for each entry of a peer list.
constexpr size_t kMaxNameBytes = 256;
constexpr size_t kMaxPeerNames = 16;

// The garden is looked up inside the posted lambda and not by the caller, so one that closes
// before the lambda's turn is seen as null and the work is dropped. The work may run after the
// caller has returned, so it must capture owned values, not references to arguments.
void onGarden(std::function<void(LayerSharingGarden*)> work) {
    engine::EngineThread::post([work] {
        if (LayerSharingGarden* garden = LayerSharingGarden::openGarden()) work(garden);
    });
}

}  // namespace

void updatePeersInfo(const std::string& json) {
    std::string copy = java_query::bounded(json, kMaxPeerListBytes);
    onGarden([copy](LayerSharingGarden* g) { g->updatePeersInfo(copy); });
}

void reenableFlowers(bool ok) {
    // Success sets status 0 and failure status 3. isSending is asked on the engine thread, just
    // before the status is set, so it reflects the garden at that moment and not at the time of
    // the Java call.
    onGarden([ok](LayerSharingGarden* g) {
        // An outcome belongs to the send in progress; a late one is dropped.
        if (g->isSending()) g->setSendStatus(ok ? 0 : 3);
        else engine::log("SharingGarden: send outcome without a send, ignored");
    });
}

void queueIncomingGift(const std::string& senderName) {
    std::string copy = java_query::bounded(senderName, kMaxNameBytes);
    // Java gives only the sender's name; the gift type is read from the garden when the lambda
    // runs.
    onGarden([copy](LayerSharingGarden* g) { g->queueIncomingGift(copy, g->getOfferedGiftType()); });
}

void initiateReceiveFlow(bool supported) {
    onGarden([supported](LayerSharingGarden* g) { g->showReceiveFlow(supported); });
}

void errorCppCallbackFunction() {
    onGarden([](LayerSharingGarden* g) { g->onConnectionError(); });
}

void updatePeersList(const std::vector<std::string>& names) {
    std::vector<std::string> copy;
    // Order is kept and names past the sixteenth are left out, so a list of 20 passes on its first
    // 16. An empty list is still posted, and the garden then gets an empty vector.
    for (size_t i = 0; i < names.size() && i < kMaxPeerNames; ++i)
        copy.push_back(java_query::bounded(names[i], kMaxNameBytes));
    onGarden([copy](LayerSharingGarden* g) { g->updatePeersList(copy); });
}

void updateWifiDirectStatus(const std::string&) {}

void updateStateToGame(const std::string&) {}

void updateInstallIncentivization() {
    onGarden([](LayerSharingGarden* g) { g->onInstallIncentivized(); });
}

void resetInstallIncentivizationFlag() {
    // Posted directly and not through onGarden, so the stored flag is cleared even when no garden
    // is open.
    engine::EngineThread::post([] {
        engine::log("Got reset callback from Java..");
        KVStorage::setBool("isInstallIncentivized", false);
    });
}

void registerNatives() {
    using engine::JavaArgs;
    using engine::JavaValue;
    using engine::NativeRegistry;
    // A missing argument reads as an empty string instead of indexing past the end. The handlers
    // capture this helper by copy because they outlive registerNatives.
    auto text = [](const JavaArgs& args, size_t i) { return args.size() > i ? args[i].asString() : std::string(); };
    // A missing argument reads as false, so reenableFlowers called with no arguments counts as a
    // failed send and sets status 3.
    auto flag = [](const JavaArgs& args) { return !args.empty() && args[0].asBool(); };
    NativeRegistry::add(kJavaClass, "updatePeersInfo", [text](const JavaArgs& a) {
        updatePeersInfo(text(a, 0));
        return JavaValue();
    });
    NativeRegistry::add(kJavaClass, "reenableFlowers", [flag](const JavaArgs& a) {
        reenableFlowers(flag(a));
        return JavaValue();
    });
    NativeRegistry::add(kJavaClass, "queueIncomingGift", [text](const JavaArgs& a) {
        queueIncomingGift(text(a, 0));
        return JavaValue();
    });
    NativeRegistry::add(kJavaClass, "initiateReceiveFlow", [flag](const JavaArgs& a) {
        initiateReceiveFlow(flag(a));
        return JavaValue();
    });
    NativeRegistry::add(kJavaClass, "errorCppCallbackFunction", [](const JavaArgs&) {
        errorCppCallbackFunction();
        return JavaValue();
    });
    // The stand-in has no string arrays: each name is one argument.
    NativeRegistry::add(kJavaClass, "updatePeersList", [](const JavaArgs& a) {
        std::vector<std::string> names;
        for (const JavaValue& v : a) names.push_back(v.asString());
        updatePeersList(names);
        return JavaValue();
    });
    // Registered so that a call by this name finds a handler; the argument is not converted.
    NativeRegistry::add(kJavaClass, "updateWifiDirectStatus", [](const JavaArgs&) { return JavaValue(); });
    NativeRegistry::add(kJavaClass, "updateStateToGame", [](const JavaArgs&) { return JavaValue(); });
    NativeRegistry::add(kJavaClass, "updateInstallIncentivization", [](const JavaArgs&) {
        updateInstallIncentivization();
        return JavaValue();
    });
    NativeRegistry::add(kJavaClass, "resetInstallIncentivizationFlag", [](const JavaArgs&) {
        resetInstallIncentivizationFlag();
        return JavaValue();
    });
}

}  // namespace SharingGardenNatives

#ifdef ENGINE_HAVE_JNI_H

extern "C" {

// The JVM finds this function by its exported name, which spells out package, class and method, so
// a rename on either side breaks the link. The jstring is converted here because the JNIEnv and
// its local references belong to this thread and this call.
JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_updatePeersInfo(JNIEnv* env, jclass, jstring json) {
    SharingGardenNatives::updatePeersInfo(engine::jni::toStdString(env, json));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_reenableFlowers(JNIEnv*, jclass, jboolean ok) {
    SharingGardenNatives::reenableFlowers(engine::jni::toBool(ok));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_queueIncomingGift(JNIEnv* env, jclass, jstring name) {
    SharingGardenNatives::queueIncomingGift(engine::jni::toStdString(env, name));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_initiateReceiveFlow(JNIEnv*, jclass,
                                                                               jboolean supported) {
    SharingGardenNatives::initiateReceiveFlow(engine::jni::toBool(supported));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_errorCppCallbackFunction(JNIEnv*, jclass) {
    SharingGardenNatives::errorCppCallbackFunction();
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_updatePeersList(JNIEnv* env, jclass,
                                                                           jobjectArray names) {
    // The Java array becomes a vector of std::string before anything is posted, since the array
    // reference must not be used after this call returns.
    SharingGardenNatives::updatePeersList(engine::jni::toStringVector(env, names));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_updateWifiDirectStatus(JNIEnv*, jclass, jstring) {
    SharingGardenNatives::updateWifiDirectStatus(std::string());
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_updateStateToGame(JNIEnv* env, jclass, jstring state) {
    SharingGardenNatives::updateStateToGame(engine::jni::toStdString(env, state));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_updateInstallIncentivization(JNIEnv*, jclass) {
    SharingGardenNatives::updateInstallIncentivization();
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_resetInstallIncentivizationFlag(JNIEnv*, jclass) {
    SharingGardenNatives::resetInstallIncentivizationFlag();
}

}  // extern "C"

#endif  // ENGINE_HAVE_JNI_H
