/*
 * Creates device accounts, exchanges their passwords for tokens, and tells which account a token
 * belongs to. registerDevice writes the row that issueToken later checks a password against; a
 * token that passes goes through keepToken, and accountForHeader and accountForToken find it
 * again. Login sessions have a table of their own and are used up by their first successful check.
 * Both tables hold only a digest, so the plain token exists only in the answer to the caller and
 * cannot be read back.
 */
#include "tools/maker_services/AccountService.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "tools/maker_services/Credentials.h"

namespace maker {

void AccountService::addRoutes(RouteTable& routes) {
    routes.add("POST", "/auth/registerDevice",
               [this](const ServiceRequest& r) { return registerDevice(r); });
    routes.add("POST", "/auth/issueToken",
               [this](const ServiceRequest& r) { return issueToken(r); });
}

ServiceAnswer AccountService::registerDevice(const ServiceRequest& request) {
    rapidjson::Document body;
    std::string password;
    if (!parseObject(request.body, body) || !textMember(body, "password", password) ||
        password.empty())
        return errorAnswer(400, "a password is required");
    // An empty hash is how hashPassword reports failure, and it must not reach the table.
    credentials::PasswordHash stored = credentials::hashPassword(password);
    if (stored.hash.empty()) return errorAnswer(500, "no random source");

    Transaction tx(db_);
    Statement insert(db_.handle(),
                     "INSERT INTO accounts(password_salt, password_hash, created_at) "
                     "VALUES(?, ?, ?)");
    insert.bindBlob(1, stored.salt).bindBlob(2, stored.hash).bind(3, clock_.now());
    if (!insert.run()) return errorAnswer(500, "cannot store the account");
    // The user id contains the qid, which the database assigns on insert, so the row is written
    // first and named second: qid 15 becomes "24:15". The id has to be read before another insert
    // changes it.
    int64_t qid = db_.lastInsertId();
    std::string userId = std::to_string(kDeviceNetwork) + ":" + std::to_string(qid);
    Statement name(db_.handle(), "UPDATE accounts SET user_id = ? WHERE qid = ?");
    name.bind(1, userId).bind(2, qid);
    if (!name.run()) return errorAnswer(500, "cannot store the account");

    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    w.Key("qid");
    w.Int64(qid);
    w.Key("userId");
    w.String(userId.c_str());
    w.EndObject();
    return jsonAnswer(200, out.GetString());
}

ServiceAnswer AccountService::issueToken(const ServiceRequest& request) {
    rapidjson::Document body;
    std::string userId, password;
    if (!parseObject(request.body, body) || !textMember(body, "userId", userId) ||
        !textMember(body, "password", password))
        return errorAnswer(400, "userId and password are required");

    // 0 means that no account was found, which relies on no row having qid 0. An unknown user id
    // and a wrong password then get the same answer.
    int64_t qid = 0;
    std::string salt, hash;
    {
        // The block ends the transaction before the slow password check; salt and hash are copied
        // into the outer strings for it.
        Transaction tx(db_, Transaction::Read);
        Statement find(db_.handle(),
                       "SELECT qid, password_salt, password_hash FROM accounts WHERE user_id = ?");
        find.bind(1, userId);
        if (find.step()) {
            qid = find.integer(0);
            salt = find.blob(1);
            hash = find.blob(2);
        }
    }
    // The stretched hash is worked out with no transaction open.
    if (qid == 0 || !credentials::verifyPassword(password, salt, hash))
        return errorAnswer(401, "invalid credentials");

    std::string token = credentials::newToken();
    if (token.empty()) return errorAnswer(500, "no random source");
    // Read before keepToken takes its own clock reading, so with a clock that moves forward and an
    // unchanged lifetime the client is not told a later expiry than the stored one.
    int64_t expires = clock_.now() + tokenLifetime_;
    if (!keepToken(token, qid)) return errorAnswer(500, "cannot store the token");

    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    w.Key("token");
    w.String(token.c_str());
    w.Key("expires");
    w.Int64(expires);
    w.EndObject();
    return jsonAnswer(200, out.GetString());
}

}  // namespace maker

namespace maker {

// Expiry is exclusive here and inclusive in the sweep of keepToken, so the two never disagree. A
// token kept at 1000 with the default lifetime of 604800 works up to 605799 and is refused from
// 605800.
int64_t AccountService::accountForToken(const std::string& token) const {
    if (token.empty()) return 0;
    Transaction tx(db_, Transaction::Read);
    Statement find(db_.handle(), "SELECT qid FROM tokens WHERE digest = ? AND expires > ?");
    find.bind(1, credentials::tokenDigest(token)).bind(2, clock_.now());
    return find.step() ? find.integer(0) : 0;
}

// The scheme is matched exactly, in lower case with one space: "token abc" looks up "abc", while
// "Token abc" gives 0. A bare "token " leaves an empty token, which accountForToken answers with
// 0.
int64_t AccountService::accountForHeader(const std::string& authorization) const {
    static const std::string kScheme = "token ";
    if (authorization.compare(0, kScheme.size(), kScheme) != 0) return 0;
    return accountForToken(authorization.substr(kScheme.size()));
}

bool AccountService::keepToken(const std::string& token, int64_t qid) {
    Transaction tx(db_);
    // Expired sessions go as new ones come, so the table does not only grow.
    Statement sweep(db_.handle(), "DELETE FROM tokens WHERE expires <= ?");
    sweep.bind(1, clock_.now());
    // The result is ignored on purpose of order: a sweep that fails does not stop the new token
    // from being stored, and lookups check the expiry themselves.
    sweep.run();
    Statement insert(db_.handle(),
                     "INSERT OR REPLACE INTO tokens(digest, qid, expires) VALUES(?, ?, ?)");
    insert.bind(1, credentials::tokenDigest(token)).bind(2, qid);
    insert.bind(3, clock_.now() + tokenLifetime_);
    return insert.run();
}

// An empty string means that there was no random source or the row was not stored, so a token that
// is returned is one the table holds.
std::string AccountService::newTokenFor(int64_t qid) {
    std::string token = credentials::newToken();
    return !token.empty() && keepToken(token, qid) ? token : std::string();
}

std::string AccountService::issueLoginSession(int64_t network, const std::string& uid) {
    std::string session = credentials::newToken();
    if (session.empty() || uid.empty()) return {};
    Transaction tx(db_);
    Statement sweep(db_.handle(), "DELETE FROM login_sessions WHERE expires <= ?");
    sweep.bind(1, clock_.now());
    sweep.run();
    Statement keep(db_.handle(), "INSERT INTO login_sessions(digest, network, uid, expires) "
                                 "VALUES(?, ?, ?, ?)");
    keep.bind(1, credentials::tokenDigest(session)).bind(2, network).bind(3, uid);
    keep.bind(4, clock_.now() + kLoginSessionLifetime);
    return keep.run() ? session : std::string();
}

// Check and use are one DELETE, so there is no gap in which a session could be taken twice. A
// wrong network, a wrong uid or an expired session matches no row and leaves the table as it was.
bool AccountService::takeLoginSession(int64_t network, const std::string& uid,
                                      const std::string& session) {
    if (session.empty()) return false;
    Transaction tx(db_);
    Statement take(db_.handle(), "DELETE FROM login_sessions WHERE digest = ? AND network = ? "
                                 "AND uid = ? AND expires > ?");
    take.bind(1, credentials::tokenDigest(session)).bind(2, network).bind(3, uid);
    take.bind(4, clock_.now());
    // A DELETE that matches nothing still runs successfully, so the number of changed rows
    // decides.
    return take.run() && db_.changes() == 1;
}

}  // namespace maker
