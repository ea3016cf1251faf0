#include "engine/scene/PropertyList.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

class Parser {
public:
    explicit Parser(const std::string& t) : t_(t) {}

    bool document(PlistValue* out) {
        size_t p = t_.find("<plist");
        if (p == std::string::npos) return false;
        p = t_.find('>', p);
        if (p == std::string::npos) return false;
        pos_ = p + 1;
        return value(out, 0);
    }

private:
    void skipSpace() {
        for (;;) {
            while (pos_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[pos_]))) ++pos_;
            if (t_.compare(pos_, 4, "<!--") == 0) {
                size_t end = t_.find("-->", pos_);
                pos_ = end == std::string::npos ? t_.size() : end + 3;
                continue;
            }
            return;
        }
    }

    // Reads "<name>" or "<name/>"; answers the name, sets selfClosing.
    bool openTag(std::string* name, bool* selfClosing) {
        skipSpace();
        if (pos_ >= t_.size() || t_[pos_] != '<' || t_.compare(pos_, 2, "</") == 0) return false;
        size_t end = t_.find('>', pos_);
        if (end == std::string::npos) return false;
        std::string inner = t_.substr(pos_ + 1, end - pos_ - 1);
        *selfClosing = !inner.empty() && inner.back() == '/';
        if (*selfClosing) inner.pop_back();
        size_t sp = inner.find_first_of(" \t\r\n");
        *name = sp == std::string::npos ? inner : inner.substr(0, sp);
        pos_ = end + 1;
        return true;
    }

    bool closeTag(const std::string& name) {
        skipSpace();
        std::string tag = "</" + name + ">";
        if (t_.compare(pos_, tag.size(), tag) != 0) return false;
        pos_ += tag.size();
        return true;
    }

    bool textUntilClose(const std::string& name, std::string* out) {
        std::string tag = "</" + name + ">";
        size_t end = t_.find(tag, pos_);
        if (end == std::string::npos) return false;
        *out = unescape(t_.substr(pos_, end - pos_));
        pos_ = end + tag.size();
        return true;
    }

    static std::string unescape(const std::string& s) {
        std::string r;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '&') {
                static const char* names[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
                static const char chars[] = {'&', '<', '>', '"', '\''};
                bool done = false;
                for (int k = 0; k < 5 && !done; ++k) {
                    size_t n = std::char_traits<char>::length(names[k]);
                    if (s.compare(i, n, names[k]) == 0) {
                        r += chars[k];
                        i += n - 1;
                        done = true;
                    }
                }
                if (done) continue;
            }
            r += s[i];
        }
        return r;
    }

    bool value(PlistValue* out, int depth) {
        if (depth > 64) return false;
        std::string name;
        bool selfClosing = false;
        if (!openTag(&name, &selfClosing)) return false;
        if (name == "true" || name == "false") {
            out->kind = PlistValue::Kind::BOOL;
            out->text = name;
            return selfClosing || closeTag(name);
        }
        if (name == "dict") {
            out->kind = PlistValue::Kind::DICT;
            if (selfClosing) return true;
            for (;;) {
                skipSpace();
                if (closeTag("dict")) return true;
                std::string keyTag;
                bool sc = false;
                if (!openTag(&keyTag, &sc) || keyTag != "key" || sc) return false;
                std::string key;
                if (!textUntilClose("key", &key)) return false;
                PlistValue v;
                if (!value(&v, depth + 1)) return false;
                out->dict[key] = std::move(v);
            }
        }
        if (name == "array") {
            out->kind = PlistValue::Kind::ARRAY;
            if (selfClosing) return true;
            for (;;) {
                skipSpace();
                if (closeTag("array")) return true;
                PlistValue v;
                if (!value(&v, depth + 1)) return false;
                out->array.push_back(std::move(v));
            }
        }
        static const std::map<std::string, PlistValue::Kind> scalars = {
            {"string", PlistValue::Kind::STRING}, {"integer", PlistValue::Kind::INTEGER},
            {"real", PlistValue::Kind::REAL},     {"data", PlistValue::Kind::DATA},
            {"date", PlistValue::Kind::DATE}};
        auto it = scalars.find(name);
        if (it == scalars.end()) return false;
        out->kind = it->second;
        if (selfClosing) return true;
        return textUntilClose(name, &out->text);
    }

    const std::string& t_;
    size_t pos_ = 0;
};

}  // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

std::string PlistValue::asString(const std::string& fallback) const {
    return kind == Kind::NONE || kind == Kind::DICT || kind == Kind::ARRAY ? fallback : text;
}

float PlistValue::asFloat(float fallback) const {
    if (kind != Kind::INTEGER && kind != Kind::REAL && kind != Kind::STRING) return fallback;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v)) return fallback;
    return float(v);
}

bool PlistValue::asBool(bool fallback) const {
    if (kind == Kind::BOOL) return text == "true";
    if (kind == Kind::INTEGER) return asFloat(0.f) != 0.f;
    return fallback;
}

bool parsePropertyList(const std::string& text, PlistValue* out) {
    PlistValue v;
    Parser p(text);
    if (!p.document(&v)) return false;
    *out = std::move(v);
    return true;
}

}  // namespace engine
