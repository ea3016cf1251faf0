/*
 * Puts a lookup in front of each static Java call and makes the call only when the class, name and
 * signature match a method. Otherwise the caller's fallback, an empty array or false comes back.
 * Strings also pass through bounded before they reach the game.
 */
#include "services/JavaQuery.h"

#include "engine/standins/JniBridge.h"

namespace java_query {

std::string bounded(std::string text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // The text is longer than maxBytes here, so text[cut] exists and is the first byte to be
    // dropped. With a limit of 4, "abcé" has 5 bytes and byte 4 is the second half of the "é"; cut
    // steps back to 3 and "abc" remains.
    size_t cut = maxBytes;
    // Step back over continuation bytes so the last character stays whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text;
}

bool exists(const char* classPath, const char* method, const char* signature) {
    engine::JniMethodInfo info;
    return engine::JniBridge::getStaticMethodInfo(info, classPath, method, signature);
}

std::string callString(const char* classPath, const char* method, const char* signature,
                       const std::string& fallback) {
    if (!exists(classPath, method, signature)) return fallback;
    std::string out;
    if (!engine::JniBridge::callStaticNullableStringMethod(out, classPath, method, signature)) {
        return fallback;
    }
    return bounded(std::move(out));
}

int callInt(const char* classPath, const char* method, const char* signature, int fallback) {
    if (!exists(classPath, method, signature)) return fallback;
    return engine::JniBridge::callStaticIntMethod(classPath, method, signature);
}

bool callBool(const char* classPath, const char* method, const char* signature, bool fallback) {
    if (!exists(classPath, method, signature)) return fallback;
    return engine::JniBridge::callStaticBooleanMethod(classPath, method, signature);
}

std::vector<int64_t> callLongArray(const char* classPath, const char* method,
                                   const char* signature, bool& found) {
    // found lets the caller tell a missing method from one that returned an empty array, since
    // both give an empty vector.
    found = exists(classPath, method, signature);
    if (!found) return {};
    return engine::JniBridge::callStaticLongArrayMethod(classPath, method, signature);
}

bool callVoid(const char* classPath, const char* method, const char* signature) {
    if (!exists(classPath, method, signature)) return false;
    engine::JniBridge::callStaticVoidMethod(classPath, method, signature);
    return true;
}

}  // namespace java_query
