/*
 * Sends scores and fetches boards through QAPI, and keeps the friends' global levels in a local
 * SQLite table. The first getInstance opens the database and creates its tables. The network half
 * does not write to the database itself: the caller's callback gets the answer and may store rows
 * with updateGlobalLeaderboard. When the database cannot be opened, db stays null and the table
 * methods do nothing, while requests can still be sent.
 */
#include "services/Leaderboard.h"

#include <sqlite3.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/core/ContactsManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/QAPI.h"
#include "services/QXPManager.h"
#include "services/UrlEncode.h"

namespace {

Leaderboard* sInstance = nullptr;

std::string dbPath() {
    std::string dir = engine::FileUtils::getInstance()->getWritablePath();
    // The separator is added only when the directory lacks one, so both forms of the path lead to
    // the same file.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "leaderboard.db";
}

std::string baseUrl(const std::string& boardName) {
    // The board name becomes one segment of the path, so it is URL-encoded first.
    return GameConfig::QAPI_URL + "leaderboards/v2/app/" + std::to_string(GameConfig::Q_GAME_ID) +
           "/leaderboard/" + urlEncodeComponent(boardName);
}

}  // namespace

Leaderboard* Leaderboard::getInstance() {
    if (!sInstance) {
        sInstance = new Leaderboard();
        // The result is not looked at: the instance exists even when the database could not be
        // opened, which is why the table methods test db themselves.
        sInstance->init();
    }
    return sInstance;
}

void Leaderboard::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

Leaderboard::~Leaderboard() {
    if (db) sqlite3_close(db);
}

bool Leaderboard::init() { return initLeaderboardDB(); }

std::string Leaderboard::getTableCreateStmt(int table) {
    // Table 1 holds the global levels and table 2 the contacts' names; any other number gives an
    // empty statement.
    if (table == 1) {
        return "create table if not exists globalLB(            snuid STRING primary key,  "
               "          level INT            )";
    }
    if (table == 2) {
        return "create table if not exists localLB(            phoneno STRING primary key,  "
               "          name STRING            )";
    }
    return std::string();
}

bool Leaderboard::initLeaderboardDB() {
    int rc = sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        engine::log("Table Open database failed,  number%d", rc);
        // SQLite usually hands back a handle even when opening fails, and it has to be closed as
        // well. Setting db to null afterwards keeps the destructor from closing it a second time.
        sqlite3_close(db);
        db = nullptr;
        return false;
    }
    engine::log("Table Opened successfully.. %d", rc);
    // "if not exists" makes this repeatable on an existing file. A table that cannot be created is
    // only logged, and the method still answers true once the database is open.
    for (int table = 1; table <= 2; ++table) {
        rc = sqlite3_exec(db, getTableCreateStmt(table).c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            engine::log("Table create table failed - %d", rc);
        } else {
            engine::log("Table Create successfully.. %d", rc);
        }
    }
    return true;
}

std::string Leaderboard::generatePostData(int score) {
    // An integer needs no JSON escaping, so joining text is enough: 1200 gives {"score":1200}.
    return "{\"score\":" + std::to_string(score) + "}";
}

