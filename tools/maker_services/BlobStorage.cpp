/*
 * Serves per-player blobs and append blobs over HTTP, with database tables holding the state. The
 * three captures of a request's path become a BlobKey, which selects the row and also shapes the
 * nested answer. Handlers test the session first, parse the body of a write with readPayload, and
 * only then open a transaction. Plain blobs use optimistic concurrency: a save succeeds only while
 * the row still carries the token the client read. Append blobs ask no token of the writer,
 * because one upsert creates or extends the row.
 */
#include "tools/maker_services/BlobStorage.h"

#include <algorithm>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace maker {

namespace {

// The three parts that identify a row in both tables, kept as text just as the path gave them. The
// app id is digits only because the route pattern says so; it is not converted to a number here.
struct BlobKey {
    std::string app, name, player;
};

// Relies on the route patterns having at least three groups in this order. at() throws when a
// capture is missing, so a new route that reuses this must keep the groups as they are.
BlobKey keyOf(const ServiceRequest& request) {
    return BlobKey{request.captures.at(0), request.captures.at(1), request.captures.at(2)};
}

// The length is passed explicitly, so text holding a zero character is written whole instead of
// ending there.
void writeText(rapidjson::Writer<rapidjson::StringBuffer>& w, const std::string& text) {
    w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// {"data": {<name>: {<player>: {<section>: {...}}}}}, the inner object's
// members written by `members`.
template <typename Members>
ServiceAnswer keyedAnswer(int status, const BlobKey& key, const char* section, Members members) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    // Five objects are opened from here on (root, data, name, player, section) and the five
    // EndObject calls close them. `members` runs inside the innermost one and must add only
    // complete key and value pairs, or the nesting breaks.
    w.StartObject();
    w.Key("data");
    w.StartObject();
    // Name and player come from the request; passing them through the writer escapes quotes and
    // control characters, so they cannot break the JSON.
    w.Key(key.name.c_str(), static_cast<rapidjson::SizeType>(key.name.size()));
    w.StartObject();
    w.Key(key.player.c_str(), static_cast<rapidjson::SizeType>(key.player.size()));
    w.StartObject();
    w.Key(section);
    w.StartObject();
    members(w);
    w.EndObject();
    w.EndObject();
    w.EndObject();
    w.EndObject();
    w.EndObject();
    return jsonAnswer(status, out.GetString());
}

// data.<name>.<player>.data = {"cas": ..., "blob": ...}
ServiceAnswer dataAnswer(int status, const BlobKey& key, int64_t cas, const std::string* blob) {
    // A null `blob` leaves the member out, which is how writes answer with the new token alone. An
    // empty blob is not null and is written as an empty string.
    return keyedAnswer(status, key, "data", [&](rapidjson::Writer<rapidjson::StringBuffer>& w) {
        w.Key("cas");
        // The token goes out as text, 7 as "7", which keeps all 64 bits for clients whose JSON
        // numbers are doubles. readPayload takes it back as text or as a number.
        writeText(w, std::to_string(cas));
        if (blob) {
            w.Key("blob");
            writeText(w, *blob);
        }
    });
}

// data.<name>.<player>.error_data = {"reason": ...}
ServiceAnswer reasonAnswer(int status, const BlobKey& key, const std::string& reason) {
    // No token is included, so a client refused with 409 on a save has to read the blob again to
    // learn the current one.
    return keyedAnswer(status, key, "error_data", [&](rapidjson::Writer<rapidjson::StringBuffer>& w) {
        w.Key("reason");
        writeText(w, reason);
    });
}

// hasCas tells an absent token from one that was sent but is unusable. Only saveBlob looks at the
// token; createBlob and appendToBlob ignore it.
struct Payload {
    std::string value;
    bool hasCas = false;
    int64_t cas = 0;
    int64_t ttl = 0;
};

// {"payload": {"ttl": n, "cas": "n", "value": text}}; "cas" may be absent.
// False with a reason when the body is not of that shape.
bool readPayload(const std::string& body, Payload& out, std::string& reason) {
    rapidjson::Document doc;
    if (!parseObject(body, doc)) {
        reason = "The body is not a JSON object";
        return false;
    }
    auto payload = doc.FindMember("payload");
    if (payload == doc.MemberEnd() || !payload->value.IsObject()) {
        reason = "No payload";
        return false;
    }
    if (!textMember(payload->value, "value", out.value)) {
        reason = "No value";
        return false;
    }
    auto ttl = payload->value.FindMember("ttl");
    // A ttl of another type is not an error: the field stays 0, as if it were absent.
    if (ttl != payload->value.MemberEnd() && ttl->value.IsInt64()) out.ttl = ttl->value.GetInt64();
    auto cas = payload->value.FindMember("cas");
    if (cas != payload->value.MemberEnd()) {
        // A token that is present but unusable becomes -1, which no row written here carries,
        // since tokens start at 1 and go up. Both "7" and 7 give 7, while 7.5 and null give -1.
        out.hasCas = true;
        if (cas->value.IsInt64()) {
            out.cas = cas->value.GetInt64();
        } else if (cas->value.IsString()) {
            // A token out of range matches no blob's.
            if (!parseWholeNumber(cas->value.GetString(), out.cas)) out.cas = -1;
        } else {
            out.cas = -1;
        }
    }
    return true;
}

}  // namespace

