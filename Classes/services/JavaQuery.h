#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Calls into the app's Java side for the platform queries. Each looks the
// static method up first and answers the caller's default, silently, when the
// class or method is missing; a null Java string keeps the default. Texts from
// the Java side are cut to a bound so that a misbehaving Java side cannot hand
// the game an unbounded string.
namespace java_query {

constexpr size_t kMaxJavaTextBytes = 4096;

// Cuts a text to at most maxBytes without splitting a UTF-8 sequence.
std::string bounded(std::string text, size_t maxBytes = kMaxJavaTextBytes);

bool exists(const char* classPath, const char* method, const char* signature);
std::string callString(const char* classPath, const char* method, const char* signature,
                       const std::string& fallback);
int callInt(const char* classPath, const char* method, const char* signature, int fallback);
bool callBool(const char* classPath, const char* method, const char* signature, bool fallback);
std::vector<int64_t> callLongArray(const char* classPath, const char* method,
                                   const char* signature, bool& found);
// A void call; false when the method is missing (nothing is called then).
bool callVoid(const char* classPath, const char* method, const char* signature);

}  // namespace java_query
