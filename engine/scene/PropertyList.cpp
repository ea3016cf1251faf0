/*
 * Reads an XML property list into a tree of PlistValue and gives typed access to it.
 * parsePropertyList loads the text with pugixml, then readValue recurses through readDict and
 * readArray, which pass depth + 1 to keep nesting bounded. Scalars keep their raw text and are
 * converted only when an accessor asks. An unknown element or a key without a value fails the
 * whole parse.
 */
#include "engine/scene/PropertyList.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Nesting deeper than any real property list; a guard for hostile input.
constexpr int kMaxDepth = 64;

bool readValue(const pugi::xml_node& node, PlistValue* out, int depth);

bool readDict(const pugi::xml_node& node, PlistValue* out, int depth) {
    out->kind = PlistValue::Kind::DICT;
    for (pugi::xml_node key = node.first_child(); key; key = key.next_sibling()) {
        if (key.type() != pugi::node_element) continue;
        if (std::strcmp(key.name(), "key") != 0) return false;
        // Comments and stray text may stand between a key and its value, so the search goes on to
        // the next element.
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) return false;
        PlistValue v;
        if (!readValue(value, &v, depth + 1)) return false;
        // A repeated key replaces the earlier value.
        out->dict[key.text().get()] = std::move(v);
        // Moves onto the value, so the loop's own step lands on the following key.
        key = value;
    }
    return true;
}

bool readArray(const pugi::xml_node& node, PlistValue* out, int depth) {
    out->kind = PlistValue::Kind::ARRAY;
    for (pugi::xml_node item : node.children()) {
        if (item.type() != pugi::node_element) continue;
        PlistValue v;
        if (!readValue(item, &v, depth + 1)) return false;
        out->array.push_back(std::move(v));
    }
    return true;
}

bool readValue(const pugi::xml_node& node, PlistValue* out, int depth) {
    // The top value has depth 0, so depth 64 is still read and 65 is refused; this bounds the
    // recursion.
    if (depth > kMaxDepth) return false;
    const std::string name = node.name();
    if (name == "true" || name == "false") {
        out->kind = PlistValue::Kind::BOOL;
        // The element's name is the value here, and asBool compares this text.
        out->text = name;
        return true;
    }
    if (name == "dict") return readDict(node, out, depth);
    if (name == "array") return readArray(node, out, depth);
    static const std::map<std::string, PlistValue::Kind> scalars = {
        {"string", PlistValue::Kind::STRING}, {"integer", PlistValue::Kind::INTEGER},
        {"real", PlistValue::Kind::REAL},     {"data", PlistValue::Kind::DATA},
        {"date", PlistValue::Kind::DATE}};
    auto it = scalars.find(name);
    if (it == scalars.end()) return false;
    out->kind = it->second;
    out->text = node.text().get();
    return true;
}

}  // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

std::string PlistValue::asString(const std::string& fallback) const {
    return kind == Kind::NONE || kind == Kind::DICT || kind == Kind::ARRAY ? fallback : text;
}

// A leading number is enough: "12px" gives 12, while "px", an empty text or "inf" gives the
// fallback.
float PlistValue::asFloat(float fallback) const {
    if (kind != Kind::INTEGER && kind != Kind::REAL && kind != Kind::STRING) return fallback;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v)) return fallback;
    return float(v);
}

bool PlistValue::asBool(bool fallback) const {
    if (kind == Kind::BOOL) return text == "true";
    // An integer whose text holds no number counts as 0, so it gives false and not the caller's
    // fallback.
    if (kind == Kind::INTEGER) return asFloat(0.f) != 0.f;
    return fallback;
}

bool parsePropertyList(const std::string& text, PlistValue* out) {
    pugi::xml_document doc;
    // Whitespace-only text is kept where it is a value's whole text.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    if (!doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8)) return false;
    // Without a plist element this search runs on a null node and finds nothing, so the test of
    // top covers both cases.
    pugi::xml_node top = doc.child("plist").find_child([](const pugi::xml_node& n) {
        return n.type() == pugi::node_element;
    });
    // Filled locally first, so a failed parse leaves the caller's value untouched.
    PlistValue v;
    if (!top || !readValue(top, &v, 0)) return false;
    *out = std::move(v);
    return true;
}

}  // namespace engine
