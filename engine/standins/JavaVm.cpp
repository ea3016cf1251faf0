#include "engine/standins/JavaVm.h"

#include <atomic>

#include "engine/base/Log.h"

#ifdef ENGINE_HAVE_JNI_H
#include <mutex>
#include <vector>

#include "engine/standins/JniBridge.h"
#include "engine/standins/JniHelpers.h"
#endif

namespace engine {

namespace {

std::atomic<JavaVm::AppInitEntry> appInitEntry{nullptr};

}  // namespace

void JavaVm::setAppInitEntry(AppInitEntry entry) { appInitEntry = entry; }

#ifndef ENGINE_HAVE_JNI_H

bool JavaVm::isPresent() { return false; }

bool JavaVm::hasStaticMethod(const std::string&, const std::string&, const std::string&) {
    return false;
}

bool JavaVm::callStatic(const std::string&, const std::string&, const std::string&,
                        const JavaArgs&, JavaValue&) {
    return false;
}

#else

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

std::atomic<JavaVM*> theVm{nullptr};
// The loader of the classes next to the one that loaded the library; a thread
// the VM did not start sees only the system classes through FindClass.
std::atomic<jobject> appClassLoader{nullptr};
std::atomic<jmethodID> loadClassMethod{nullptr};

// Detaches, when the thread ends, a thread that the library attached.
struct AttachedThread {
    bool attached = false;
    ~AttachedThread() {
        JavaVM* vm = theVm.load();
        if (attached && vm != nullptr) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

void keepClassLoader(JNIEnv* env) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID current =
        threadClass ? env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;")
                    : nullptr;
    jmethodID getLoader =
        threadClass ? env->GetMethodID(threadClass, "getContextClassLoader",
                                       "()Ljava/lang/ClassLoader;")
                    : nullptr;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass =
        loaderClass ? env->GetMethodID(loaderClass, "loadClass",
                                       "(Ljava/lang/String;)Ljava/lang/Class;")
                    : nullptr;
    if (!current || !getLoader || !loadClass) {
        clearPendingException(env);
        return;
    }
    jobject thread = env->CallStaticObjectMethod(threadClass, current);
    if (clearPendingException(env) || thread == nullptr) return;
    jobject loader = env->CallObjectMethod(thread, getLoader);
    if (clearPendingException(env) || loader == nullptr) return;
    appClassLoader = env->NewGlobalRef(loader);
    loadClassMethod = loadClass;
}

// A local reference to the class, or null (nothing pending) when it is missing.
jclass findClass(JNIEnv* env, const std::string& classPath) {
    jclass cls = env->FindClass(classPath.c_str());
    if (cls != nullptr) return cls;
    clearPendingException(env);
    jobject loader = appClassLoader.load();
    jmethodID loadClass = loadClassMethod.load();
    if (loader == nullptr || loadClass == nullptr) return nullptr;
    std::string dotted = classPath;
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = jni::toJString(env, dotted);
    if (name == nullptr) {
        clearPendingException(env);
        return nullptr;
    }
    auto found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
    if (clearPendingException(env)) return nullptr;
    return found;
}

// Java values for the arguments, by the signature's letters; false when a
// value cannot be made.
bool toJavaArgs(JNIEnv* env, const std::string& codes, const JavaArgs& args,
                std::vector<jvalue>& out) {
    out.assign(codes.size(), jvalue{});
    for (size_t i = 0; i < codes.size(); ++i) {
        const JavaValue& v = args[i];
        jvalue& j = out[i];
        switch (codes[i]) {
            case 'Z': j.z = v.asBool() ? JNI_TRUE : JNI_FALSE; break;
            case 'B': j.b = static_cast<jbyte>(v.asInt()); break;
            case 'C': j.c = static_cast<jchar>(v.asInt()); break;
            case 'H': j.s = static_cast<jshort>(v.asInt()); break;
            case 'I': j.i = v.asInt(); break;
            case 'J': j.j = v.asLong(); break;
            case 'F': j.f = static_cast<jfloat>(v.asDouble()); break;
            case 'D': j.d = v.asDouble(); break;
            case 'S':
                if (!v.isNull()) {
                    j.l = jni::toJString(env, v.asString());
                    if (j.l == nullptr) return false;
                }
                break;
            case '[':
                if (v.isLongArray()) {
                    std::vector<int64_t> items = v.asLongArray();
                    jlongArray array = env->NewLongArray(static_cast<jsize>(items.size()));
                    if (array == nullptr) return false;
                    std::vector<jlong> raw(items.begin(), items.end());
                    env->SetLongArrayRegion(array, 0, static_cast<jsize>(raw.size()), raw.data());
                    j.l = array;
                }
                break;
            default:
                j.l = nullptr;  // other objects cross as null
                break;
        }
    }
    return true;
}

JavaValue invoke(JNIEnv* env, jclass cls, jmethodID id, char returnCode, const jvalue* args) {
    switch (returnCode) {
        case 'V': env->CallStaticVoidMethodA(cls, id, args); return JavaValue();
        case 'Z': return JavaValue(env->CallStaticBooleanMethodA(cls, id, args) != JNI_FALSE);
        case 'B': return JavaValue(static_cast<int32_t>(env->CallStaticByteMethodA(cls, id, args)));
        case 'C': return JavaValue(static_cast<int32_t>(env->CallStaticCharMethodA(cls, id, args)));
        case 'H': return JavaValue(static_cast<int32_t>(env->CallStaticShortMethodA(cls, id, args)));
        case 'I': return JavaValue(static_cast<int32_t>(env->CallStaticIntMethodA(cls, id, args)));
        case 'J': return JavaValue(static_cast<int64_t>(env->CallStaticLongMethodA(cls, id, args)));
        case 'F': return JavaValue(static_cast<float>(env->CallStaticFloatMethodA(cls, id, args)));
        case 'D': return JavaValue(static_cast<double>(env->CallStaticDoubleMethodA(cls, id, args)));
        case 'S': {
            auto text = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, args));
            if (env->ExceptionCheck() || text == nullptr) return JavaValue();
            return JavaValue(jni::toStdString(env, text));
        }
        case '[': {
            auto array = static_cast<jlongArray>(env->CallStaticObjectMethodA(cls, id, args));
            if (env->ExceptionCheck() || array == nullptr) return JavaValue();
            return JavaValue(jni::toVector(env, array));
        }
        default:
            env->CallStaticObjectMethodA(cls, id, args);
            return JavaValue();
    }
}

