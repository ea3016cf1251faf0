#include "tools/maker_services/ServiceExchange.h"

#include <strings.h>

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

bool parseObject(const std::string& body, rapidjson::Document& out) {
    out.Parse(body.c_str(), body.size());
    return !out.HasParseError() && out.IsObject();
}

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
