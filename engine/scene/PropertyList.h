#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A parsed XML property list value: dictionaries, arrays and scalars (kept as
// text; "true" / "false" for booleans).
struct PlistValue {
    enum class Kind { NONE, DICT, ARRAY, STRING, INTEGER, REAL, BOOL, DATA, DATE };
    Kind kind = Kind::NONE;
    std::string text;
    std::map<std::string, PlistValue> dict;
    std::vector<PlistValue> array;

    const PlistValue* find(const std::string& key) const;
    std::string asString(const std::string& fallback = "") const;
    float asFloat(float fallback = 0.f) const;
    bool asBool(bool fallback = false) const;
};

// Parses the top-level value of a property list document; false on bad text.
bool parsePropertyList(const std::string& text, PlistValue* out);

}  // namespace engine