void BlobStorage::addRoutes(RouteTable& routes) {
    // Name and player exclude "/" and "?", so each is one path segment. Both patterns keep the
    // group order that keyOf reads. The lambdas hold `this`, so this object must live as long as
    // the table dispatches to it.
    const std::string blob = "/storage/v1/app/([0-9]+)/blob/([^/?]+)/user/([^/?]+)";
    const std::string append = "/storage/v1/app/([0-9]+)/appendBlob/([^/?]+)/user/([^/?]+)";
    routes.add("GET", blob, [this](const ServiceRequest& r) { return getBlob(r); });
    routes.add("POST", blob, [this](const ServiceRequest& r) { return createBlob(r); });
    routes.add("PUT", blob, [this](const ServiceRequest& r) { return saveBlob(r); });
    routes.add("GET", append, [this](const ServiceRequest& r) { return getAppendBlob(r); });
    routes.add("PUT", append, [this](const ServiceRequest& r) { return appendToBlob(r); });
}

ServiceAnswer BlobStorage::getBlob(const ServiceRequest& request) {
    BlobKey key = keyOf(request);
    // Caller 0 means no session. It is tested ahead of ownership so that a missing session is
    // answered as unauthorised and not as forbidden.
    if (request.caller == 0) return unauthorised();
    if (!owners_.holds(request.caller, key.app, key.player)) return forbidden();
    Transaction tx(db_, Transaction::Read);
    Statement find(db_.handle(),
                   "SELECT value, cas FROM blobs WHERE app_id = ? AND name = ? AND player_id = ?");
    find.bind(1, key.app).bind(2, key.name).bind(3, key.player);
    // A missing row is a 404 here, unlike in getAppendBlob, where it reads as an empty list.
    if (!find.step()) return reasonAnswer(404, key, kNoData);
    std::string value = find.text(0);
    return dataAnswer(200, key, find.integer(1), &value);
}

ServiceAnswer BlobStorage::createBlob(const ServiceRequest& request) {
    BlobKey key = keyOf(request);
    if (request.caller == 0) return unauthorised();
    // The server's blob is refused by name, so even the holder of the player id cannot create it
    // here. getBlob has no such test, so the holder can still read it.
    if (key.name == kServerBlob || !owners_.holds(request.caller, key.app, key.player))
        return forbidden();
    Payload payload;
    std::string reason;
    if (!readPayload(request.body, payload, reason)) return reasonAnswer(400, key, reason);
    // The limit applies to the value alone, not to the JSON around it, and a value of exactly
    // maxBlobBytes passes.
    if (payload.value.size() > limits_.maxBlobBytes)
        return reasonAnswer(413, key, "The blob is too large");
    Transaction tx(db_);
    // OR IGNORE turns a duplicate key into zero changed rows instead of an error. That is what
    // separates 409 from 500 below, and changes() has to be read before another statement writes.
    Statement insert(db_.handle(),
                     "INSERT OR IGNORE INTO blobs(app_id, name, player_id, value, cas, ttl, "
                     "updated_at) VALUES(?, ?, ?, ?, 1, ?, ?)");
    insert.bind(1, key.app).bind(2, key.name).bind(3, key.player).bind(4, payload.value);
    insert.bind(5, payload.ttl).bind(6, clock_.now());
    if (!insert.run()) return reasonAnswer(500, key, "Cannot store the blob");
    if (db_.changes() == 0) return reasonAnswer(409, key, "The blob already exists");
    // The 1 repeats the cas literal in the INSERT above; change both together.
    return dataAnswer(201, key, 1, nullptr);
}

// The client sends the token it last read and gets the next one back. With cas 5 stored, a save
// carrying 5 succeeds and answers 6; a second client still holding 5 is then refused with 409.
ServiceAnswer BlobStorage::saveBlob(const ServiceRequest& request) {
    BlobKey key = keyOf(request);
    if (request.caller == 0) return unauthorised();
    if (key.name == kServerBlob || !owners_.holds(request.caller, key.app, key.player))
        return forbidden();
    Payload payload;
    std::string reason;
    if (!readPayload(request.body, payload, reason)) return reasonAnswer(400, key, reason);
    if (payload.value.size() > limits_.maxBlobBytes)
        return reasonAnswer(413, key, "The blob is too large");
    Transaction tx(db_);
    Statement find(db_.handle(),
                   "SELECT cas FROM blobs WHERE app_id = ? AND name = ? AND player_id = ?");
    find.bind(1, key.app).bind(2, key.name).bind(3, key.player);
    if (!find.step()) return reasonAnswer(404, key, kNoData);
    int64_t current = find.integer(0);
    // A missing token is refused like a stale one, so no save is unconditional.
    if (!payload.hasCas || payload.cas != current)
        return reasonAnswer(409, key, "The cas token does not match");
    // The WHERE clause tests the token again, so the row changes only if it still is the one read
    // above. If it is not, zero rows change and the client gets an error instead of a false
    // success.
    Statement update(db_.handle(),
                     "UPDATE blobs SET value = ?, cas = cas + 1, ttl = ?, updated_at = ? "
                     "WHERE app_id = ? AND name = ? AND player_id = ? AND cas = ?");
    update.bind(1, payload.value).bind(2, payload.ttl).bind(3, clock_.now());
    update.bind(4, key.app).bind(5, key.name).bind(6, key.player).bind(7, current);
    if (!update.run() || db_.changes() != 1) return reasonAnswer(500, key, "Cannot store the blob");
    return dataAnswer(200, key, current + 1, nullptr);
}

