#include "engine/standins/JavaValue.h"

#include <sstream>

namespace engine {

namespace {
template <typename... Ts>
struct Overload : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overload(Ts...) -> Overload<Ts...>;
}  // namespace

bool JavaValue::asBool() const {
    return std::visit(Overload{[](bool v) { return v; },
                               [](int32_t v) { return v != 0; },
                               [](int64_t v) { return v != 0; },
                               [](float v) { return v != 0.f; },
                               [](double v) { return v != 0.0; },
                               [](const auto&) { return false; }},
                      v_);
}

int32_t JavaValue::asInt() const { return static_cast<int32_t>(asLong()); }

int64_t JavaValue::asLong() const {
    return std::visit(Overload{[](bool v) -> int64_t { return v ? 1 : 0; },
                               [](int32_t v) -> int64_t { return v; },
                               [](int64_t v) -> int64_t { return v; },
                               [](float v) -> int64_t { return static_cast<int64_t>(v); },
                               [](double v) -> int64_t { return static_cast<int64_t>(v); },
                               [](const auto&) -> int64_t { return 0; }},
                      v_);
}

double JavaValue::asDouble() const {
    return std::visit(Overload{[](bool v) -> double { return v ? 1.0 : 0.0; },
                               [](int32_t v) -> double { return v; },
                               [](int64_t v) -> double { return static_cast<double>(v); },
                               [](float v) -> double { return v; },
                               [](double v) -> double { return v; },
                               [](const auto&) -> double { return 0.0; }},
                      v_);
}

std::string JavaValue::asString() const {
    if (const auto* s = std::get_if<std::string>(&v_)) return *s;
    return {};
}

std::vector<int64_t> JavaValue::asLongArray() const {
    if (const auto* a = std::get_if<std::vector<int64_t>>(&v_)) return *a;
    return {};
}

char JavaValue::typeCode() const {
    static const char codes[] = {'V', 'Z', 'I', 'J', 'F', 'D', 'S', '['};
    return codes[v_.index()];
}

std::string JavaValue::describe() const {
    std::ostringstream out;
    std::visit(Overload{[&](std::monostate) { out << "null"; },
                        [&](bool v) { out << (v ? "true" : "false"); },
                        [&](int32_t v) { out << v; },
                        [&](int64_t v) { out << v << "L"; },
                        [&](float v) { out << v << "f"; },
                        [&](double v) { out << v; },
                        [&](const std::string& v) { out << '"' << v << '"'; },
                        [&](const std::vector<int64_t>& v) {
                            out << '[';
                            for (size_t i = 0; i < v.size(); ++i) out << (i ? ", " : "") << v[i];
                            out << ']';
                        }},
               v_);
    return out.str();
}

}  // namespace engine
