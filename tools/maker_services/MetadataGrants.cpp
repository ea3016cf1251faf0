/*
 * Keeps one JSON object per app and player in a row of the blobs table, gzipped and Base64
 * encoded, and edits it by reading, changing and writing it back whole. The three edits (items,
 * coins, the coppa flag) share one path: open a transaction, get the current object from
 * metadataJson, change it as a rapidjson document, hand the compact text to store. The admin route
 * checks the request body and then calls those same edits, so both ways in leave the same data.
 * The mutex guards the salts and the admin key and is held just long enough to compare or copy
 * them; database work runs outside it.
 */
#include "tools/maker_services/MetadataGrants.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <openssl/evp.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <zlib.h>

#include "tools/maker_services/Credentials.h"

namespace maker {

namespace {

// Part of the row key in both the SELECT and the upsert; the two must agree, or grants would be
// written where reads don't look.
constexpr const char kBlob[] = "metadata";

// Reading the buffer as a C string loses nothing, since the writer escapes a zero character inside
// a JSON string.
std::string compact(const rapidjson::Value& v) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    v.Accept(w);
    return out.GetString();
}

// Returns the named member as an object, replacing a missing one or one of another type with an
// empty object. The reference points into doc, so use it before adding or removing members of doc
// itself.
rapidjson::Value& objectMember(rapidjson::Document& doc, const char* name) {
    auto it = doc.FindMember(name);
    if (it == doc.MemberEnd() || !it->value.IsObject()) {
        if (it != doc.MemberEnd()) doc.RemoveMember(it);
        doc.AddMember(rapidjson::Value(name, doc.GetAllocator()),
                      rapidjson::Value(rapidjson::kObjectType), doc.GetAllocator());
    }
    return doc[name];
}

// Copies name and value into the document's allocator, so callers may pass temporaries such as
// std::to_string results.
void addText(rapidjson::Value& obj, const std::string& name, const std::string& value,
             rapidjson::Document::AllocatorType& a) {
    obj.AddMember(rapidjson::Value(name.c_str(), a), rapidjson::Value(value.c_str(), a), a);
}

}  // namespace

// Affects later grants only: those already stored keep the check values made with the earlier
// salts.
void MetadataGrants::setSalts(const std::string& itemSalt, const std::string& coinSalt) {
    std::lock_guard<std::mutex> lock(mutex_);
    itemSalt_ = itemSalt;
    coinSalt_ = coinSalt;
}

void MetadataGrants::setAdminKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    adminKey_ = key;
}

// The two captures become the app and the player in adminUpdate, in that order. The handler holds
// this object's address, so the object must outlive the use of the routes.
void MetadataGrants::addRoutes(RouteTable& routes) {
    routes.add("POST", "/admin/v1/app/([0-9]+)/user/([^/?]+)/metadata",
               [this](const ServiceRequest& r) { return adminUpdate(r); });
}

