#pragma once

// Helpers for the exported natives: the thin wrappers with the Java names
// turn their JNI arguments into plain values with these and call the plain
// C++ functions. Only built where the JDK's jni.h is available.
#ifdef ENGINE_HAVE_JNI_H

#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace jni {

// UTF-8 copy of a Java string; empty for null.
std::string toStdString(JNIEnv* env, jstring value);
// A new local Java string from UTF-8 (bytes that are not UTF-8 become
// U+FFFD; null when the string cannot be made).
jstring toJString(JNIEnv* env, const std::string& value);
bool toBool(jboolean value);
std::vector<int64_t> toVector(JNIEnv* env, jlongArray value);
std::vector<int32_t> toVector(JNIEnv* env, jintArray value);
std::vector<std::string> toStringVector(JNIEnv* env, jobjectArray value);

}  // namespace jni
}  // namespace engine

#endif  // ENGINE_HAVE_JNI_H
