// Natives of the JVM check's own probe class: they let the check drive what
// the app's frame loop and other threads would do, and reach JniBridge
// directly for lookups the game has no native for.
#include <jni.h>

#include <string>
#include <thread>

#include "engine/base/EngineThread.h"
#include "engine/standins/AndroidLog.h"
#include "engine/standins/JniBridge.h"
#include "engine/standins/JniHelpers.h"

namespace {

std::string text(JNIEnv* env, jstring s) { return engine::jni::toStdString(env, s); }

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

}  // extern "C"
