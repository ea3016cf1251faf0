/*
 * Reads the settings file into a ServicesSettings and later hands the result to the services.
 * readFile() overwrites just the members the file holds, so defaults survive, and applyTo() passes
 * everything on in one go, before the server starts. Both stop at the first problem and put the
 * reason in error.
 */
#include "tools/maker_services/ServicesSettings.h"

#include <fstream>
#include <sstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "tools/maker_services/MakerServices.h"
#include "tools/maker_services/ServiceExchange.h"

namespace maker {

// Members are stored as they are checked, so after a false return the object may be half filled
// and should be dropped.
bool ServicesSettings::readFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    if (!parseObject(text.str(), doc)) {
        error = path + " is not a JSON object";
        return false;
    }
    struct TextSetting {
        const char* name;
        std::string* target;
    };
    for (const TextSetting& t : {TextSetting{"db", &db}, TextSetting{"AWS_KEY", &gatewayKey},
                                 TextSetting{"MAKER_ADMIN_KEY", &adminKey},
                                 TextSetting{"ADMIN_INV_GRANT_SALT", &itemSalt},
                                 TextSetting{"ADMIN_ECON_GRANT_SALT", &coinSalt}}) {
        // An absent name keeps the value the target had, while an empty text replaces it.
        auto it = doc.FindMember(t.name);
        if (it == doc.MemberEnd()) continue;
        if (!it->value.IsString()) {
            error = std::string(t.name) + " must be text";
            return false;
        }
        t.target->assign(it->value.GetString(), it->value.GetStringLength());
    }
    auto port = doc.FindMember("port");
    if (port != doc.MemberEnd()) {
        // IsInt() looks at how the number is written: 8080 passes, 8080.0 and "8080" do not. The
        // range test then refuses 70000.
        if (!port->value.IsInt() || port->value.GetInt() < 0 || port->value.GetInt() > 65535) {
            error = "port must be a whole number from 0 to 65535";
            return false;
        }
        this->port = port->value.GetInt();
    }
    auto body = doc.FindMember("max_body_bytes");
    if (body != doc.MemberEnd()) {
        if (!body->value.IsUint64() || body->value.GetUint64() == 0) {
            error = "max_body_bytes must be a whole number above 0";
            return false;
        }
        limits.maxBodyBytes = static_cast<size_t>(body->value.GetUint64());
    }
    auto table = doc.FindMember("assignments");
    if (table != doc.MemberEnd()) {
        if (!table->value.IsObject()) {
            error = "assignments must be an object";
            return false;
        }
        // The table is kept as JSON text, the form setAssignments() takes, so the parsed object is
        // written out again. An empty object becomes "{}", which applyTo() still passes on, unlike
        // an empty string.
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> w(out);
        table->value.Accept(w);
        assignments = out.GetString();
    }
    return true;
}

bool ServicesSettings::applyTo(MakerServices& services, std::string& error) const {
    // The table goes first because it is the step that can be refused; the limits, keys and salts
    // are then still untouched.
    if (!assignments.empty() && !services.setAssignments(assignments)) {
        error = "the experiment table is not a JSON object";
        return false;
    }
    services.setLimits(limits);
    // An empty key means none was given, so the setter is not called. The salts below are passed
    // even when empty.
    if (!gatewayKey.empty()) services.setGatewayKey(gatewayKey);
    if (!adminKey.empty()) services.setAdminKey(adminKey);
    services.setGrantSalts(itemSalt, coinSalt);
    return true;
}

}  // namespace maker