ServiceAnswer MetadataGrants::adminUpdate(const ServiceRequest& request) {
    {
        // The lock ends with this block because grantCoins and grantItems take the same
        // non-recursive mutex; holding it further would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!credentials::sameSecret(adminKey_, request.header("X-Admin-Key"))) return forbidden();
    }
    const std::string& app = request.captures.at(0);
    const std::string& player = request.captures.at(1);
    rapidjson::Document body;
    if (!parseObject(request.body, body)) return errorAnswer(400, "the body is not a JSON object");
    // Accepts integers only: 5 passes, while 5.0 and "5" are refused.
    auto whole = [](const rapidjson::Value& v, const char* name, int64_t& out) {
        auto it = v.FindMember(name);
        if (it == v.MemberEnd() || !it->value.IsInt64()) return false;
        out = it->value.GetInt64();
        return true;
    };
    bool done = false;
    // The edits below open their own transactions inside this one, and metadataJson and store open
    // theirs inside those, so Transaction has to allow nesting.
    Transaction tx(db_);
    auto coins = body.FindMember("coins");
    if (coins != body.MemberEnd()) {
        int64_t ts = 0, amount = 0;
        // The range check on amount is what makes the later cast to int lossless.
        if (!coins->value.IsObject() || !whole(coins->value, "ts", ts) ||
            !whole(coins->value, "coins", amount) || amount < 0 || amount > INT32_MAX)
            return errorAnswer(400, "coins needs ts and coins");
        if (!grantCoins(app, player, ts, static_cast<int>(amount))) return errorAnswer(500, "not kept");
        done = true;
    }
    auto items = body.FindMember("items");
    if (items != body.MemberEnd()) {
        int64_t ts = 0;
        auto counts = items->value.IsObject() ? items->value.FindMember("counts")
                                              : items->value.MemberEnd();
        if (!items->value.IsObject() || !whole(items->value, "ts", ts) ||
            counts == items->value.MemberEnd() || !counts->value.IsObject())
            return errorAnswer(400, "items needs ts and counts");
        std::map<int, int> grant;
        for (const auto& m : counts->value.GetObject()) {
            int64_t id = 0;
            if (!parseWholeNumber(m.name.GetString(), id) || id < 0 || id > INT32_MAX ||
                !m.value.IsInt())
                return errorAnswer(400, "counts are item ids to whole numbers");
            // A repeated id keeps its last count: {"7": 1, "7": 4} grants 4 of item 7. Ids are
            // bounded to non-negative ints, but a count may be any int.
            grant[static_cast<int>(id)] = m.value.GetInt();
        }
        if (!grantItems(app, player, ts, grant)) return errorAnswer(500, "not kept");
        done = true;
    }
    auto coppa = body.FindMember("coppaBlocked");
    if (coppa != body.MemberEnd()) {
        if (!coppa->value.IsBool()) return errorAnswer(400, "coppaBlocked is true or false");
        if (!setCoppaBlocked(app, player, coppa->value.GetBool())) return errorAnswer(500, "not kept");
        done = true;
    }
    // Reached with done still false when the body has none of the three known keys, for example
    // {}.
    if (!done) return errorAnswer(400, "nothing to change");
    return jsonAnswer(200, "{\"status\":true}");
}

std::string MetadataGrants::checkValue(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    // Two digest bytes give four digits, high half first: "abc", whose MD5 starts 90 01, gives
    // "9001".
    for (unsigned int i = 0; i < 2 && i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

std::string MetadataGrants::gzipBase64(const std::string& text) {
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    // Window bits of 31 are 15 for the largest window plus 16 for a gzip header and trailer;
    // gunzipBase64 passes the same value.
    if (deflateInit2(&zs, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY) != Z_OK) return "";
    std::vector<unsigned char> out(deflateBound(&zs, text.size()) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    // One call has to finish the stream, which is why the buffer was sized from deflateBound; any
    // result but Z_STREAM_END is a failure.
    int rc = deflate(&zs, Z_FINISH);
    size_t produced = out.size() - zs.avail_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) return "";
    // EVP_EncodeBlock also writes a closing zero byte, hence the extra one: 20 bytes need 28
    // characters and a buffer of 29.
    std::vector<unsigned char> b64(4 * ((produced + 2) / 3) + 1);
    int n = EVP_EncodeBlock(b64.data(), out.data(), static_cast<int>(produced));
    return std::string(reinterpret_cast<char*>(b64.data()), static_cast<size_t>(n));
}

std::string MetadataGrants::gunzipBase64(const std::string& text) {
    if (text.empty()) return "";
    std::vector<unsigned char> raw(3 * (text.size() / 4) + 3);
    int n = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return "";
    // EVP_DecodeBlock counts padding as decoded zero bytes, so they are taken off: 28 characters
    // ending in one '=' give n = 21 and a size of 20.
    size_t pad = 0;
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++pad;
    size_t size = static_cast<size_t>(n) - pad;
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, 31) != Z_OK) return "";
    zs.next_in = raw.data();
    zs.avail_in = static_cast<uInt>(size);
    std::string out;
    char chunk[16384];
    int rc;
    // Inflates chunk by chunk until the stream ends or fails. Truncated input stops with an error
    // code instead of looping, and the partial text is then dropped.
    do {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - zs.avail_out);
    } while (rc == Z_OK);
    inflateEnd(&zs);
    return rc == Z_STREAM_END ? out : "";
}

// Falls back to "{}" both when there is no row and when the value doesn't decode. The text isn't
// parsed here, so the edits check for an object themselves.
std::string MetadataGrants::metadataJson(const std::string& app, const std::string& playerId) {
    Transaction tx(db_, Transaction::Read);
    Statement find(db_.handle(),
                   "SELECT value FROM blobs WHERE app_id = ? AND name = ? AND player_id = ?");
    find.bind(1, app).bind(2, std::string(kBlob)).bind(3, playerId);
    if (!find.step()) return "{}";
    std::string json = gunzipBase64(find.text(0));
    return json.empty() ? "{}" : json;
}

