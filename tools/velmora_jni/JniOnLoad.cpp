// The library's load hook, the one entry a Java virtual machine calls by
// itself when it loads the library.
#include <jni.h>

#include "AppInitEntry.h"
#include "engine/standins/JavaVm.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JavaVm::setAppInitEntry(&appInitEntry);
    return engine::JavaVm::onLoad(vm);
}
