/*
 * Reads typed values from parsed JSON so that a bad entry costs a log line and a default, not the
 * whole file. Each reader first goes through present(), which handles a missing key, then checks
 * the type and reports a mismatch through wrongType(). Both end in report(), which counts the
 * problem and logs it with the file, the level and the scoped key. The list readers build on
 * array() and keep one output element per input element, so positions stay aligned even when some
 * are bad.
 */
#include "game/utils/JsonReader.h"

#include <rapidjson/error/en.h>

#include "engine/base/Log.h"

JsonReader::JsonReader(std::string file, int level) : file_(std::move(file)), level_(level) {}

// The IsObject test must come first, since HasMember may only be called on an object.
bool JsonReader::has(const rapidjson::Value& object, const char* key) {
    return object.IsObject() && object.HasMember(key);
}

// Scope "a" and key "b" give "a.b"; an empty key names the scope itself.
std::string JsonReader::fullKey(const std::string& key) const {
    if (key.empty()) return scope_;
    return scope_.empty() ? key : scope_ + "." + key;
}

void JsonReader::report(const std::string& key, const std::string& problem) {
    ++problems_;
    const std::string name = fullKey(key);
    if (level_ > 0) {
        engine::log("JsonReader: %s, level %d, key \"%s\": %s", file_.c_str(), level_, name.c_str(),
                    problem.c_str());
    } else {
        engine::log("JsonReader: %s, key \"%s\": %s", file_.c_str(), name.c_str(), problem.c_str());
    }
}

// A missing optional key is silent. A key holding null counts as present, so the caller then
// reports it as a wrong type, even for an optional one.
bool JsonReader::present(const rapidjson::Value& object, const char* key, Need need,
                         const char* fallbackText) {
    if (has(object, key)) return true;
    if (need == Need::Required) report(key, std::string("missing, reads ") + fallbackText);
    return false;
}

void JsonReader::wrongType(const char* key, const char* expected, const char* fallbackText) {
    report(key, std::string("not ") + expected + ", reads " + fallbackText);
}

namespace {

// Integers beyond 32 bits are accepted and keep their low 32 bits: 4294967295 becomes -1 and
// 5000000000 becomes 705032704. A number written with a fraction, even 3.0, is no integer here and
// is refused.
bool asInt32(const rapidjson::Value& v, int32_t& out) {
    if (v.IsInt()) {
        out = v.GetInt();
        return true;
    }
    if (v.IsInt64()) {
        out = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v.GetInt64())));
        return true;
    }
    if (v.IsUint64()) {
        out = static_cast<int32_t>(static_cast<uint32_t>(v.GetUint64()));
        return true;
    }
    return false;
}

std::string indexed(const char* key, rapidjson::SizeType index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

}  // namespace

// The fallback serves both a missing key and a wrong type; a value that is too large wraps
// instead.
int32_t JsonReader::readInt(const rapidjson::Value& object, const char* key, Need need,
                            int32_t fallback) {
    const std::string fb = std::to_string(fallback);
    if (!present(object, key, need, fb.c_str())) return fallback;
    int32_t value = 0;
    if (asInt32(object[key], value)) return value;
    wrongType(key, "an integer", fb.c_str());
    return fallback;
}

int8_t JsonReader::readInt8(const rapidjson::Value& object, const char* key, Need need) {
    // Keeps the low 8 bits without a report: 200 reads as -56 and 300 as 44.
    return static_cast<int8_t>(static_cast<uint8_t>(readInt(object, key, need, 0)));
}

float JsonReader::readFloat(const rapidjson::Value& object, const char* key, Need need) {
    if (!present(object, key, need, "0")) return 0.0f;
    const rapidjson::Value& v = object[key];
    // IsNumber also covers integers, so 2 and 2.0 read the same.
    if (v.IsNumber()) return static_cast<float>(v.GetDouble());
    wrongType(key, "a number", "0");
    return 0.0f;
}

bool JsonReader::readBool(const rapidjson::Value& object, const char* key, Need need) {
    if (!present(object, key, need, "false")) return false;
    const rapidjson::Value& v = object[key];
    // Strict: 0 and 1 are numbers, so they are reported and read as false.
    if (v.IsBool()) return v.GetBool();
    wrongType(key, "a Boolean", "false");
    return false;
}