// A new row starts with cas 1 and ttl 0; each later store adds one to cas and leaves ttl as it
// was.
bool MetadataGrants::store(const std::string& app, const std::string& playerId,
                           const std::string& json) {
    std::string value = gzipBase64(json);
    if (value.empty()) return false;
    Transaction tx(db_);
    Statement upsert(db_.handle(),
                     "INSERT INTO blobs(app_id, name, player_id, value, cas, ttl, updated_at) "
                     "VALUES(?, ?, ?, ?, 1, 0, ?) ON CONFLICT(app_id, name, player_id) DO UPDATE "
                     "SET value = excluded.value, cas = cas + 1, updated_at = excluded.updated_at");
    upsert.bind(1, app).bind(2, std::string(kBlob)).bind(3, playerId).bind(4, value);
    upsert.bind(5, clock_.now());
    return upsert.run();
}

bool MetadataGrants::grantItems(const std::string& app, const std::string& playerId, int64_t ts,
                                const std::map<int, int>& counts) {
    Transaction tx(db_);  // the read and the write as one
    rapidjson::Document doc;
    doc.Parse(metadataJson(app, playerId).c_str());
    if (!doc.IsObject()) doc.SetObject();
    auto& a = doc.GetAllocator();
    // Wider than int so that adding many ids or counts doesn't overflow.
    long long idSum = 0, countSum = 0;
    rapidjson::Value grant(rapidjson::kObjectType);
    for (const auto& [id, count] : counts) {
        idSum += id;
        countSum += count;
    }
    grant.AddMember("ts", ts, a);
    std::string salt;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        salt = itemSalt_;
    }
    // The order of the parts is fixed by whoever recomputes the value. For player p, ts 1000 and
    // counts {3: 2, 10: 5}, the hashed text is the salt followed by "p-13-7-1000".
    addText(grant, "data",
            checkValue(salt + playerId + "-" + std::to_string(idSum) + "-" +
                       std::to_string(countSum) + "-" + std::to_string(ts)),
            a);
    // Counts are stored as text under the item id, such as "3": "2", whereas ts is a JSON number.
    for (const auto& [id, count] : counts) addText(grant, std::to_string(id), std::to_string(count), a);
    rapidjson::Value& items = objectMember(doc, "adminInvUpdate");
    // AddMember moves the grant into the document, leaving the local value null.
    items.AddMember(rapidjson::Value(std::to_string(ts).c_str(), a), grant, a);
    return store(app, playerId, compact(doc));
}

bool MetadataGrants::grantCoins(const std::string& app, const std::string& playerId, int64_t ts,
                                int coins) {
    Transaction tx(db_);  // the read and the write as one
    rapidjson::Document doc;
    doc.Parse(metadataJson(app, playerId).c_str());
    if (!doc.IsObject()) doc.SetObject();
    auto& a = doc.GetAllocator();
    rapidjson::Value grant(rapidjson::kObjectType);
    grant.AddMember("ts", ts, a);
    std::string salt;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        salt = coinSalt_;
    }
    // Same scheme with the coin salt and a single amount: 50 coins at ts 1000 for player p hash
    // the salt followed by "p-50-1000".
    addText(grant, "data",
            checkValue(salt + playerId + "-" + std::to_string(coins) + "-" +
                       std::to_string(ts)),
            a);
    addText(grant, "coin", std::to_string(coins), a);
    rapidjson::Value& econ = objectMember(doc, "adminEconUpdate");
    econ.AddMember(rapidjson::Value(std::to_string(ts).c_str(), a), grant, a);
    return store(app, playerId, compact(doc));
}

bool MetadataGrants::setCoppaBlocked(const std::string& app, const std::string& playerId,
                                     bool blocked) {
    Transaction tx(db_);  // the read and the write as one
    rapidjson::Document doc;
    doc.Parse(metadataJson(app, playerId).c_str());
    if (!doc.IsObject()) doc.SetObject();
    auto it = doc.FindMember("coppa_blocked");
    // AddMember appends without looking for an existing name, so the old flag is removed first to
    // keep just one.
    if (it != doc.MemberEnd()) doc.RemoveMember(it);
    doc.AddMember("coppa_blocked", blocked, doc.GetAllocator());
    return store(app, playerId, compact(doc));
}

}  // namespace maker