std::string Leaderboard::generatePostDataForGet() {
    // The writer escapes the ids. Without a usable id the result is {"ids":[]}, and getScore still
    // sends that.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("ids");
    w.StartArray();
    for (const std::string& id : ContactsManager::getInstance()->getPlayers()) {
        // A friend without a known account id cannot be asked about.
        if (id.empty()) continue;
        engine::log("post data leaderboard %s", id.c_str());
        w.String(id.c_str(), static_cast<rapidjson::SizeType>(id.size()));
    }
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string Leaderboard::scoreUrl(const std::string& boardName) {
    return baseUrl(boardName) + "/id/" +
           urlEncodeComponent(GameManager::getInstance()->getPlayer()->getQid());
}

bool Leaderboard::setScore(const std::string& boardName, int score,
                           const QAPICallback& callback) {
    if (!Utilities::hasInternetConnection()) {
        engine::log("Aborting call, as there is no internet connection");
        return false;
    }
    if (!QXPManager::getInstance()->getExperimentVariableBool("LEADERBOARD_SET")) return false;
    const std::string body = generatePostData(score);
    // The player's id is part of the address, so the body carries nothing but the score.
    QAPI::getInstance()->request(scoreUrl(boardName), callback, HTTPMethod::PUT, body.c_str(),
                                 body.size(), {});
    return true;
}

bool Leaderboard::getScore(const std::string& boardName, const QAPICallback& callback) {
    if (!Utilities::hasInternetConnection()) {
        engine::log("Aborting call, as there is no internet connection");
        return false;
    }
    // Fetching has a switch of its own, so boards can be read while sending scores is turned off,
    // and the other way round.
    if (!QXPManager::getInstance()->getExperimentVariableBool("LEADERBOARD_FETCH")) return false;
    const std::string body = generatePostDataForGet();
    QAPI::getInstance()->request(baseUrl(boardName) + "/ids/get", callback, HTTPMethod::POST,
                                 body.c_str(), body.size(), {});
    return true;
}

// Writes one level per snuid: a lookup decides between update and insert. The new level replaces
// the stored one even when it is lower.
void Leaderboard::updateGlobalLeaderboard(const std::string& snuid, int level) {
    if (db == nullptr) return;
    const char* select = "select level from globalLB where snuid = ?1";
    engine::log("%s", select);
    sqlite3_stmt* stmt = nullptr;
    bool exists = false;
    if (sqlite3_prepare_v2(db, select, -1, &stmt, nullptr) == SQLITE_OK) {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the statement does not
        // depend on the string's buffer.
        sqlite3_bind_text(stmt, 1, snuid.c_str(), static_cast<int>(snuid.size()),
                          SQLITE_TRANSIENT);
        exists = sqlite3_step(stmt) == SQLITE_ROW;
    }
    // Also correct after a failed prepare: stmt is null then, and finalizing null does nothing.
    // exists stays false in that case, so the insert is tried.
    sqlite3_finalize(stmt);
    // Both statements number their parameters alike, ?1 for the id and ?2 for the level, so the
    // binding below serves either one.
    const char* write = exists ? "update globalLB set level = ?2 where snuid = ?1"
                               : "insert into globalLB (snuid, level) values (?1, ?2)";
    engine::log("%s", write);
    stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, write, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, snuid.c_str(), static_cast<int>(snuid.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, level);
        rc = sqlite3_step(stmt);
    }
    // rc holds either the prepare error or the result of the step. A finished write reports
    // SQLITE_DONE and not SQLITE_OK, so this one test covers both stages.
    if (rc != SQLITE_DONE) engine::log("Leaderboard: globalLB write failed - %d", rc);
    sqlite3_finalize(stmt);
}

std::vector<Leaderboard::GlobalRow> Leaderboard::getGlobalLeaderboardData() {
    std::vector<GlobalRow> rows;
    engine::log("fetching data from globalLB dB");
    if (db == nullptr) return rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "select * from globalLB", -1, &stmt, nullptr) != SQLITE_OK) {
        return rows;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        GlobalRow row;
        // Columns are read by position, so the order in getTableCreateStmt (snuid, then level)
        // must stay as it is while the query uses "*".
        const unsigned char* snuid = sqlite3_column_text(stmt, 0);
        const unsigned char* level = sqlite3_column_text(stmt, 1);
        // The text belongs to SQLite and is valid only until the next step, so it is copied into
        // the row. A NULL column leaves the default, an empty id or level 0.
        if (snuid) row.snuid = reinterpret_cast<const char*>(snuid);
        if (level) row.level = static_cast<int>(Utilities::stringToInt(
                       reinterpret_cast<const char*>(level)));
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rows;
}
