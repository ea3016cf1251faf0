#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/standins/JavaSide.h"
#include "engine/standins/JavaValue.h"

namespace engine {

// What a successful static-method lookup found.
struct JniMethodInfo {
    std::string classPath;
    std::string methodName;
    std::string signature;
};

// C++ calls into static Java methods, by class path, method name and JNI
// signature. Inside a Java virtual machine (JavaVm) the calls are real; on
// the desktop the Java side is JavaSide's handler registry. A
// lookup that finds nothing (or a signature whose return type does not fit the
// call) fails: the call answers the neutral value (false, 0, empty) and the
// failure is logged once per method.
class JniBridge {
public:
    // The lookup alone; true when the method exists.
    static bool getStaticMethodInfo(JniMethodInfo& info, const std::string& classPath,
                                    const std::string& method, const std::string& signature);

    template <typename... Args>
    static void callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature, Args&&... args) {
        call(classPath, method, signature, 'V', pack(std::forward<Args>(args)...));
    }
    template <typename... Args>
    static bool callStaticBooleanMethod(const std::string& classPath, const std::string& method,
                                        const std::string& signature, Args&&... args) {
        return call(classPath, method, signature, 'Z', pack(std::forward<Args>(args)...)).asBool();
    }
    template <typename... Args>
    static int callStaticIntMethod(const std::string& classPath, const std::string& method,
                                   const std::string& signature, Args&&... args) {
        return call(classPath, method, signature, 'I', pack(std::forward<Args>(args)...)).asInt();
    }
    template <typename... Args>
    static int64_t callStaticLongMethod(const std::string& classPath, const std::string& method,
                                        const std::string& signature, Args&&... args) {
        return call(classPath, method, signature, 'J', pack(std::forward<Args>(args)...)).asLong();
    }
    // A null Java string reads empty; use the Nullable form to tell them apart.
    template <typename... Args>
    static std::string callStaticStringMethod(const std::string& classPath,
                                              const std::string& method,
                                              const std::string& signature, Args&&... args) {
        return call(classPath, method, signature, 'S', pack(std::forward<Args>(args)...))
            .asString();
    }
    // False when the lookup failed or Java answered null; `out` is then untouched.
    template <typename... Args>
    static bool callStaticNullableStringMethod(std::string& out, const std::string& classPath,
                                               const std::string& method,
                                               const std::string& signature, Args&&... args) {
        JavaValue v = call(classPath, method, signature, 'S', pack(std::forward<Args>(args)...));
        if (!v.isString()) return false;
        out = v.asString();
        return true;
    }
    // A null array reads empty.
    template <typename... Args>
    static std::vector<int64_t> callStaticLongArrayMethod(const std::string& classPath,
                                                          const std::string& method,
                                                          const std::string& signature,
                                                          Args&&... args) {
        return call(classPath, method, signature, '[', pack(std::forward<Args>(args)...))
            .asLongArray();
    }

    // The untyped call: `returnCode` is the JNI letter the caller expects
    // ('V', 'Z', 'I', 'J', 'F', 'D', 'S' for String, '[' for long[]).
    static JavaValue call(const std::string& classPath, const std::string& method,
                          const std::string& signature, char returnCode, const JavaArgs& args);

    // The return letter a signature declares (as above), or 0 when malformed.
    static char returnCodeOf(const std::string& signature);
    // Argument letters of a signature ("(Ljava/lang/String;IZ)V" -> "SIZ"),
    // or false when malformed.
    static bool argumentCodesOf(const std::string& signature, std::string& codes);

    // Forgets which failures were already logged (tests).
    static void resetLogOnce();

private:
    static JavaValue toJava(bool v) { return JavaValue(v); }
    static JavaValue toJava(int v) { return JavaValue(static_cast<int32_t>(v)); }
    static JavaValue toJava(unsigned v) { return JavaValue(static_cast<int32_t>(v)); }
    static JavaValue toJava(long v) { return JavaValue(static_cast<int64_t>(v)); }
    static JavaValue toJava(long long v) { return JavaValue(static_cast<int64_t>(v)); }
    static JavaValue toJava(unsigned long v) { return JavaValue(static_cast<int64_t>(v)); }
    static JavaValue toJava(float v) { return JavaValue(v); }
    static JavaValue toJava(double v) { return JavaValue(v); }
    static JavaValue toJava(const char* v) { return JavaValue(v); }
    static JavaValue toJava(const std::string& v) { return JavaValue(v); }
    static JavaValue toJava(const JavaValue& v) { return v; }

    template <typename... Args>
    static JavaArgs pack(Args&&... args) {
        return JavaArgs{toJava(std::forward<Args>(args))...};
    }
};

}  // namespace engine