ServiceAnswer BlobStorage::getAppendBlob(const ServiceRequest& request) {
    BlobKey key = keyOf(request);
    if (request.caller == 0) return unauthorised();
    if (!owners_.holds(request.caller, key.app, key.player)) return forbidden();
    auto flag = request.query.find("delete-on-get");
    // Only the exact text "true" empties the list; "1" or "True" just reads it.
    bool deleteOnGet = flag != request.query.end() && flag->second == "true";
    // The read and the emptying share one transaction, so that an append cannot land between them
    // and be wiped unread.
    Transaction tx(db_);
    Statement find(db_.handle(), "SELECT value, cas FROM append_blobs "
                                 "WHERE app_id = ? AND name = ? AND player_id = ?");
    find.bind(1, key.app).bind(2, key.name).bind(3, key.player);
    // These defaults are the answer when no row exists: 200 with an empty value and cas 0. The
    // first append then creates the row with cas 1.
    std::string value;
    int64_t cas = 0;
    if (find.step()) {
        value = find.text(0);
        cas = find.integer(1);
    }
    // An empty list is not written again, so repeated polling leaves its token unchanged.
    if (deleteOnGet && !value.empty()) {
        // The list is emptied, the token moves on: a reader sees each entry once.
        Statement empty(db_.handle(), "UPDATE append_blobs SET value = '', cas = cas + 1, "
                                      "updated_at = ? WHERE app_id = ? AND name = ? AND "
                                      "player_id = ?");
        empty.bind(1, clock_.now()).bind(2, key.app).bind(3, key.name).bind(4, key.player);
        if (!empty.run()) return reasonAnswer(500, key, "Cannot empty the blob");
        // Keeps the answer in step with the row. With "a,b," stored at cas 4, the reader gets that
        // text together with cas 5.
        ++cas;
    }
    return dataAnswer(200, key, cas, &value);
}

ServiceAnswer BlobStorage::appendToBlob(const ServiceRequest& request) {
    BlobKey key = keyOf(request);
    if (request.caller == 0) return unauthorised();
    Payload payload;
    std::string reason;
    if (!readPayload(request.body, payload, reason)) return reasonAnswer(400, key, reason);
    Transaction tx(db_);
    {
        // The holder's inbox has room for so many entries (each ends in ",")
        // and so many bytes; a flood waits until the holder reads it.
        Statement held(db_.handle(), "SELECT value FROM append_blobs "
                                     "WHERE app_id = ? AND name = ? AND player_id = ?");
        held.bind(1, key.app).bind(2, key.name).bind(3, key.player);
        const std::string waiting = held.step() ? held.text(0) : std::string();
        // Measured in the same transaction as the append, so the limit is tested against the list
        // that is about to grow.
        if (waiting.size() + payload.value.size() > limits_.maxBlobBytes)
            return reasonAnswer(413, key, "The blob is too large");
        // With "a,b," waiting and "c," arriving, 2 + 1 = 3 is compared with maxInboxEntries;
        // reaching the limit exactly is still allowed.
        auto entries = [](const std::string& t) { return std::count(t.begin(), t.end(), ','); };
        if (static_cast<size_t>(entries(waiting) + entries(payload.value)) >
            limits_.maxInboxEntries)
            return reasonAnswer(429, key, "The blob holds too many entries");
    }
    // The first append inserts the row with cas 1; later ones take the conflict branch. There
    // `excluded` is the row that could not be inserted, so the new text lands after the old.
    Statement append(db_.handle(),
                     "INSERT INTO append_blobs(app_id, name, player_id, value, cas, updated_at) "
                     "VALUES(?, ?, ?, ?, 1, ?) ON CONFLICT(app_id, name, player_id) DO UPDATE "
                     "SET value = value || excluded.value, cas = cas + 1, "
                     "updated_at = excluded.updated_at");
    append.bind(1, key.app).bind(2, key.name).bind(3, key.player).bind(4, payload.value);
    append.bind(5, clock_.now());
    if (!append.run()) return reasonAnswer(500, key, "Cannot store the entry");
    // The upsert does not tell which branch ran, so the token is read back within the same
    // transaction.
    Statement find(db_.handle(), "SELECT cas FROM append_blobs "
                                 "WHERE app_id = ? AND name = ? AND player_id = ?");
    find.bind(1, key.app).bind(2, key.name).bind(3, key.player);
    int64_t cas = find.step() ? find.integer(0) : 0;
    return dataAnswer(200, key, cas, nullptr);
}

}  // namespace maker
