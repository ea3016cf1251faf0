#pragma once

#include <string>

#include "engine/standins/JavaValue.h"

#ifdef ENGINE_HAVE_JNI_H
#include <jni.h>
#endif

namespace engine {

// The Java virtual machine that loaded the library, when one did. While one
// is present, JniBridge calls real static Java methods through it instead of
// JavaSide's registry: classes are found by path (also through the class
// loader that loaded the library, for calls from threads the VM did not
// start), threads are attached on their first call and detached when they
// end, and a failed lookup or a Java exception is cleared and answers
// nothing.
class JavaVm {
public:
#ifdef ENGINE_HAVE_JNI_H
    // The library's load hook: keeps the VM, then runs the app-init entry.
    // Answers the JNI version the library needs (JNI_ERR without a VM).
    static jint onLoad(JavaVM* vm);
    // The calling thread's environment, attached as needed; null without a VM.
    static JNIEnv* env();
#endif
    // True once a VM has loaded the library.
    static bool isPresent();

    // The game's app-init entry, run once by the load hook; until the game
    // sets one, the hook only logs that there is none.
    using AppInitEntry = void (*)();
    static void setAppInitEntry(AppInitEntry entry);

    // The lookup alone: the class and the static method exist.
    static bool hasStaticMethod(const std::string& classPath, const std::string& method,
                                const std::string& signature);
    // Calls the static method with arguments of the signature's types. False
    // when the class or method cannot be found; a Java exception thrown by the
    // method is cleared and gives a null result.
    static bool callStatic(const std::string& classPath, const std::string& method,
                           const std::string& signature, const JavaArgs& args,
                           JavaValue& result);
};

}  // namespace engine
