/*
 * Builds the JSON texts that describe a purchase. The success and failure records made here are
 * what the handle methods pass to saveTxnToDB, and both carry the device block that the products
 * request sends too. redactedForLog works the other way round: it reads such a text and masks the
 * receipt members before a request body is logged.
 */
#include <ctime>

#include "engine/base/Clock.h"
#include "game/economy/PurchaseManager.h"
#include "game/utils/Utilities.h"
#include "services/DeviceInfo.h"
#include "services/QAPIHelper.h"

namespace {
using Allocator = rapidjson::Document::AllocatorType;

// The value is copied into the document's allocator, so a temporary string may be passed. The copy
// ends at the first zero byte of the text.
void addText(rapidjson::Value& object, Allocator& a, const char* name, const std::string& text) {
    QAPIHelper::addParamToJson(object, a, name, rapidjson::Value(text.c_str(), a));
}

// The receipt and its signature prove a purchase: never in a log line.
constexpr const char* kSecretMembers[] = {"receipt_data", "receipt_signature"};
// SetString keeps a reference to this array instead of copying it, so it must outlive each
// document. It has to stay an array, as a plain char pointer does not convert by itself.
constexpr const char kMask[] = "***";
}  // namespace

void PurchaseManager::getDeviceInfo(rapidjson::Value& value, Allocator& allocator) {
    const std::string name = DeviceInfo::getDeviceName();
    // Splits the name at its dashes: "A-B-C" gives manufacturer "A" and model "B", "A-B" gives the
    // same two, and "A" without a dash gives an empty model.
    const size_t first = name.find('-');
    std::string manufacturer = name.substr(0, first);
    std::string model;
    if (first != std::string::npos) {
        const size_t second = name.find('-', first + 1);
        model = name.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                    : second - first - 1);
    }
    addText(value, allocator, "device_id", DeviceInfo::getDeviceIdType());
    addText(value, allocator, "form_factor", DeviceInfo::getDeviceType());
    addText(value, allocator, "manufacturer", manufacturer);
    addText(value, allocator, "model", model);
    addText(value, allocator, "os", "android");
    addText(value, allocator, "store", "google_play");
    addText(value, allocator, "os_version", DeviceInfo::getOSVersion());
}

std::string PurchaseManager::getDateTimeString() {
    // UTC on a 24-hour clock, so that the "Z" the form carries is true.
    const auto seconds = static_cast<time_t>(engine::Clock::wallSeconds());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The text takes 20 characters and a closing zero; 86399 seconds give "01-01-1970T23:59:59Z".
    char text[32];
    std::strftime(text, sizeof(text), "%d-%m-%YT%H:%M:%SZ", &utc);
    return text;
}

std::string PurchaseManager::successRecord(const engine::PurchaseProduct& product) {
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& a = doc.GetAllocator();
    doc.AddMember("client_id", rapidjson::Value(static_cast<int64_t>(
                                   Utilities::stringToInt(QAPIHelper::getClientId()))),
                  a);
    rapidjson::Value device(rapidjson::kObjectType);
    getDeviceInfo(device, a);
    // AddMember moves the value and leaves device null, so it must be filled before this line,
    // with the same allocator as the document.
    doc.AddMember("device", device, a);
    addText(doc, a, "localized_amount", Utilities::removeNonFloat(product.price));
    addText(doc, a, "localized_currency", product.currencyCode);
    addText(doc, a, "product_id", product.id);
    addText(doc, a, "receipt_data", product.receipt);
    addText(doc, a, "receipt_signature", product.receiptCipheredPayload);
    // The request id and the date are fixed when the record is built, not when it is uploaded.
    addText(doc, a, "request_id", Utilities::getRandomUUID());
    addText(doc, a, "transaction_date", getDateTimeString());
    addText(doc, a, "transaction_identifier", product.transactionID);
    return QAPIHelper::jsonToString(doc);
}

std::string PurchaseManager::failureRecord(const engine::PurchaseProduct& product,
                                           const std::string& message) {
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& a = doc.GetAllocator();
    addText(doc, a, "product_id", product.id);
    addText(doc, a, "receipt_data", product.receipt);
    addText(doc, a, "request_id", Utilities::getRandomUUID());
    addText(doc, a, "transaction_date", getDateTimeString());
    addText(doc, a, "transaction_identifier", product.transactionID);
    addText(doc, a, "Error_message", message);
    // The code is written empty; the reason for the failure is in Error_message.
    addText(doc, a, "Error_code", "");
    rapidjson::Value device(rapidjson::kObjectType);
    getDeviceInfo(device, a);
    doc.AddMember("device", device, a);
    return QAPIHelper::jsonToString(doc);
}

std::string PurchaseManager::redactedForLog(const std::string& json) {
    if (json.empty()) return json;
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    // A text that cannot be parsed cannot be searched for the secret members, so none of it is
    // shown.
    if (doc.HasParseError()) return "(unreadable record)";
    if (!doc.IsObject()) return json;
    for (const char* name : kSecretMembers) {
        auto it = doc.FindMember(name);
        if (it != doc.MemberEnd()) it->value.SetString(kMask);
    }
    return QAPIHelper::jsonToString(doc);
}
