/*
 * Keeps the met players in an SQLite table with a copy in memory, keyed by uniqId, and works out
 * from the last gift time whether a player can be sent another gift. The constructor opens the
 * database and loads the table into the map; from then on look-ups read the map alone, while
 * adding a player or stamping a gift writes to both. If the database can't be opened, m_db stays
 * null: the map starts empty, new neighbours are refused and the gift checks still answer.
 */
#include "game/core/NeighborManager.h"

#include <sqlite3.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/utils/DamagedDatabase.h"

namespace {

// uniqId carries no unique constraint; the check in addNeighbor is what keeps one row per player.
constexpr const char kCreateSql[] =
    "create table if not exists contacts(ID integer primary key autoincrement, uniqId TEXT, level "
    "int, type int, state int, lastGiftTs int)";
// populateNeighborList reads the columns by position, in the order of the create statement: uniqId
// is 1, level 2, lastGiftTs 5. Changing that order means changing the indexes there.
constexpr const char kSelectSql[] = "select * from contacts ORDER by level DESC";
constexpr const char kInsertSql[] =
    "insert into contacts(uniqId, level, type, state, lastGiftTs) values (?, ?, ?, ?, 0)";
constexpr const char kUpdateSql[] = "update contacts set lastGiftTs = ? where uniqId = ?";
constexpr const char kDropSql[] = "DROP TABLE contacts";

NeighborManager* instance = nullptr;

std::string columnText(sqlite3_stmt* statement, int column) {
    // SQLite answers null for a NULL column, which becomes an empty string here. The byte count is
    // asked for after the text, so it measures that same text.
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

}  // namespace

NeighborManager* NeighborManager::InitList() {
    if (instance == nullptr) instance = new NeighborManager();
    return instance;
}

// Also frees the neighbours, so pointers from getNeighbor end here; the next InitList opens the
// database afresh.
void NeighborManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

std::string NeighborManager::getDBPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "contacts_2.db";
}

NeighborManager::NeighborManager() {
    logPath();
    int rc = sqlite3_open(getDBPath().c_str(), &m_db);
    // A damaged file refuses every write: set aside, a fresh one in its place.
    if (rc == SQLITE_OK && damaged_database::failsQuickCheck(m_db)) {
        // The handle is released before the file is set aside, so the second open starts on a new
        // file.
        sqlite3_close(m_db);
        m_db = nullptr;
        // An empty answer means the file could not be set aside; it is then treated as a failed
        // open rather than opened again.
        rc = damaged_database::setAside(getDBPath(), "NeighborManager: contacts_2.db").empty()
                 ? SQLITE_CANTOPEN
                 : sqlite3_open(getDBPath().c_str(), &m_db);
    }
    if (rc != SQLITE_OK) {
        engine::log("Table Open database failed,  number%d", rc);
        // sqlite3_open usually leaves a handle even when it fails, and that handle must be closed
        // too; closing null does nothing.
        sqlite3_close(m_db);
        m_db = nullptr;
    } else {
        engine::log("Table Opened successfully.. %d", rc);
    }
    populateNeighborList();
}

NeighborManager::~NeighborManager() {
    if (m_db) sqlite3_close(m_db);
}

void NeighborManager::logPath() const { engine::log("Table Path: %s", getDBPath().c_str()); }

