// Natives of the JVM check's own probe class: they let the check drive what
// the app's frame loop and other threads would do, and reach JniBridge
// directly for lookups the game has no native for.
#include <jni.h>

#include <string>
#include <thread>

#include "engine/base/EngineThread.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/standins/AndroidLog.h"
#include "engine/standins/JniBridge.h"
#include "engine/standins/JniHelpers.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "services/QAPIHelper.h"
#include "services/StatsManager.h"

namespace {

std::string text(JNIEnv* env, jstring s) { return engine::jni::toStdString(env, s); }

Player* player() { return GameManager::getInstance()->getPlayer(); }

}  // namespace

extern "C" {

// Runs the work the natives handed to the engine thread; answers how much.
JNIEXPORT jint JNICALL Java_com_quorvex_swirlet_JniProbe_runEngineQueue(JNIEnv*, jclass) {
    return static_cast<jint>(engine::EngineThread::drain());
}

JNIEXPORT jboolean JNICALL Java_com_quorvex_swirlet_JniProbe_hasStaticMethod(JNIEnv* env, jclass,
                                                                            jstring cls,
                                                                            jstring method,
                                                                            jstring sig) {
    engine::JniMethodInfo info;
    return engine::JniBridge::getStaticMethodInfo(info, text(env, cls), text(env, method),
                                                  text(env, sig))
               ? JNI_TRUE
               : JNI_FALSE;
}

// A static String method taking nothing; the neutral value is empty.
JNIEXPORT jstring JNICALL Java_com_quorvex_swirlet_JniProbe_callStaticString(JNIEnv* env, jclass,
                                                                            jstring cls,
                                                                            jstring method,
                                                                            jstring sig) {
    return engine::jni::toJString(env, engine::JniBridge::callStaticStringMethod(
                                           text(env, cls), text(env, method), text(env, sig)));
}

// The same from a thread the VM has never seen, which must be attached.
JNIEXPORT jstring JNICALL Java_com_quorvex_swirlet_JniProbe_callStaticStringOnNewThread(
    JNIEnv* env, jclass, jstring cls, jstring method, jstring sig) {
    std::string c = text(env, cls), m = text(env, method), s = text(env, sig), answer;
    std::thread caller(
        [&] { answer = engine::JniBridge::callStaticStringMethod(c, m, s); });
    caller.join();
    return engine::jni::toJString(env, answer);
}

// `describe(int, long, String, boolean, double)` of the class, with fixed
// arguments of every kind the game passes.
JNIEXPORT jstring JNICALL Java_com_quorvex_swirlet_JniProbe_callDescribe(JNIEnv* env, jclass,
                                                                        jstring cls) {
    return engine::jni::toJString(
        env, engine::JniBridge::callStaticStringMethod(
                 text(env, cls), "describe", "(IJLjava/lang/String;ZD)Ljava/lang/String;", 7,
                 1234567890123LL, "h\xC3\xA9llo \xF0\x9F\x98\x80", true, 2.5));
}

// Android log lines under the tag whose text holds the fragment.
JNIEXPORT jint JNICALL Java_com_quorvex_swirlet_JniProbe_androidLogCount(JNIEnv* env, jclass, jstring tag,
                                                                        jstring fragment) {
    return static_cast<jint>(engine::AndroidLog::count(text(env, tag), text(env, fragment)));
}

// The player's login state, as a finished login leaves it.
JNIEXPORT void JNICALL Java_com_quorvex_swirlet_JniProbe_setLogins(JNIEnv*, jclass, jboolean phone,
                                                                  jboolean facebook) {
    player()->setAccountKitConnected(phone == JNI_TRUE);
    player()->setFbLoginConnected(facebook == JNI_TRUE);
}

JNIEXPORT jstring JNICALL Java_com_quorvex_swirlet_JniProbe_sessionToken(JNIEnv* env, jclass) {
    return engine::jni::toJString(env, player()->getSessionToken());
}

// The session token of the save, read back as the next start would.
JNIEXPORT jstring JNICALL Java_com_quorvex_swirlet_JniProbe_savedSessionToken(JNIEnv* env, jclass) {
    GameManager::destroyInstance();
    return engine::jni::toJString(env, player()->getSessionToken());
}

JNIEXPORT jstring JNICALL Java_com_quorvex_swirlet_JniProbe_playerName(JNIEnv* env, jclass) {
    return engine::jni::toJString(env, player()->getPlayerName());
}

// An empty scene runs, as some scene always does in the app.
JNIEXPORT void JNICALL Java_com_quorvex_swirlet_JniProbe_runScene(JNIEnv*, jclass) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    engine::Director::getInstance()->mainLoop(0.0f);
}

// Frames of 1/60 s: queued engine-thread work, scheduled steps and actions.
JNIEXPORT void JNICALL Java_com_quorvex_swirlet_JniProbe_runFrames(JNIEnv*, jclass, jint frames) {
    for (jint i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_JniProbe_setBackButtonDisabled(JNIEnv*, jclass,
                                                                              jboolean disabled) {
    CoreLibrary::isBackButtonDisabled = disabled == JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_com_quorvex_swirlet_JniProbe_isBackButtonDisabled(JNIEnv*, jclass) {
    return CoreLibrary::isBackButtonDisabled ? JNI_TRUE : JNI_FALSE;
}

// Analytics events waiting to be saved whose JSON holds the text.
JNIEXPORT jint JNICALL Java_com_quorvex_swirlet_JniProbe_pendingEventsWith(JNIEnv* env, jclass,
                                                                          jstring fragment) {
    const std::string wanted = text(env, fragment);
    jint n = 0;
    for (const auto& record : StatsManager::getInstance()->pendingRecords())
        if ((record.name + QAPIHelper::jsonToString(record.data)).find(wanted) != std::string::npos) ++n;
    return n;
}

}  // extern "C"
