#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A value crossing the JNI boundary of the desktop Java side: null/void,
// boolean, int, long, float, double, String or long[].
class JavaValue {
public:
    using Storage = std::variant<std::monostate, bool, int32_t, int64_t, float, double,
                                 std::string, std::vector<int64_t>>;

    JavaValue() = default;
    JavaValue(bool v) : v_(v) {}
    JavaValue(int32_t v) : v_(v) {}
    JavaValue(int64_t v) : v_(v) {}
    JavaValue(long long v) : v_(static_cast<int64_t>(v)) {}
    JavaValue(float v) : v_(v) {}
    JavaValue(double v) : v_(v) {}
    JavaValue(const char* v) : v_(v ? Storage(std::string(v)) : Storage()) {}
    JavaValue(std::string v) : v_(std::move(v)) {}
    JavaValue(std::vector<int64_t> v) : v_(std::move(v)) {}

    static JavaValue null() { return JavaValue(); }

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInt() const { return std::holds_alternative<int32_t>(v_); }
    bool isLong() const { return std::holds_alternative<int64_t>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isLongArray() const { return std::holds_alternative<std::vector<int64_t>>(v_); }

    // Loose readers: numbers convert between kinds; anything else reads the
    // neutral value (false, 0, empty).
    bool asBool() const;
    int32_t asInt() const;
    int64_t asLong() const;
    double asDouble() const;
    std::string asString() const;
    std::vector<int64_t> asLongArray() const;

    // JNI type letter of the value ('V' for null, 'Z', 'I', 'J', 'F', 'D',
    // 'S' for String, '[' for long[]).
    char typeCode() const;
    std::string describe() const;  // for logs and test messages

    const Storage& storage() const { return v_; }
    bool operator==(const JavaValue& o) const { return v_ == o.v_; }
    bool operator!=(const JavaValue& o) const { return !(*this == o); }

private:
    Storage v_;
};

using JavaArgs = std::vector<JavaValue>;

}  // namespace engine