void NeighborManager::populateNeighborList() {
    logPath();
    // Destroys the Neighbor objects, so pointers obtained earlier from getNeighbor must not be
    // used after a reload.
    m_neighbors.clear();
    if (!m_db) return;
    int rc = sqlite3_exec(m_db, kCreateSql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        engine::log("Table Create successfully.. %d", rc);
    else
        engine::log("Table create table failed - %d", rc);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(m_db, kSelectSql, -1, &select, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(select) == SQLITE_ROW) {
        std::string columns[6];
        for (int c = 0; c < 6; ++c) columns[c] = columnText(select, c);
        engine::log("Reading SQLite Values: %s - %s - %s - %s - %s - %s", columns[0].c_str(),
                    columns[1].c_str(), columns[2].c_str(), columns[3].c_str(), columns[4].c_str(),
                    columns[5].c_str());
        auto neighbor = std::make_unique<Neighbor>(columns[1], sqlite3_column_int(select, 2),
                                                   static_cast<long>(sqlite3_column_int64(select, 5)));
        // Rows arrive with the highest level first, so if a uniqId were repeated, the row read
        // last would stay.
        m_neighbors[columns[1]] = std::move(neighbor);
    }
    sqlite3_finalize(select);
}

// Copies each neighbour, so changes the caller makes reach neither the map nor the table.
std::unordered_map<std::string, Neighbor> NeighborManager::getAllNeighbors() const {
    std::unordered_map<std::string, Neighbor> copy;
    for (const auto& entry : m_neighbors) copy.emplace(entry.first, *entry.second);
    return copy;
}

void NeighborManager::resetNeighborData() {
    logPath();
    if (m_db) {
        int rc = sqlite3_exec(m_db, kDropSql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            engine::log("Table Delete successful.. %d", rc);
        else
            engine::log("Table Delete failed. Error: %d", rc);
    }
    // Creates the table again after the drop and reloads it, normally empty. If the drop failed,
    // the old rows come back; without a database only the map is cleared.
    populateNeighborList();
}

// The manager keeps ownership; the pointer lasts until the next reload or destroyInstance.
const Neighbor* NeighborManager::getNeighbor(const std::string& uniqId) const {
    auto it = m_neighbors.find(uniqId);
    if (it == m_neighbors.end()) {
        engine::log("Not found: %s", uniqId.c_str());
        return nullptr;
    }
    return it->second.get();
}

bool NeighborManager::isNeighbor(const std::string& uniqId) const {
    return m_neighbors.count(uniqId) != 0;
}

// Answers SQLITE_OK when stored, -1 when the player is already known, and otherwise an SQLite
// code. The map changes only after the row is written, so a failed insert can be tried again.
int NeighborManager::addNeighbor(const Neighbor& neighbor) {
    if (isNeighbor(neighbor)) {
        engine::log("Can't add %s as neighbor, they are already neighbors",
                    neighbor.getUniqId().c_str());
        return -1;
    }
    logPath();
    if (!m_db) return SQLITE_CANTOPEN;
    sqlite3_stmt* insert = nullptr;
    int rc = sqlite3_prepare_v2(m_db, kInsertSql, -1, &insert, nullptr);
    if (rc == SQLITE_OK) {
        const std::string& id = neighbor.getUniqId();
        sqlite3_bind_text(insert, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, neighbor.getLevel());
        sqlite3_bind_int(insert, 3, neighbor.getType());
        sqlite3_bind_int(insert, 4, neighbor.getState());
        rc = sqlite3_step(insert);
        // A finished insert reports SQLITE_DONE; mapping it to SQLITE_OK lets one test below cover
        // prepare and step failures alike.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // Runs on failure as well; finalizing the null statement left by a failed prepare does
    // nothing.
    sqlite3_finalize(insert);
    if (rc != SQLITE_OK) {
        engine::log("Table Insert: Failed: %d", rc);
        return rc;
    }
    engine::log("Table Insert: Success!");
    auto stored = std::make_unique<Neighbor>(neighbor);
    stored->setGiftTS(0);  // the row holds 0 whatever the object carried
    m_neighbors[neighbor.getUniqId()] = std::move(stored);
    return SQLITE_OK;
}

bool NeighborManager::canGetGift(const std::string& uniqId) const {
    auto it = m_neighbors.find(uniqId);
    // Someone not in the table has no recorded gift, and a stored time of 0 likewise means none
    // yet, so both may get one.
    if (it == m_neighbors.end()) return true;
    long last = it->second->getLastGiftTS();
    if (last == 0) return true;
    // Strictly greater: at exactly the cooldown the answer is still false, and getTimeTillNextGift
    // then gives 0.
    return engine::Clock::wallSeconds() - static_cast<double>(last) > kGiftCooldownSeconds;
}

int NeighborManager::getTimeTillNextGift(const std::string& uniqId) const {
    // -1 means a gift can go now. This also covers unknown ids, so the at() below always finds its
    // entry.
    if (canGetGift(uniqId)) return -1;
    long last = m_neighbors.at(uniqId)->getLastGiftTS();
    // Seconds left: 200 s after a gift this is the cooldown less 200.
    return static_cast<int>(last - static_cast<long>(engine::Clock::wallSeconds()) + kGiftCooldownSeconds);
}

// The answer is true when the row could not be written and false when the update ran, even if no
// row matched the id.
bool NeighborManager::setGiftTS(const std::string& uniqId, long time) {
    auto it = m_neighbors.find(uniqId);
    // The map is stamped before the table, so the cooldown holds for this run even when the write
    // fails; after a restart the stored time counts again.
    if (it != m_neighbors.end()) it->second->setGiftTS(time);
    logPath();
    if (!m_db) return true;
    sqlite3_stmt* update = nullptr;
    int rc = sqlite3_prepare_v2(m_db, kUpdateSql, -1, &update, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(update, 1, time);
        sqlite3_bind_text(update, 2, uniqId.data(), static_cast<int>(uniqId.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(update);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(update);
    if (rc != SQLITE_OK) {
        engine::log("Table update: Failed: %d", rc);
        return true;
    }
    engine::log("Table update: Success!");
    return false;
}
