#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

// Checked reads of JSON asset values. RapidJSON asserts on a wrong-typed
// access, so every read here tests presence and type first: a missing or
// wrong-typed integer reads 0 (or the given fallback), a float 0.0, a list
// empty, a text empty and a Boolean false (true only for the literal true).
// Each problem writes one log line naming the file, the level (when the reader
// has one) and the key, and is counted so that callers and tests can see it.
class JsonReader {
public:
    // How a missing key is treated: a required key logs, an optional key
    // silently gives the fallback. A wrong type always logs.
    enum class Need { Required, Optional };

    explicit JsonReader(std::string file, int level = 0);

    const std::string& file() const { return file_; }
    int level() const { return level_; }
    void setLevel(int level) { level_ = level; }

    // Key path shown in log lines for nested records, e.g. "ftueSteps[2]".
    void setScope(std::string scope) { scope_ = std::move(scope); }
    const std::string& scope() const { return scope_; }

    static bool has(const rapidjson::Value& object, const char* key);

    // Integers take a JSON integer as a 32-bit value (wider values keep their
    // low 32 bits); a number with a fraction is a wrong type.
    int32_t readInt(const rapidjson::Value& object, const char* key, Need need = Need::Required,
                    int32_t fallback = 0);
    // The low 8 bits of a JSON integer.
    int8_t readInt8(const rapidjson::Value& object, const char* key, Need need = Need::Required);
    // Any JSON number, narrowed to float.
    float readFloat(const rapidjson::Value& object, const char* key, Need need = Need::Required);
    bool readBool(const rapidjson::Value& object, const char* key, Need need = Need::Required);
    std::string readString(const rapidjson::Value& object, const char* key,
                           Need need = Need::Required);

    // Element-wise lists; a wrong-typed element reads as the element default.
    std::vector<int32_t> readIntList(const rapidjson::Value& object, const char* key,
                                     Need need = Need::Required);
    std::vector<int8_t> readInt8List(const rapidjson::Value& object, const char* key,
                                     Need need = Need::Required);
    std::vector<bool> readBoolList(const rapidjson::Value& object, const char* key,
                                   Need need = Need::Required);
    std::vector<std::string> readStringList(const rapidjson::Value& object, const char* key,
                                            Need need = Need::Required);

    // The array or object under the key, or null (logged per the need).
    const rapidjson::Value* array(const rapidjson::Value& object, const char* key,
                                  Need need = Need::Required);
    const rapidjson::Value* object(const rapidjson::Value& object, const char* key,
                                   Need need = Need::Required);

    // Element readers for arrays whose elements are values, not objects.
    int32_t intAt(const rapidjson::Value& array, rapidjson::SizeType index, const char* key);
    float floatAt(const rapidjson::Value& array, rapidjson::SizeType index, const char* key);

    // Logs one problem line about a key (also used by callers for their own
    // structural checks) and counts it.
    void report(const std::string& key, const std::string& problem);

    int problems() const { return problems_; }

private:
    bool present(const rapidjson::Value& object, const char* key, Need need,
                 const char* fallbackText);
    void wrongType(const char* key, const char* expected, const char* fallbackText);
    std::string fullKey(const std::string& key) const;

    std::string file_;
    int level_;
    std::string scope_;
    int problems_ = 0;
};

// Parses JSON text; on a syntax error logs one line naming the file and the
// offset and leaves the document holding the error.
bool parseJsonText(rapidjson::Document& document, const std::string& text, const std::string& file);
