#include "tools/maker_services/ServiceExchange.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace maker {

std::string ServiceRequest::header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (k.size() == name.size() && strncasecmp(k.c_str(), name.c_str(), k.size()) == 0)
            return v;
    return {};
}

int64_t ServiceClock::now() const {
    std::function<int64_t()> source;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        source = source_;
    }
    return source ? source() : static_cast<int64_t>(std::time(nullptr));
}

void ServiceClock::set(std::function<int64_t()> source) {
    std::lock_guard<std::mutex> lock(mutex_);
    source_ = std::move(source);
}

namespace {

// Counts nesting while the iterative parser runs; past the limit the parse
// stops with an error.
struct DepthLimitedHandler
    : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DepthLimitedHandler> {
    explicit DepthLimitedHandler(rapidjson::Document& d) : doc(d) {}
    rapidjson::Document& doc;
    unsigned depth = 0;
    bool tooDeep = false;
    bool open() {
        if (++depth > kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    }
    bool Null() { return doc.Null(); }
    bool Bool(bool b) { return doc.Bool(b); }
    bool Int(int i) { return doc.Int(i); }
    bool Uint(unsigned u) { return doc.Uint(u); }
    bool Int64(int64_t i) { return doc.Int64(i); }
    bool Uint64(uint64_t u) { return doc.Uint64(u); }
    bool Double(double d) { return doc.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) {
        return doc.RawNumber(s, n, copy);
    }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc.String(s, n, copy); }
    bool StartObject() { return open() && doc.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc.Key(s, n, copy); }
    bool EndObject(rapidjson::SizeType n) {
        --depth;
        return doc.EndObject(n);
    }
    bool StartArray() { return open() && doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n) {
        --depth;
        return doc.EndArray(n);
    }
};

}  // namespace

bool parseJson(const std::string& body, rapidjson::Document& out) {
    // A body holding a NUL stops the reader early; that is no JSON text.
    if (body.find('\0') != std::string::npos) return false;
    rapidjson::StringStream in(body.c_str());
    bool tooDeep = false, parsed = false;
    // The document is filled through its handler interface, so depth is
    // checked before any deeper value is built.
    auto generate = [&](rapidjson::Document& doc) {
        DepthLimitedHandler handler(doc);
        rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>> reader;
        parsed = !reader.Parse<rapidjson::kParseIterativeFlag>(in, handler).IsError();
        tooDeep = handler.tooDeep;
        return parsed && !tooDeep;
    };
    rapidjson::Document fresh;
    fresh.Populate(generate);
    if (!parsed || tooDeep) return false;
    out.Swap(fresh);
    return true;
}

bool parseObject(const std::string& body, rapidjson::Document& out) {
    return parseJson(body, out) && out.IsObject();
}

bool parseWholeNumber(const std::string& text, int64_t& out) {
    if (text.empty() || text.size() > 19) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || end == nullptr || *end != '\0') return false;
    out = n;
    return true;
}

ServiceAnswer unauthorised() { return errorAnswer(401, "a valid session token is required"); }

ServiceAnswer forbidden() { return errorAnswer(403, "not this account's data"); }

bool textMember(const rapidjson::Value& object, const char* name, std::string& out) {
    if (!object.IsObject()) return false;
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString()) return false;
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

ServiceAnswer jsonAnswer(int status, std::string body) {
    ServiceAnswer a;
    a.status = status;
    a.body = std::move(body);
    return a;
}

ServiceAnswer errorAnswer(int status, const std::string& message) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    w.Key("error");
    w.StartObject();
    w.Key("message");
    w.String(message.c_str(), static_cast<rapidjson::SizeType>(message.size()));
    w.EndObject();
    w.EndObject();
    return jsonAnswer(status, out.GetString());
}

}  // namespace maker