// Every call runs inside its own frame of local references, so that threads
// attached for good do not pile them up.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env_(env), ok_(env->PushLocalFrame(16) == JNI_OK) {
        if (!ok_) clearPendingException(env);
    }
    ~LocalFrame() {
        if (ok_) env_->PopLocalFrame(nullptr);
    }
    bool ok() const { return ok_; }

private:
    JNIEnv* env_;
    bool ok_;
};

}  // namespace

jint JavaVm::onLoad(JavaVM* vm) {
    if (vm == nullptr) return JNI_ERR;
    theVm = vm;
    if (JNIEnv* e = env()) keepClassLoader(e);
    log("JavaVm: loaded by a Java virtual machine");
    if (AppInitEntry entry = appInitEntry.load())
        entry();
    else
        log("JavaVm: no app-init entry is set");
    return kJniVersion;
}

JNIEnv* JavaVm::env() {
    JavaVM* vm = theVm.load();
    if (vm == nullptr) return nullptr;
    JNIEnv* e = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&e), kJniVersion);
    if (rc == JNI_OK) return e;
    if (rc != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) return nullptr;
    attachedThread.attached = true;
    return e;
}

bool JavaVm::isPresent() { return theVm.load() != nullptr; }

bool JavaVm::hasStaticMethod(const std::string& classPath, const std::string& method,
                             const std::string& signature) {
    JNIEnv* e = env();
    if (e == nullptr) return false;
    LocalFrame frame(e);
    if (!frame.ok()) return false;
    jclass cls = findClass(e, classPath);
    if (cls == nullptr) return false;
    jmethodID id = e->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (id == nullptr) {
        clearPendingException(e);
        return false;
    }
    return true;
}

bool JavaVm::callStatic(const std::string& classPath, const std::string& method,
                        const std::string& signature, const JavaArgs& args, JavaValue& result) {
    result = JavaValue();
    JNIEnv* e = env();
    std::string codes;
    if (e == nullptr || !JniBridge::argumentCodesOf(signature, codes) || codes.size() != args.size())
        return false;
    LocalFrame frame(e);
    if (!frame.ok()) return false;
    jclass cls = findClass(e, classPath);
    if (cls == nullptr) return false;
    jmethodID id = e->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (id == nullptr) {
        clearPendingException(e);
        return false;
    }
    std::vector<jvalue> jargs;
    if (!toJavaArgs(e, codes, args, jargs)) {
        clearPendingException(e);
        return true;
    }
    JavaValue answer = invoke(e, cls, id, JniBridge::returnCodeOf(signature), jargs.data());
    if (clearPendingException(e)) {
        log("JavaVm: %s.%s%s threw; its result is dropped", classPath.c_str(), method.c_str(),
            signature.c_str());
        return true;
    }
    result = answer;
    return true;
}

#endif  // ENGINE_HAVE_JNI_H

}  // namespace engine
