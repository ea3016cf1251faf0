#include "engine/standins/JniHelpers.h"

#ifdef ENGINE_HAVE_JNI_H

namespace engine {
namespace jni {

std::string toStdString(JNIEnv* env, jstring value) {
    if (!env || !value) return {};
    const char* chars = env->GetStringUTFChars(value, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(value, chars);
    return out;
}

jstring toJString(JNIEnv* env, const std::string& value) {
    if (!env) return nullptr;
    return env->NewStringUTF(value.c_str());
}

bool toBool(jboolean value) { return value != JNI_FALSE; }

std::vector<int64_t> toVector(JNIEnv* env, jlongArray value) {
    if (!env || !value) return {};
    jsize n = env->GetArrayLength(value);
    if (n <= 0) return {};
    std::vector<jlong> raw(static_cast<size_t>(n));
    env->GetLongArrayRegion(value, 0, n, raw.data());
    return std::vector<int64_t>(raw.begin(), raw.end());
}

std::vector<int32_t> toVector(JNIEnv* env, jintArray value) {
    if (!env || !value) return {};
    jsize n = env->GetArrayLength(value);
    if (n <= 0) return {};
    std::vector<jint> raw(static_cast<size_t>(n));
    env->GetIntArrayRegion(value, 0, n, raw.data());
    return std::vector<int32_t>(raw.begin(), raw.end());
}

std::vector<std::string> toStringVector(JNIEnv* env, jobjectArray value) {
    if (!env || !value) return {};
    jsize n = env->GetArrayLength(value);
    std::vector<std::string> out;
    out.reserve(n > 0 ? static_cast<size_t>(n) : 0);
    for (jsize i = 0; i < n; ++i) {
        auto item = static_cast<jstring>(env->GetObjectArrayElement(value, i));
        out.push_back(toStdString(env, item));
        if (item) env->DeleteLocalRef(item);
    }
    return out;
}

}  // namespace jni
}  // namespace engine

#endif  // ENGINE_HAVE_JNI_H
