#include "services/QAPIHelper.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "services/AuthManager.h"

const std::string QAPIHelper::QID_INVALID = "%%%%QID%%%";

const std::string& QAPIHelper::getClientId() {
    static const std::string clientId = "3";
    return clientId;
}

std::string QAPIHelper::getQid() {
    std::string qid = AuthManager::getInstance()->getQid();
    if (qid.empty() || qid == "-1") return QID_INVALID;
    return qid;
}

std::string QAPIHelper::jsonToString(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

rapidjson::Document QAPIHelper::stringToJson(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) doc.SetObject();
    return doc;
}

void QAPIHelper::addParamToJson(rapidjson::Value& object,
                                rapidjson::Document::AllocatorType& allocator,
                                const std::string& name, const rapidjson::Value& value) {
    if (!object.IsObject()) return;
    rapidjson::Value key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), allocator);
    rapidjson::Value copy(value, allocator);
    object.AddMember(key, copy, allocator);
}
