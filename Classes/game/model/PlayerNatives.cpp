/*
 * Hands the player's qid to the Java side by two routes that both end in getQID: an entry in the
 * engine's native registry and, where JNI is available, an exported function.
 */
#include "game/model/PlayerNatives.h"

#include "engine/standins/JavaSide.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"

#ifdef ENGINE_HAVE_JNI_H
#include <jni.h>

#include "engine/standins/JniHelpers.h"
#endif

namespace {
constexpr const char kJavaClass[] = "com/quorvex/swirlet/XMessenger";
}

std::string PlayerNatives::getQID() { return GameManager::getInstance()->getPlayer()->getQid(); }

void PlayerNatives::registerNatives() {
    engine::NativeRegistry::add(kJavaClass, "getQID", [](const engine::JavaArgs&) {
        return engine::JavaValue(getQID());
    });
}

#ifdef ENGINE_HAVE_JNI_H
extern "C" {

// The JVM finds this function by its name, which spells out package, class and method.
JNIEXPORT jstring JNICALL Java_com_quorvex_swirlet_XMessenger_getQID(JNIEnv* env, jclass) {
    return engine::jni::toJString(env, PlayerNatives::getQID());
}

}  // extern "C"
#endif  // ENGINE_HAVE_JNI_H
