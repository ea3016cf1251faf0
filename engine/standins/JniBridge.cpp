#include "engine/standins/JniBridge.h"

#include <mutex>
#include <set>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/standins/JavaVm.h"

namespace engine {

namespace {

struct LogOnce {
    std::mutex mutex;
    std::set<std::string> logged;
};

LogOnce& logOnce() {
    static LogOnce s;
    return s;
}

// Logs one line per key for the life of the process (or until reset).
void logFailureOnce(const std::string& key, const std::string& line) {
    LogOnce& s = logOnce();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.logged.insert(key).second) return;
    }
    log("%s", line.c_str());
}

// Reads one JNI type at `pos`; maps objects to 'S' (String) or 'L' (other),
// arrays of long to '[' and other arrays to 'A'. False when malformed.
bool readType(const std::string& sig, size_t& pos, char& code) {
    if (pos >= sig.size()) return false;
    char c = sig[pos];
    switch (c) {
        case 'Z': case 'B': case 'C': case 'S': case 'I': case 'J': case 'F': case 'D': case 'V':
            code = (c == 'S') ? 'H' /* short */ : c;
            ++pos;
            return true;
        case 'L': {
            size_t end = sig.find(';', pos);
            if (end == std::string::npos) return false;
            code = sig.compare(pos, end - pos + 1, "Ljava/lang/String;") == 0 ? 'S' : 'L';
            pos = end + 1;
            return true;
        }
        case '[': {
            size_t start = pos;
            ++pos;
            char inner = 0;
            if (!readType(sig, pos, inner) || inner == 'V') return false;
            code = (pos - start == 2 && sig[start + 1] == 'J') ? '[' : 'A';
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

bool JniBridge::argumentCodesOf(const std::string& signature, std::string& codes) {
    codes.clear();
    if (signature.empty() || signature[0] != '(') return false;
    size_t pos = 1;
    while (pos < signature.size() && signature[pos] != ')') {
        char c = 0;
        if (!readType(signature, pos, c) || c == 'V') return false;
        codes.push_back(c);
    }
    if (pos >= signature.size()) return false;
    ++pos;
    char ret = 0;
    if (!readType(signature, pos, ret)) return false;
    return pos == signature.size();
}

char JniBridge::returnCodeOf(const std::string& signature) {
    std::string args;
    if (!argumentCodesOf(signature, args)) return 0;
    size_t pos = signature.find(')') + 1;
    char ret = 0;
    readType(signature, pos, ret);
    return ret;
}

bool JniBridge::getStaticMethodInfo(JniMethodInfo& info, const std::string& classPath,
                                    const std::string& method, const std::string& signature) {
    bool found = JavaVm::isPresent() ? JavaVm::hasStaticMethod(classPath, method, signature)
                                     : JavaSide::has(classPath, method, signature);
    if (!found) {
        logFailureOnce(classPath + "." + method + signature,
                       "JniBridge: failed to find static method " + method + signature +
                           " of " + classPath);
        return false;
    }
    info.classPath = classPath;
    info.methodName = method;
    info.signature = signature;
    return true;
}

JavaValue JniBridge::call(const std::string& classPath, const std::string& method,
                          const std::string& signature, char returnCode, const JavaArgs& args) {
    const std::string key = classPath + "." + method + signature;
    char declared = returnCodeOf(signature);
    std::string argCodes;
    if (declared != 0 && argumentCodesOf(signature, argCodes) && argCodes.size() != args.size()) {
        logFailureOnce(key + "#args", "JniBridge: " + classPath + "." + method + signature +
                                          " takes " + std::to_string(argCodes.size()) +
                                          " arguments, " + std::to_string(args.size()) + " given");
        return JavaValue();
    }
    if (declared == 0) {
        logFailureOnce(key, "JniBridge: malformed signature " + signature + " for " + classPath +
                                "." + method);
        return JavaValue();
    }
    bool fits = declared == returnCode ||
                (returnCode == 'I' && (declared == 'B' || declared == 'C' || declared == 'H'));
    if (!fits) {
        logFailureOnce(key + "#" + returnCode,
                       "JniBridge: " + classPath + "." + method + signature +
                           " does not return the type asked for");
        return JavaValue();
    }
    JavaValue result;
    bool found = JavaVm::isPresent()
                     ? JavaVm::callStatic(classPath, method, signature, args, result)
                     : JavaSide::invoke(classPath, method, signature, args, result);
    if (!found) {
        logFailureOnce(key, "JniBridge: failed to find static method " + method + signature +
                                " of " + classPath);
        return JavaValue();
    }
    return result;
}

void JniBridge::resetLogOnce() {
    LogOnce& s = logOnce();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.logged.clear();
}

}  // namespace engine
