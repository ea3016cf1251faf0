#include "engine/standins/JniHelpers.h"

#ifdef ENGINE_HAVE_JNI_H

namespace engine {
namespace jni {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void appendUtf16(std::vector<jchar>& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<jchar>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<jchar>(0xD800 | (c >> 10)));
        out.push_back(static_cast<jchar>(0xDC00 | (c & 0x3FF)));
    }
}

// One code point from UTF-8 at `i` (advanced past it); malformed or
// overlong sequences and surrogates read as U+FFFD, one byte consumed.
char32_t nextCodePoint(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return kReplacement;
    }
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

}  // namespace

// Java's own UTF-8 calls speak "modified UTF-8" (NUL as two bytes, characters
// beyond the BMP as two 3-byte halves, which some VMs reject outright), so the
// text crosses as UTF-16 and is converted here.
std::string toStdString(JNIEnv* env, jstring value) {
    if (!env || !value) return {};
    jsize n = env->GetStringLength(value);
    if (n <= 0) return {};
    std::vector<jchar> units(static_cast<size_t>(n));
    env->GetStringRegion(value, 0, n, units.data());
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;  // a lone half
        }
        appendUtf8(out, c);
    }
    return out;
}

jstring toJString(JNIEnv* env, const std::string& value) {
    if (!env) return nullptr;
    std::vector<jchar> units;
    units.reserve(value.size());
    for (size_t i = 0; i < value.size();) appendUtf16(units, nextCodePoint(value, i));
    static const jchar kNone = 0;
    return env->NewString(units.empty() ? &kNone : units.data(), static_cast<jsize>(units.size()));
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
