/*
 * Maps a batch of phone numbers to the accounts that own them. The request is admitted by the
 * gateway key, not by a player's session, and must name exactly one table, whose name is repeated
 * in the answer. The numbers are then looked up one by one inside a single read transaction.
 */
#include "tools/maker_services/GatewaySocialUpdate.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace maker {

void GatewaySocialUpdate::addRoutes(RouteTable& routes) {
    routes.add("POST", "/prod/social-update", [this](const ServiceRequest& r) { return lookup(r); });
}

ServiceAnswer GatewaySocialUpdate::lookup(const ServiceRequest& request) {
    if (!identity_.gatewayKeyMatches(request.header("X-API-KEY"))) return errorAnswer(403, "Forbidden");
    rapidjson::Document body;
    if (!parseObject(request.body, body)) return errorAnswer(400, "the body is not a JSON object");
    auto items = body.FindMember("RequestItems");
    if (items == body.MemberEnd() || !items->value.IsObject() || items->value.MemberCount() != 1)
        return errorAnswer(400, "RequestItems with one table is needed");
    // The member count of exactly 1 tested above is what makes MemberBegin() valid to dereference.
    const auto& table = *items->value.MemberBegin();
    auto keys = table.value.IsObject() ? table.value.FindMember("Keys") : table.value.MemberEnd();
    if (!table.value.IsObject() || keys == table.value.MemberEnd() || !keys->value.IsArray())
        return errorAnswer(400, "Keys are needed");
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    w.Key("Responses");
    w.StartObject();
    w.Key(table.name.GetString(), table.name.GetStringLength());
    w.StartArray();
    Transaction tx(db_, Transaction::Read);
    for (const auto& key : keys->value.GetArray()) {
        std::string number;
        auto phone = key.IsObject() ? key.FindMember("phone_num") : key.MemberEnd();
        // One malformed key rejects the whole batch, and the part of the answer already written to
        // `out` is dropped with it.
        if (!key.IsObject() || phone == key.MemberEnd() || !phone->value.IsObject() ||
            !textMember(phone->value, "S", number))
            return errorAnswer(400, "each key needs phone_num.S");
        // A number can have several rows. Only the first is read, so with rows updated at 100 and
        // 200 the account from 200 is the owner.
        Statement find(db_.handle(), "SELECT acckit_id FROM phone_numbers WHERE phone_num = ? ORDER BY updated_at DESC");
        find.bind(1, number);
        if (!find.step()) continue;
        std::string account = find.text(0);
        w.StartObject();
        w.Key("phone_num");
        w.StartObject();
        w.Key("S");
        // The number is repeated beside its account because unknown numbers are left out, so
        // positions do not line up with the request.
        w.String(number.c_str(), static_cast<rapidjson::SizeType>(number.size()));
        w.EndObject();
        w.Key("fbaccid");
        w.StartObject();
        w.Key("S");
        w.String(account.c_str(), static_cast<rapidjson::SizeType>(account.size()));
        w.EndObject();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    w.EndObject();
    return jsonAnswer(200, out.GetString());
}

}  // namespace maker
