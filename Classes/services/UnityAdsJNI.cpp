/*
 * Bridges the game and the Java ad class in both directions. Outgoing calls look up a static Java
 * method by name and JNI signature, and go ahead only when it is found. The incoming reward may
 * arrive outside the engine thread, so it is posted there before the running scene is touched.
 * Both the registry entry and the exported JNI function lead into the same reward method.
 */
#include "services/UnityAdsJNI.h"

#include "engine/base/EngineThread.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/standins/AndroidLog.h"
#include "engine/standins/JavaSide.h"
#include "engine/standins/JniBridge.h"
#include "game/core/RewardedVideoHost.h"
#include "services/JavaQuery.h"

#ifdef ENGINE_HAVE_JNI_H
#include <jni.h>

#include "engine/standins/JniHelpers.h"
#endif

namespace {
// These must equal the tags the map and game scenes carry, or rewardRunningScene passes them over.
constexpr int kMapSceneTag = 1;
constexpr int kGameSceneTag = 2;
// The argument half of a JNI signature; callers append the return type, so adding "Z" describes a
// method that takes a String and returns a boolean.
constexpr const char kStringArg[] = "(Ljava/lang/String;)";

// The lookup, logged under the service's tag when it fails.
bool found(const char* method, const std::string& signature) {
    // Only the success of the lookup matters here: info is dropped, and the calls name the class,
    // method and signature again.
    engine::JniMethodInfo info;
    if (engine::JniBridge::getStaticMethodInfo(info, UnityAdsJNI::kJavaClass, method, signature))
        return true;
    engine::AndroidLog::print(engine::ANDROID_LOG_DEBUG, UnityAdsJNI::kLogTag,
                              "Failed to find static method of %s", method);
    return false;
}

// False can mean either that Java answered false or that the method is absent; the log line tells
// the two apart.
bool callBool(const char* method) {
    if (!found(method, "()Z")) return false;
    return engine::JniBridge::callStaticBooleanMethod(UnityAdsJNI::kJavaClass, method, "()Z");
}
}  // namespace

void UnityAdsInit(const std::string& gameId, bool testMode) {
    // The signature must match the argument order of the call below: String, then boolean,
    // returning void.
    const char* sig = "(Ljava/lang/String;Z)V";
    if (!found("UnityAdsInitialize", sig)) return;
    engine::JniBridge::callStaticVoidMethod(UnityAdsJNI::kJavaClass, "UnityAdsInitialize", sig,
                                            gameId, testMode);
}

bool UnityAdsIsReady(const std::string& placement) {
    const std::string sig = std::string(kStringArg) + "Z";
    if (!found("UnityAdsIsReady", sig)) return false;
    return engine::JniBridge::callStaticBooleanMethod(UnityAdsJNI::kJavaClass, "UnityAdsIsReady",
                                                      sig, placement);
}

void UnityAdsShow(const std::string& placement) {
    const std::string sig = std::string(kStringArg) + "V";
    if (!found("UnityAdsShow", sig)) return;
    engine::JniBridge::callStaticVoidMethod(UnityAdsJNI::kJavaClass, "UnityAdsShow", sig,
                                            placement);
}

bool UnityAdsGetDebugMode() { return callBool("UnityAdsGetDebugMode"); }

bool UnityAdsIsInitialized() { return callBool("UnityAdsIsInitialized"); }

bool UnityAdsIsSupported() { return callBool("UnityAdsIsSupported"); }

std::string UnityAdsGetPlacementState(const std::string& placement) {
    const std::string sig = std::string(kStringArg) + "Ljava/lang/String;";
    // An empty text therefore stands for a missing method, not for a placement state of its own.
    if (!found("UnityAdsGetPlacementState", sig)) return "";
    return engine::JniBridge::callStaticStringMethod(UnityAdsJNI::kJavaClass,
                                                     "UnityAdsGetPlacementState", sig, placement);
}

std::string UnityAdsGetVersion() {
    const char* sig = "()Ljava/lang/String;";
    if (!found("UnityAdsGetVersion", sig)) return "";
    return engine::JniBridge::callStaticStringMethod(UnityAdsJNI::kJavaClass,
                                                     "UnityAdsGetVersion", sig);
}

void UnityAdsSetDebugMode(bool on) {
    if (!found("UnityAdsSetDebugMode", "(Z)V")) return;
    engine::JniBridge::callStaticVoidMethod(UnityAdsJNI::kJavaClass, "UnityAdsSetDebugMode",
                                            "(Z)V", on);
}

void UnityAdsJNI::reward(const std::string& placementId) {
    std::string placement = java_query::bounded(placementId);
    engine::AndroidLog::print(engine::ANDROID_LOG_DEBUG, kLogTag, "placement id = %s",
                              placement.c_str());
    // The lambda captures its own copy of the string, because the caller's argument may be gone by
    // the time the engine thread runs it.
    engine::EngineThread::post([placement] { rewardRunningScene(placement); });
}

void UnityAdsJNI::rewardRunningScene(const std::string& placementId) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    RewardedVideoHost* host = nullptr;
    // The tag is tested first, so a scene with another tag gets no reward even if it implements
    // RewardedVideoHost. The cast then yields null for a tagged scene that does not implement it.
    if (scene && (scene->getTag() == kMapSceneTag || scene->getTag() == kGameSceneTag))
        host = dynamic_cast<RewardedVideoHost*>(scene);
    // Covers three cases: no running scene, a scene with another tag, and a scene that is no host.
    // The reward is not queued for a later scene.
    if (!host) {
        engine::AndroidLog::print(engine::ANDROID_LOG_DEBUG, kLogTag, "gameScene is still NULL");
        return;
    }
    host->rewardPlayer(placementId);
}

void UnityAdsJNI::registerNatives() {
    // Registered under the same class and method name that Java uses; a call without arguments is
    // passed on as an empty placement.
    engine::NativeRegistry::add(kJavaClass, "reward", [](const engine::JavaArgs& args) {
        reward(args.empty() ? std::string() : args[0].asString());
        return engine::JavaValue();
    });
}

#ifdef ENGINE_HAVE_JNI_H
extern "C" {

// JNI finds this function by its name, which spells out the Java package, class and method, so
// renaming any of them means renaming it too.
JNIEXPORT void JNICALL Java_com_quorvex_swirlet_UnityAdsJNI_reward(JNIEnv* env, jclass,
                                                                  jstring placementId) {
    UnityAdsJNI::reward(engine::jni::toStdString(env, placementId));
}

}  // extern "C"
#endif  // ENGINE_HAVE_JNI_H