std::string JsonReader::readString(const rapidjson::Value& object, const char* key, Need need) {
    if (!present(object, key, need, "empty")) return std::string();
    const rapidjson::Value& v = object[key];
    // Copied by length, so a text with an embedded zero character is not cut short.
    if (v.IsString()) return std::string(v.GetString(), v.GetStringLength());
    wrongType(key, "a text", "empty");
    return std::string();
}

// The pointer leads into the document and is valid only while that lives unchanged. Null stands
// for missing and for wrong type alike, so callers need one test.
const rapidjson::Value* JsonReader::array(const rapidjson::Value& object, const char* key,
                                          Need need) {
    if (!present(object, key, need, "empty")) return nullptr;
    const rapidjson::Value& v = object[key];
    if (v.IsArray()) return &v;
    wrongType(key, "a list", "empty");
    return nullptr;
}

const rapidjson::Value* JsonReader::object(const rapidjson::Value& object, const char* key,
                                           Need need) {
    if (!present(object, key, need, "empty")) return nullptr;
    const rapidjson::Value& v = object[key];
    if (v.IsObject()) return &v;
    wrongType(key, "an object", "empty");
    return nullptr;
}

// The value passed in must be an array. An index past its end is reported like a wrong element and
// reads 0.
int32_t JsonReader::intAt(const rapidjson::Value& list, rapidjson::SizeType index,
                          const char* key) {
    int32_t value = 0;
    if (index < list.Size() && asInt32(list[index], value)) return value;
    report(indexed(key, index), "not an integer, reads 0");
    return 0;
}

float JsonReader::floatAt(const rapidjson::Value& list, rapidjson::SizeType index,
                          const char* key) {
    if (index < list.Size() && list[index].IsNumber()) {
        return static_cast<float>(list[index].GetDouble());
    }
    report(indexed(key, index), "not a number, reads 0");
    return 0.0f;
}

std::vector<int32_t> JsonReader::readIntList(const rapidjson::Value& object, const char* key,
                                             Need need) {
    std::vector<int32_t> out;
    const rapidjson::Value* list = array(object, key, need);
    if (!list) return out;
    out.reserve(list->Size());
    // Bad elements become 0 instead of being dropped: [1, "x", 3] gives 1, 0, 3 and one report for
    // index 1.
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) out.push_back(intAt(*list, i, key));
    return out;
}

std::vector<int8_t> JsonReader::readInt8List(const rapidjson::Value& object, const char* key,
                                             Need need) {
    std::vector<int8_t> out;
    for (int32_t v : readIntList(object, key, need)) {
        // Narrowed as in readInt8(), after readIntList() has done the reporting.
        out.push_back(static_cast<int8_t>(static_cast<uint8_t>(v)));
    }
    return out;
}

std::vector<bool> JsonReader::readBoolList(const rapidjson::Value& object, const char* key,
                                           Need need) {
    std::vector<bool> out;
    const rapidjson::Value* list = array(object, key, need);
    if (!list) return out;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const rapidjson::Value& v = (*list)[i];
        if (v.IsBool()) {
            out.push_back(v.GetBool());
        } else {
            report(indexed(key, i), "not a Boolean, reads false");
            // The placeholder keeps later flags at their own index.
            out.push_back(false);
        }
    }
    return out;
}

std::vector<std::string> JsonReader::readStringList(const rapidjson::Value& object,
                                                    const char* key, Need need) {
    std::vector<std::string> out;
    const rapidjson::Value* list = array(object, key, need);
    if (!list) return out;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const rapidjson::Value& v = (*list)[i];
        if (v.IsString()) {
            out.emplace_back(v.GetString(), v.GetStringLength());
        } else {
            report(indexed(key, i), "not a text, reads empty");
            out.emplace_back();
        }
    }
    return out;
}

// On false the document holds no usable content and must not be read. An empty text is a parse
// error too. This is a free function, so a failure here is logged but not counted in any reader's
// problems_.
bool parseJsonText(rapidjson::Document& document, const std::string& text,
                   const std::string& file) {
    document.Parse(text.c_str(), text.size());
    if (!document.HasParseError()) return true;
    engine::log("JsonReader: %s: not valid JSON at offset %zu (%s)", file.c_str(),
                document.GetErrorOffset(), rapidjson::GetParseError_En(document.GetParseError()));
    return false;
}
