#include "tools/maker_services/PurchaseService.h"

#include <sqlite3.h>

namespace maker {

namespace {
constexpr const char kSettingsTable[] =
    "CREATE TABLE IF NOT EXISTS purchase_settings(key TEXT PRIMARY KEY, value TEXT)";
constexpr const char kDefaultProducts[] =
    "[\"com.quorvex.7213390.iap_product_coin_100\",\"com.quorvex.7213390.iap_product_coin_1000\","
    "\"com.quorvex.7213390.iap_product_coin_5500\",\"com.quorvex.7213390.iap_product_coin_11000\","
    "\"com.quorvex.7213390.iap_product_coin_24000\",\"com.quorvex.7213390.iap_product_coin_140000\","
    "\"com.quorvex.7213390.holi_starter_pack_2018\"]";
constexpr int kBusyMilliseconds = 2000;

// A second connection to a state file, for the static helpers.
struct OwnConnection {
    explicit OwnConnection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
            return;
        }
        sqlite3_busy_timeout(db, kBusyMilliseconds);
        sqlite3_exec(db, kSettingsTable, nullptr, nullptr, nullptr);
    }
    ~OwnConnection() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};
}  // namespace

PurchaseService::PurchaseService(ServicesDatabase& db, const ServiceClock& clock)
    : db_(db), clock_(clock) {
    if (db_.isOpen()) {
        Transaction tx(db_);
        db_.exec(kSettingsTable);
    }
}

void PurchaseService::addRoutes(RouteTable& routes) {
    routes.add("POST", "/iap/v3/screen", [this](const ServiceRequest& r) { return screen(r); });
    routes.add("POST", "/iap/v3/transactions",
               [this](const ServiceRequest& r) { return keepTransaction(r, "success"); });
    routes.add("POST", "/iap/v3/failed_transactions",
               [this](const ServiceRequest& r) { return keepTransaction(r, "failure"); });
    routes.add("GET", "/iap/v3/transactions",
               [this](const ServiceRequest& r) { return listTransactions(r); });
    routes.add("POST", "/iap/v3/products", [this](const ServiceRequest& r) { return products(r); });
}

bool PurchaseService::allowed(const ServiceRequest& request, ServiceAnswer& refused) const {
    if (request.caller == 0) {
        refused = unauthorised();
        return false;
    }
    const std::string qid = request.header("Qid");
    if (!qid.empty() && qid != std::to_string(request.caller)) {
        refused = forbidden();
        return false;
    }
    return true;
}

std::string PurchaseService::setting(const std::string& key, const std::string& fallback) {
    Transaction tx(db_, Transaction::Read);
    Statement read(db_.handle(), "SELECT value FROM purchase_settings WHERE key = ?");
    read.bind(1, key);
    return read.step() ? read.text(0) : fallback;
}

ServiceAnswer PurchaseService::screen(const ServiceRequest& request) {
    if (ServiceAnswer refused; !allowed(request, refused)) return refused;
    rapidjson::Document body;
    std::string store;
    if (!parseObject(request.body, body) || !textMember(body, "store", store))
        return errorAnswer(400, "the body names no store");
    if (setting("screen", "allow") != "allow") return errorAnswer(403, "purchase not allowed");
    return jsonAnswer(200, "{\"status\":true}");
}

ServiceAnswer PurchaseService::keepTransaction(const ServiceRequest& request, const char* kind) {
    if (ServiceAnswer refused; !allowed(request, refused)) return refused;
    rapidjson::Document body;
    if (!parseObject(request.body, body)) return errorAnswer(400, "the body is not a JSON object");
    if (setting("uploads", "accept") == "refuse") return errorAnswer(503, "try again later");
    Transaction tx(db_);
    Statement insert(db_.handle(),
                     "INSERT INTO purchases(kind, qid, body, received_at) VALUES(?, ?, ?, ?)");
    insert.bind(1, std::string(kind)).bind(2, std::to_string(request.caller));
    insert.bind(3, request.body).bind(4, clock_.now());
    if (!insert.run()) return errorAnswer(500, "cannot keep the transaction");
    return jsonAnswer(201, "{\"status\":true,\"id\":" + std::to_string(db_.lastInsertId()) + "}");
}

ServiceAnswer PurchaseService::listTransactions(const ServiceRequest& request) {
    if (ServiceAnswer refused; !allowed(request, refused)) return refused;
    Transaction tx(db_, Transaction::Read);
    Statement read(db_.handle(),
                   "SELECT body FROM purchases WHERE kind = 'success' AND qid = ? ORDER BY id");
    read.bind(1, std::to_string(request.caller));
    std::string out = "{\"transactions\":[";
    bool first = true;
    while (read.step()) {
        if (!first) out += ",";
        out += read.text(0);
        first = false;
    }
    return jsonAnswer(200, out + "]}");
}

ServiceAnswer PurchaseService::products(const ServiceRequest& request) {
    // The catalogue names no player: a device asks for it at its first start,
    // before it has a session.
    if (ServiceAnswer refused; request.caller != 0 && !allowed(request, refused)) return refused;
    rapidjson::Document body;
    if (!parseObject(request.body, body)) return errorAnswer(400, "the body is not a JSON object");
    return jsonAnswer(200, "{\"products\":" + setting("products", kDefaultProducts) + "}");
}

bool PurchaseService::setSetting(const std::string& databasePath, const std::string& key,
                                 const std::string& value) {
    OwnConnection c(databasePath);
    if (!c.db) return false;
    Statement upsert(c.db, "INSERT OR REPLACE INTO purchase_settings(key, value) VALUES(?, ?)");
    upsert.bind(1, key).bind(2, value);
    return upsert.run();
}

std::vector<std::pair<std::string, std::string>> PurchaseService::keptTransactions(
    const std::string& databasePath) {
    std::vector<std::pair<std::string, std::string>> out;
    OwnConnection c(databasePath);
    if (!c.db) return out;
    Statement read(c.db, "SELECT kind, body FROM purchases ORDER BY id");
    while (read.step()) out.emplace_back(read.text(0), read.text(1));
    return out;
}

}  // namespace maker
