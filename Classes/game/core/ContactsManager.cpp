/*
 * Stores address-book contacts and Facebook friends in a SQLite file and links them to qids and
 * player ids. For an Account Kit player a worker thread reads the contacts from Java, and gateway
 * answers then tie phone numbers to account ids. For a Facebook player the natives deliver the
 * friends, which are stored, mapped to qids and then to player ids. Rows survive a restart, but
 * the qid and player-id maps live in memory and fill only as answers arrive. Worker and natives
 * post their follow-up work to the engine thread.
 */
#include "game/core/ContactsManager.h"

#include <sqlite3.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/SettingsStore.h"
#include "engine/standins/JavaSide.h"
#include "engine/standins/JniBridge.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/core/NeighborManager.h"
#include "game/utils/DamagedDatabase.h"
#include "services/AWS.h"
#include "services/AppFrameNatives.h"
#include "services/Base64.h"
#include "services/JavaQuery.h"
#include "services/QAPI.h"
#include "services/QAPIHelper.h"
#include "services/StatsManager.h"
#include "services/WebRequest.h"

#ifdef ENGINE_HAVE_JNI_H
#include <jni.h>

#include "engine/standins/JniHelpers.h"
#endif

namespace {

constexpr const char kActivity[] = "com/quorvex/swirlet/AppActivity";
// Sent as "fromNetwork" in the qid request; postQidMap() also chooses the success handler by
// comparing with this value.
constexpr int kPhoneNetwork = 45;
constexpr int kFacebookNetwork = 1;

// Declared TEXT, not STRING: STRING gives a column numeric affinity, which
// would store "+4412" as 4412 and "0712" as 712.
constexpr const char* kCreate[] = {
    "CREATE TABLE IF NOT EXISTS contacts(phoneno TEXT PRIMARY KEY, name TEXT)",
    "CREATE TABLE IF NOT EXISTS contactsMap(phoneno TEXT PRIMARY KEY, accid TEXT)",
    nullptr,
    "CREATE TABLE IF NOT EXISTS fbfriends(fbId TEXT PRIMARY KEY, name TEXT, picurl TEXT, "
    "picbuffer TEXT, lastgiftts TEXT)",
};

constexpr const char kContactExists[] = "SELECT 1 FROM contacts WHERE phoneno = ?";
// The value comes first and the key second, in the update as in the insert, so upsert() can bind
// the same pair to either statement.
constexpr const char kContactUpdate[] = "UPDATE contacts SET name = ? WHERE phoneno = ?";
constexpr const char kContactInsert[] = "INSERT INTO contacts(name, phoneno) VALUES(?, ?)";
// Updates keep a row's rowid, so this order stays that of first insertion even when names change
// later.
constexpr const char kContactNumbers[] = "SELECT phoneno FROM contacts ORDER BY rowid";
constexpr const char kMapExists[] = "SELECT 1 FROM contactsMap WHERE phoneno = ?";
constexpr const char kMapUpdate[] = "UPDATE contactsMap SET accid = ? WHERE phoneno = ?";
constexpr const char kMapInsert[] = "INSERT INTO contactsMap(accid, phoneno) VALUES(?, ?)";
constexpr const char kMapAccIds[] = "SELECT accid FROM contactsMap ORDER BY rowid";
constexpr const char kMapAccIdFor[] = "SELECT accid FROM contactsMap WHERE phoneno = ?";
// Goes from an account id back to the phone number and from there to the name. Several numbers may
// share an account; readOne() then takes the first row found.
constexpr const char kNameForAccId[] =
    "SELECT contacts.name FROM contacts JOIN contactsMap ON contacts.phoneno = contactsMap.phoneno "
    "WHERE contactsMap.accid = ?";
constexpr const char kFbExists[] = "SELECT 1 FROM fbfriends WHERE fbId = ?";
// Leaves picbuffer and lastgiftts alone, so a refreshed friend keeps the stored picture and gift
// time.
constexpr const char kFbUpdate[] = "UPDATE fbfriends SET name = ?, picurl = ? WHERE fbId = ?";
// A new friend starts with gift time '0', which decimal() reads as 0, the same result as for an
// unknown friend.
constexpr const char kFbInsert[] =
    "INSERT INTO fbfriends(fbId, name, picurl, picbuffer, lastgiftts) VALUES(?, ?, ?, ?, '0')";
constexpr const char kFbIds[] = "SELECT fbId FROM fbfriends ORDER BY rowid";
constexpr const char kFbAll[] =
    "SELECT fbId, name, picurl, picbuffer, lastgiftts FROM fbfriends ORDER BY rowid";
constexpr const char kFbName[] = "SELECT name FROM fbfriends WHERE fbId = ?";
constexpr const char kFbUrl[] = "SELECT picurl FROM fbfriends WHERE fbId = ?";
constexpr const char kFbPicture[] = "SELECT picbuffer FROM fbfriends WHERE fbId = ?";
constexpr const char kFbSetPicture[] = "UPDATE fbfriends SET picbuffer = ? WHERE fbId = ?";
constexpr const char kFbGiftTs[] = "SELECT lastgiftts FROM fbfriends WHERE fbId = ?";
constexpr const char kFbSetGiftTs[] = "UPDATE fbfriends SET lastgiftts = ? WHERE fbId = ?";

ContactsManager* instance = nullptr;

// Asked for afresh at each use, and possibly null; the callers test the result.
Player* player() { return GameManager::getInstance()->getPlayer(); }

// An SQL NULL becomes an empty string. The text is fetched before its byte count, the order SQLite
// recommends, and the count keeps zero bytes inside the text.
std::string columnText(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

// SQL placeholders count from 1, hence i + 1. SQLITE_TRANSIENT makes SQLite take its own copy,
// which is needed because readOne() and exists() pass a temporary vector that is gone before the
// statement is stepped.
void bindAll(sqlite3_stmt* s, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(s, static_cast<int>(i + 1), values[i].data(),
                          static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
}

// Accepts null and non-objects and answers null, so calls can be nested along a path: one missing
// level makes the whole chain null. FindMember() may only be called on an object, which the first
// test ensures.
const rapidjson::Value* member(const rapidjson::Value* object, const char* name) {
    if (object == nullptr || !object->IsObject()) return nullptr;
    auto it = object->FindMember(name);
    return it == object->MemberEnd() ? nullptr : &it->value;
}

// A missing value, a value of another type and an empty string all come out as "", so callers need
// a single empty() test.
std::string text(const rapidjson::Value* v) {
    return v != nullptr && v->IsString() ? std::string(v->GetString(), v->GetStringLength())
                                         : std::string();
}

// Applied when a name is read for display; the database keeps the name at its full length.
std::string shortName(const std::string& name) {
    return java_query::bounded(name, ContactsManager::kMaxNameBytes);
}

// Reads leading digits and turns failure into 0: "1700" gives 1700, "12ab" gives 12, while "",
// "ab" and a number too large for the type give 0.
int64_t decimal(const std::string& value) {
    try {
        return value.empty() ? 0 : std::stoll(value);
    } catch (...) {
        return 0;
    }
}

std::string writeJson(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// A plain GET of a picture address: no maker-API headers go with it.
void fetchPicture(const std::string& url, std::function<void(const std::string&)> onBytes,
                  const char* failureLog) {
    // The answer comes later, so the lambda keeps its own copy. The text serves as the log format
    // and needs one %s for the status code; an empty text turns the failure log off.
    std::string failure = failureLog;
    web_request::send(url, engine::HttpRequest::Type::GET, std::string(), {}, "picture",
                      [onBytes, failure](engine::HttpClient*, engine::HttpResponse* response) {
                          // Without a response there is no status to report: neither the handler
                          // nor the log is reached.
                          if (response == nullptr) return;
                          long code = response->getResponseCode();
                          std::string body = response->getResponseDataString();
                          if (code == 200 || code == 201)
                              onBytes(body);
                          else if (!failure.empty())
                              engine::log(failure.c_str(), std::to_string(code).c_str());
                      });
}

}  // namespace

ContactsManager* ContactsManager::getInstance() {
    // The pointer is set before initContactDb() runs, so a nested getInstance() would return this
    // object and not build a second one.
    if (instance == nullptr) {
        instance = new ContactsManager();
        instance->initContactDb();
    }
    return instance;
}

// The destructor first waits for a running refresh. Work still queued on the engine thread calls
// getInstance() when it runs and so creates a new manager.
void ContactsManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

ContactsManager::ContactsManager() = default;

ContactsManager::~ContactsManager() {
    // The worker uses the connection, so it has to end before the connection is closed. Destroying
    // a thread object that is still joinable would also end the process.
    joinRefresh();
    if (contactsDb) sqlite3_close(contactsDb);
}

// Null is possible inside the range too: index 2 has no statement. The result can be passed on
// only for the tables that have one.
const char* ContactsManager::getTableCreateStmt(int table) {
    if (table < 0 || table > 3) return nullptr;
    return kCreate[table];
}

std::string ContactsManager::getDBPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "contactsFb.db";
}

void ContactsManager::initContactDb() {
    Player* p = player();
    // One-time step for a player without the flag: the old contacts.db goes, and the zero time
    // lets the next refresh read the address book without waiting. The flag is set last, so an
    // interrupted run repeats the step.
    if (p != nullptr && !p->isContactsDBEncrypted()) {
        std::remove((engine::FileUtils::getInstance()->getWritablePath() + "contacts.db").c_str());
        engine::SettingsStore::getInstance()->setDoubleForKey(kLastUpdateKey, 0);
        p->setContactsDBEncrypted();
    }
    // Serialized: the refresh thread and the engine thread share the connection.
    int rc = sqlite3_open_v2(getDBPath().c_str(), &contactsDb,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // SQLite usually hands out a handle even when opening fails, and that handle must be closed as
    // well. The null pointer then makes each database helper return at once, so the manager keeps
    // running without storage.
    if (rc != SQLITE_OK) {
        engine::log("Table Open database failed,  number%d", rc);
        sqlite3_close(contactsDb);
        contactsDb = nullptr;
        return;
    }
    // After a successful rebuild the file is new and empty, and control goes on to create the
    // tables in it. After a failed one contactsDb is null and there is nothing to create.
    if (damaged_database::failsQuickCheck(contactsDb) && !rebuildDamagedDb()) return;
    for (int table : {CONTACTS, CONTACTS_MAP, FB_FRIENDS}) {
        rc = sqlite3_exec(contactsDb, getTableCreateStmt(table), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            engine::log("Table Create successfully.. %d", rc);
        else
            engine::log("Table create table failed - %d", rc);
    }
}

// True means that contactsDb is an open connection to a fresh file without tables; false means
// that it is null.
bool ContactsManager::rebuildDamagedDb() {
    // A damaged file refuses every write: no new friend would ever be stored.
    sqlite3_close(contactsDb);
    // Cleared at once, so the early return below does not leave a closed handle behind.
    contactsDb = nullptr;
    // The connection has to be closed before the file is set aside. An empty result counts as
    // failure, and no new file is opened then.
    if (damaged_database::setAside(getDBPath(), "ContactsManager: contactsFb.db").empty()) return false;
    // The rows are gone with it: the next refresh reads the address book again.
    engine::SettingsStore::getInstance()->setDoubleForKey(kLastUpdateKey, 0);
    if (sqlite3_open_v2(getDBPath().c_str(), &contactsDb,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(contactsDb);
        contactsDb = nullptr;
        return false;
    }
    return true;
}

// ------------------------------------------------------------ database

std::vector<std::string> ContactsManager::readColumn(const char* sql) const {
    std::vector<std::string> values;
    sqlite3_stmt* s = nullptr;
    // A missing connection or a statement that cannot be prepared gives an empty list, just like
    // an empty table. An error during stepping ends the loop and keeps the rows read so far.
    if (!contactsDb || sqlite3_prepare_v2(contactsDb, sql, -1, &s, nullptr) != SQLITE_OK) return values;
    while (sqlite3_step(s) == SQLITE_ROW) values.push_back(columnText(s, 0));
    sqlite3_finalize(s);
    return values;
}

// Returns the first column of the first row. No row, an SQL NULL and a database error all give "".
std::string ContactsManager::readOne(const char* sql, const std::string& key) const {
    std::string value;
    sqlite3_stmt* s = nullptr;
    if (!contactsDb || sqlite3_prepare_v2(contactsDb, sql, -1, &s, nullptr) != SQLITE_OK) return value;
    bindAll(s, {key});
    if (sqlite3_step(s) == SQLITE_ROW) value = columnText(s, 0);
    sqlite3_finalize(s);
    return value;
}

// A database error reads as "not there", so upsert() would then choose the insert.
bool ContactsManager::exists(const char* sql, const std::string& key) const {
    sqlite3_stmt* s = nullptr;
    if (!contactsDb || sqlite3_prepare_v2(contactsDb, sql, -1, &s, nullptr) != SQLITE_OK) return false;
    bindAll(s, {key});
    bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    return found;
}

// For statements that return no rows: one step has to end in SQLITE_DONE, and another code is
// logged. The values must be in the order of the placeholders. A statement that cannot be prepared
// is dropped without a log line.
void ContactsManager::run(const char* sql, const std::vector<std::string>& values) const {
    sqlite3_stmt* s = nullptr;
    if (!contactsDb || sqlite3_prepare_v2(contactsDb, sql, -1, &s, nullptr) != SQLITE_OK) return;
    bindAll(s, values);
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) engine::log("ContactsManager: statement failed %d", rc);
    sqlite3_finalize(s);
}

void ContactsManager::upsert(const char* existsSql, const char* updateSql, const char* insertSql,
                             const std::string& key, const std::string& value) {
    // Bound as value, then key: for number "+4412" and name "Ann" both statements receive {"Ann",
    // "+4412"}. Updating an existing row, and not replacing it, keeps its rowid and so its place
    // in the lists.
    run(exists(existsSql, key) ? updateSql : insertSql, {value, key});
}

// ------------------------------------------------------------ refresh

void ContactsManager::updateContactsInfo() {
    Player* p = player();
    if (p == nullptr) return;
    // Account Kit is tested first here and in the lookups, so a player connected to both is
    // treated as an address-book player throughout.
    if (p->isAccountKitConnected()) {
        // A refresh still running ends at once on the lock; the old thread is
        // joined here so that a new one can take its place.
        if (m_refreshThread.joinable()) {
            // A taken lock means that the worker is still busy, and the engine thread leaves
            // without waiting for it.
            if (!contactsLock.try_lock()) return;
            // Released before the join: a worker that has not yet reached its own lock attempt
            // would otherwise find the lock taken and give up its refresh.
            contactsLock.unlock();
            m_refreshThread.join();
        }
        // Assigning to a thread object that is still joinable ends the process, so the join above
        // must come first.
        m_refreshThread = std::thread([this] { refreshAddressBook(); });
    } else if (p->isFbLoginConnected()) {
        // These calls return nothing. A friends list enters through fbConnectedContacts(), a name
        // and picture through fbUserInfoUpdate().
        fetchFBConnectedFriends();
        updateProfileDetails();
    }
}

void ContactsManager::joinRefresh() {
    if (m_refreshThread.joinable()) m_refreshThread.join();
}

void ContactsManager::fetchFBConnectedFriends() {
    java_query::callVoid(kActivity, "getFBConnectedFriends", "()V");
}

void ContactsManager::updateProfileDetails() { java_query::callVoid(kActivity, "getFBNameAndPic", "()V"); }

void ContactsManager::refreshAddressBook() {
    // Tries the lock without waiting and holds it until the function ends, so two refreshes cannot
    // overlap and updateContactsInfo() can see that one is running.
    std::unique_lock<std::mutex> lock(contactsLock, std::try_to_lock);
    if (!lock.owns_lock()) return;
    Player* p = player();
    if (p == nullptr || !p->isAccountKitConnected() || !contactsDb) return;
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    const double last = store->getDoubleForKey(kLastUpdateKey, 0);
    const double now = engine::Clock::wallSeconds();
    // Too early for another read of the address book, but the qids are asked for again: the
    // account ids are still in the database, while the in-memory maps start empty with each run.
    // The request is posted because this is the worker thread.
    if (now - last < kAddressBookSpacingSeconds) {
        engine::EngineThread::post([] { getInstance()->updateMapQIDAccID(); });
        return;
    }
    // Stored before Java is asked, so an answer that turns out empty or unreadable also starts a
    // new waiting period. The variable last still holds the earlier time, which is what Java
    // receives.
    store->setDoubleForKey(kLastUpdateKey, now);
    std::string answer;
    // When the Java method does not exist the answer stays empty, and the length test below ends
    // the refresh. An answer is limited to 1,048,576 bytes.
    if (java_query::exists(kActivity, "getContactsList", "(I)Ljava/lang/String;"))
        answer = java_query::bounded(engine::JniBridge::callStaticStringMethod(
                                         kActivity, "getContactsList", "(I)Ljava/lang/String;",
                                         static_cast<int>(last)),
                                     1u << 20);
    // Three characters or fewer cannot hold a contacts object, so parsing is not even tried.
    if (answer.size() <= 3) return;
    rapidjson::Document doc;
    const rapidjson::Value* contacts = !QAPIHelper::parseAnswer(answer, doc) ? nullptr : member(&doc, "contacts");
    if (contacts == nullptr || !contacts->IsArray()) {
        engine::log("ContactsManager: the contacts list is not readable");
        return;
    }
    for (const auto& entry : contacts->GetArray()) {
        const rapidjson::Value* number = member(&entry, "number");
        const rapidjson::Value* name = member(&entry, "name");
        // Both fields must be strings, though either may be empty. A bad entry costs only itself;
        // the rest of the list is still stored.
        if (number == nullptr || !number->IsString() || name == nullptr || !name->IsString()) {
            engine::log("ContactsManager: a contact without name or number is skipped");
            continue;
        }
        // The number is the key: if the list holds the same number twice, the later name wins.
        upsert(kContactExists, kContactUpdate, kContactInsert, text(number), text(name));
    }
    // Still on the worker thread and under the lock. It works from the whole contacts table, so
    // numbers of earlier refreshes are asked for again.
    updateSocialMap();
}

// For the single number "+4412" the table's entry under RequestItems holds AttributesToGet
// ["phone_num","fbaccid"] and Keys [{"phone_num":{"S":"+4412"}}]. Each number becomes one element
// of Keys.
std::string ContactsManager::getRequestStructure(const std::vector<std::string>& numbers) {
    rapidjson::Document doc;
    doc.SetObject();
    auto& a = doc.GetAllocator();
    rapidjson::Value keys(rapidjson::kArrayType);
    for (const std::string& number : numbers) {
        rapidjson::Value s(rapidjson::kObjectType);
        // The number is copied into the document's allocator. AddMember() and PushBack() move
        // their arguments, so s and key are spent afterwards and are made anew in each round.
        s.AddMember("S", rapidjson::Value(number.c_str(), static_cast<rapidjson::SizeType>(number.size()), a), a);
        rapidjson::Value key(rapidjson::kObjectType);
        key.AddMember("phone_num", s, a);
        keys.PushBack(key, a);
    }
    rapidjson::Value attributes(rapidjson::kArrayType);
    attributes.PushBack("phone_num", a).PushBack("fbaccid", a);
    rapidjson::Value table(rapidjson::kObjectType);
    table.AddMember("AttributesToGet", attributes, a);
    table.AddMember("Keys", keys, a);
    rapidjson::Value items(rapidjson::kObjectType);
    items.AddMember(rapidjson::Value(GameConfig::DYNAMODB_TABLE.c_str(), a), table, a);
    doc.AddMember("RequestItems", items, a);
    return writeJson(doc);
}

// Answers and queued work reach the manager through getInstance(), never a
// captured pointer: they may arrive after a test has replaced the manager.
void ContactsManager::updateSocialMap() {
    std::vector<std::string> numbers = readColumn(kContactNumbers);
    // Cuts the list into slices, the last one possibly shorter: 7 numbers with a batch size of 3
    // would go out as 0-2, 3-5 and 6. The batch size must be above 0 for start to advance. With no
    // numbers nothing is sent, and no qid request follows from here.
    for (size_t start = 0; start < numbers.size(); start += kGatewayBatchSize) {
        size_t end = std::min(numbers.size(), start + kGatewayBatchSize);
        std::string body =
            getRequestStructure(std::vector<std::string>(numbers.begin() + static_cast<long>(start),
                                                         numbers.begin() + static_cast<long>(end)));
        // The body is captured by value, since the loop variable is gone when the engine thread
        // runs this. Each slice is a request of its own, and their answers are handled
        // independently.
        engine::EngineThread::post([body] {
            AWSCallback callback;
            callback.success = [](const std::string& b, const std::string& c) { getInstance()->onGetIdDetailsSuccess(b, c); };
            callback.failure = [](const std::string&, const std::string&) {
                engine::log("Contacts Manager: mapping failed");
            };
            AWS::getInstance()->request(GameConfig::AWS_LINK + "social-update", callback, HTTPMethod::POST,
                                        body.c_str(), body.size());
        });
    }
}

void ContactsManager::onGetIdDetailsSuccess(const std::string& body, const std::string&) {
    rapidjson::Document doc;
    const rapidjson::Value* list =
        !QAPIHelper::parseAnswer(body, doc) ? nullptr : member(member(&doc, "Responses"), GameConfig::DYNAMODB_TABLE.c_str());
    const bool readable = list != nullptr && list->IsArray();
    // Counts the items of this one answer, including those skipped below; an unreadable answer is
    // reported as 0. Several batches give several reports.
    StatsManager::count("gamestats", "num_friends", "", "", "", "", readable ? static_cast<int>(list->Size()) : 0,
                        "", "", 1);
    if (readable) {
        for (const auto& item : list->GetArray()) {
            std::string number = text(member(member(&item, "phone_num"), "S"));
            std::string account = text(member(member(&item, "fbaccid"), "S"));
            // Both parts are required: an empty account would otherwise overwrite a good one that
            // is already stored for the number.
            if (number.empty() || account.empty()) {
                engine::log("ContactsManager: a gateway item without number or account is skipped");
                continue;
            }
            upsert(kMapExists, kMapUpdate, kMapInsert, number, account);
        }
    } else {
        engine::log("ContactsManager: the gateway answer is not readable");
    }
    // Runs after each batch, readable or not, and sends the account ids stored so far. With three
    // batches the last request covers what all three have added.
    updateMapQIDAccID();
}

// ------------------------------------------------------------ qid mapping

void ContactsManager::postQidMap(int network) {
    // The ids come from getPlayersSNUIDS(), which picks the table by the player's login and not by
    // this argument. The caller has to pass the network that fits the login.
    rapidjson::Document doc;
    doc.SetObject();
    auto& a = doc.GetAllocator();
    doc.AddMember("fromNetwork", network, a);
    rapidjson::Value uids(rapidjson::kArrayType);
    for (const std::string& id : getPlayersSNUIDS())
        uids.PushBack(rapidjson::Value(id.c_str(), static_cast<rapidjson::SizeType>(id.size()), a), a);
    doc.AddMember("uids", uids, a);
    const std::string body = writeJson(doc);
    QAPICallback callback;
    // The request itself travels along as custom data, because readMapping() needs the list of ids
    // that were asked for in order to read the answer.
    callback.customData = body;
    // The phone handler stops once the qid maps are filled; the Facebook handler goes on to ask
    // for player ids.
    if (network == kPhoneNetwork)
        callback.success = [](const std::string& b, const std::string& c) { getInstance()->onGetAccKitIdQidMappingSuccess(b, c); };
    else
        callback.success = [](const std::string& b, const std::string& c) { getInstance()->onGetFbIdQidMappingSuccess(b, c); };
    callback.failure = [](const std::string&, const std::string&) { engine::log("Contacts Manager: mapping failed"); };
    QAPI::getInstance()->request(GameConfig::QAPI_URL + "qids/map", callback, HTTPMethod::POST, body.c_str(),
                                 body.size(), {});
}

void ContactsManager::updateMapQIDAccID() { postQidMap(kPhoneNetwork); }
void ContactsManager::updateMapQIDFbID() { postQidMap(kFacebookNetwork); }

// Walks the ids that were asked for and looks each one up in the answer. With uids ["1001"] and
// the answer {"1001":{"18":"5550"}} it stores 1001 to 5550 and 5550 to 1001, and returns ["5550"].
std::vector<std::string> ContactsManager::readMapping(const std::string& body, const std::string& customData) {
    std::vector<std::string> qids;
    rapidjson::Document answer, asked;
    const bool parsed = QAPIHelper::parseAnswer(body, answer);
    asked.Parse(customData.c_str(), customData.size());
    // Nothing is changed unless both texts parse, so a bad answer leaves the earlier mappings in
    // force.
    if (!parsed || !answer.IsObject() || asked.HasParseError()) return qids;
    const rapidjson::Value* uids = member(&asked, "uids");
    if (uids == nullptr || !uids->IsArray()) return qids;
    for (const auto& uid : uids->GetArray()) {
        std::string id = text(&uid);
        std::string qid = text(member(member(&answer, id.c_str()), "18"));
        // An id without a qid is left out, so neither map gets an empty key or an empty value from
        // here. The lookups rely on this, as "" means unknown to them.
        if (id.empty() || qid.empty()) continue;
        snuidToQid[id] = qid;
        qidToSnuid[qid] = id;
        qids.push_back(qid);
    }
    return qids;
}

void ContactsManager::onGetAccKitIdQidMappingSuccess(const std::string& body, const std::string& customData) {
    readMapping(body, customData);
}

void ContactsManager::onGetFbIdQidMappingSuccess(const std::string& body, const std::string& customData) {
    fetchPlayerIds(readMapping(body, customData));
}

// The qids go out as networkIds and the game's own id as the only appIds entry. An empty list is
// sent too, with an empty array.
void ContactsManager::fetchPlayerIds(const std::vector<std::string>& qids) {
    rapidjson::Document doc;
    doc.SetObject();
    auto& a = doc.GetAllocator();
    rapidjson::Value ids(rapidjson::kArrayType);
    for (const std::string& qid : qids)
        ids.PushBack(rapidjson::Value(qid.c_str(), static_cast<rapidjson::SizeType>(qid.size()), a), a);
    rapidjson::Value apps(rapidjson::kArrayType);
    apps.PushBack(GameConfig::Q_GAME_ID, a);
    doc.AddMember("networkIds", ids, a);
    doc.AddMember("appIds", apps, a);
    const std::string body = writeJson(doc);
    QAPICallback callback;
    callback.success = [](const std::string& b, const std::string& c) { getInstance()->onFetchPlayerIdSuccess(b, c); };
    callback.failure = [](const std::string& b, const std::string&) {
        engine::log("ContactsManager: GetPlayerIdAssignment call Failure %s", b.c_str());
    };
    QAPI::getInstance()->request(GameConfig::QAPI_URL + "/playerid/get", callback, HTTPMethod::POST, body.c_str(),
                                 body.size(), {});
}

void ContactsManager::onFetchPlayerIdSuccess(const std::string& body, const std::string&) {
    rapidjson::Document doc;
    const rapidjson::Value* list = !QAPIHelper::parseAnswer(body, doc) ? nullptr : member(&doc, "list");
    if (list == nullptr || !list->IsArray()) return;
    const std::string game = std::to_string(GameConfig::Q_GAME_ID);
    for (const auto& element : list->GetArray()) {
        // The qid may arrive as a number or as a string. Both become decimal text, the form in
        // which the maps and the answer's own keys hold it.
        const rapidjson::Value* qidValue = member(member(&element, "networkId"), "qid");
        std::string qid;
        if (qidValue != nullptr && qidValue->IsInt64())
            qid = std::to_string(qidValue->GetInt64());
        else
            qid = text(qidValue);
        if (qid.empty()) {
            engine::log("ContactsManager: a player-id element without qid is skipped");
            continue;
        }
        // The player id lies two levels down, first under the game id and then under the qid
        // again: playerIds, game, "5550", playerId. A missing level gives null, then an empty id,
        // and the element is skipped.
        const rapidjson::Value* entry = member(member(member(&element, "playerIds"), game.c_str()), qid.c_str());
        std::string playerId = text(member(entry, "playerId"));
        if (playerId.empty()) continue;
        // Both directions are written together, so getPlayerIdForQid() and getQidForPlayerId()
        // agree on the pair.
        qidToPlayerId[qid] = playerId;
        playerIdToQid[playerId] = qid;
    }
}

// ------------------------------------------------------------ Facebook

void ContactsManager::updateFbFriends(const std::string& json) {
    rapidjson::Document doc;
    const rapidjson::Value* data = !QAPIHelper::parseAnswer(json, doc) ? nullptr : member(&doc, "data");
    // Without "data" the update ends here. When "data" is present but not an array, nothing is
    // stored, yet the qids of the known friends are still requested.
    if (data == nullptr) return;
    if (data->IsArray()) {
        for (const auto& item : data->GetArray()) {
            std::string fbId = text(member(&item, "id"));
            if (fbId.empty()) {
                engine::log("ContactsManager: a friend without id is skipped");
                continue;
            }
            // A missing name or address becomes "" and is stored as such, also over an earlier
            // value; only the id is required.
            std::string name = text(member(&item, "name"));
            std::string url = text(member(member(member(&item, "picture"), "data"), "url"));
            // Written out here because upsert() handles a single value column. An insert gives the
            // new row an empty picture, which the fetch below fills in later.
            if (exists(kFbExists, fbId))
                run(kFbUpdate, {name, url, fbId});
            else
                run(kFbInsert, {fbId, name, url, ""});
            if (!url.empty()) fetchFbContactPicture(fbId, url);
        }
    }
    // Comes after the loop because the request reads its ids from fbfriends, and the new friends
    // have to be in the table by then.
    updateMapQIDFbID();
}

void ContactsManager::fetchFbContactPicture(const std::string& fbId, const std::string& url) {
    fetchPicture(url, [fbId](const std::string& bytes) { getInstance()->onFetchFbContactPictureSuccess(fbId, bytes); }, "");
}

void ContactsManager::onFetchFbContactPictureSuccess(const std::string& fbId, const std::string& bytes) {
    // Base64 turns the picture into plain text for the TEXT column, at a third more length: 3,000
    // bytes become 4,000 characters. getFbContactPicture() reverses it.
    std::string encoded =
        base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
    // An update only: if the friend has no row, the picture is dropped and no half-filled row
    // appears.
    run(kFbSetPicture, {encoded, fbId});
}

void ContactsManager::fetchFbProfilePicture(const std::string& pictureJson) {
    // Fewer than two characters cannot even be "{}", so there is nothing to parse.
    if (pictureJson.size() < 2) return;
    rapidjson::Document doc;
    std::string url =
        !QAPIHelper::parseAnswer(pictureJson, doc) ? std::string() : text(member(member(&doc, "data"), "url"));
    if (url.empty()) return;
    fetchPicture(url, [](const std::string& bytes) { getInstance()->onFetchFbProfilePictureSuccess(bytes); },
                 "ContactsManager: GetprofilePic call Failure %s");
}

void ContactsManager::onFetchFbProfilePictureSuccess(const std::string& bytes) {
    // The player is looked up when the bytes arrive, not when the request was sent, and may be
    // missing by then.
    if (Player* p = player())
        p->setPicBuffer(base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<unsigned int>(bytes.size())));
}

// ------------------------------------------------------------ lookups

namespace {
// Uses find(), because operator[] would add an empty entry for an unknown key and does not work on
// a const map. An empty result means unknown.
std::string find(const std::map<std::string, std::string>& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}
}  // namespace

std::string ContactsManager::getQidForSnUid(const std::string& snuid) const { return find(snuidToQid, snuid); }
std::string ContactsManager::getSnUidForQid(const std::string& qid) const { return find(qidToSnuid, qid); }
std::string ContactsManager::getPlayerIdForQid(const std::string& qid) const { return find(qidToPlayerId, qid); }
std::string ContactsManager::getQidForPlayerId(const std::string& id) const { return find(playerIdToQid, id); }

// Selects the id list that fits the login: account ids from contactsMap or Facebook ids from
// fbfriends. With no player or no connection the list is empty.
std::vector<std::string> ContactsManager::getPlayersSNUIDS() const {
    Player* p = player();
    if (p == nullptr) return {};
    if (p->isAccountKitConnected()) return readColumn(kMapAccIds);
    if (p->isFbLoginConnected()) return readColumn(kFbIds);
    return {};
}

std::vector<std::string> ContactsManager::getPlayers() const {
    std::vector<std::string> qids;
    // An id whose qid is not known yet contributes an empty string, so entry i here belongs to
    // entry i of getPlayersSNUIDS(). Callers have to expect empty entries.
    for (const std::string& id : getPlayersSNUIDS()) qids.push_back(getQidForSnUid(id));
    return qids;
}

std::string ContactsManager::getNameForSnuId(const std::string& snuid) const {
    Player* p = player();
    if (p == nullptr) return std::string();
    if (p->isAccountKitConnected()) return shortName(readOne(kNameForAccId, snuid));
    if (p->isFbLoginConnected()) return shortName(readOne(kFbName, snuid));
    return std::string();
}

std::string ContactsManager::getNameForQid(const std::string& qid) const {
    // An unknown qid becomes an empty id. No row is stored under an empty id, so the name is empty
    // as well.
    return getNameForSnuId(getSnUidForQid(qid));
}

std::vector<FBContact> ContactsManager::getAllFacebookContacts() const {
    std::vector<FBContact> contacts;
    sqlite3_stmt* s = nullptr;
    if (!contactsDb || sqlite3_prepare_v2(contactsDb, kFbAll, -1, &s, nullptr) != SQLITE_OK) return contacts;
    while (sqlite3_step(s) == SQLITE_ROW) {
        FBContact c;
        c.fbId = columnText(s, 0);
        c.name = shortName(columnText(s, 1));
        c.picurl = columnText(s, 2);
        c.picbuffer = columnText(s, 3);
        // The column is text, hence the conversion; an unreadable gift time counts as 0.
        c.lastgiftts = decimal(columnText(s, 4));
        contacts.push_back(c);
    }
    sqlite3_finalize(s);
    return contacts;
}

FBContact ContactsManager::getFBContactforFbId(const std::string& fbId) const {
    FBContact c;
    // An unknown friend gives a default FBContact. For a known one only id, name and address are
    // filled; the picture has its own reader, getFbContactPicture(), and the gift time has
    // getLastGiftTS().
    if (!exists(kFbExists, fbId)) return c;
    c.fbId = fbId;
    c.name = readOne(kFbName, fbId);
    c.picurl = readOne(kFbUrl, fbId);
    return c;
}

std::string ContactsManager::getFbContactPicture(const std::string& fbId) {
    // Empty for an unknown friend and until a fetched picture has been stored.
    return base64_decode(getInstance()->readOne(kFbPicture, fbId));
}

void ContactsManager::setLastGiftTS(const std::string& fbId, int64_t ts) {
    // Changes an existing row only; for an unknown friend nothing is stored, and getLastGiftTS()
    // goes on returning 0.
    run(kFbSetGiftTs, {std::to_string(ts), fbId});
}

int64_t ContactsManager::getLastGiftTS(const std::string& fbId) const { return decimal(readOne(kFbGiftTs, fbId)); }

std::string ContactsManager::getAccIdForPhoneNo(const std::string& number) const {
    return readOne(kMapAccIdFor, number);
}

std::string ContactsManager::getQidForPhoneNo(const std::string& number) const {
    // Two steps: the database turns the number into an account id, and the in-memory map turns
    // that into a qid. An unknown number passes through as "", which readMapping() does not store
    // as a key, so the result is "" too.
    return getQidForSnUid(getAccIdForPhoneNo(number));
}

std::string ContactsManager::parseContactsData(const std::string&) const { return std::string(); }

void ContactsManager::onGetListOfValidContactsSuccess(const std::string& body, const std::string&) {
    rapidjson::Document doc;
    const rapidjson::Value* contacts = !QAPIHelper::parseAnswer(body, doc) ? nullptr : member(&doc, "contacts");
    if (contacts == nullptr || !contacts->IsArray()) return;
    for (const auto& entry : contacts->GetArray()) (void)text(member(&entry, "number"));
}

void ContactsManager::updateContactsCallback(const std::string& json) {
    // Writes the same time that refreshAddressBook() checks, so this call also postpones the next
    // reading of the address book. It is stored before parsing and thus also for an unreadable
    // list.
    engine::SettingsStore::getInstance()->setDoubleForKey(kLastUpdateKey, engine::Clock::wallSeconds());
    rapidjson::Document doc;
    if (!QAPIHelper::parseAnswer(json, doc) || !doc.IsArray()) return;
    NeighborManager* neighbours = NeighborManager::InitList();
    for (const auto& entry : doc.GetArray()) {
        std::string number = text(member(&entry, "number"));
        const rapidjson::Value* level = member(&entry, "level");
        // The level has to be an integer in the JSON: 12 is accepted, while 12.5 and "12" cause
        // the entry to be skipped.
        if (number.empty() || level == nullptr || !level->IsInt()) {
            engine::log("ContactsManager: a contact without number or level is skipped");
            continue;
        }
        neighbours->addNeighbor(Neighbor(number, level->GetInt(), 0));
    }
}

// ------------------------------------------------------------ natives

void ContactsManager::fbConnectedContacts(const std::string& json) {
    // The lookup maps are changed without a lock, so the native only takes a bounded copy and
    // leaves the work to the engine thread.
    std::string copy = java_query::bounded(json, 1u << 20);
    engine::EngineThread::post([copy] { getInstance()->updateFbFriends(copy); });
}

void ContactsManager::fbUserInfoUpdate(const std::string&, const std::string& name, const std::string& pictureJson) {
    std::string nameCopy = java_query::bounded(name);
    std::string pictureCopy = java_query::bounded(pictureJson);
    // Both copies are captured by value because the Java call returns before this runs. The first
    // argument of the native is not used.
    engine::EngineThread::post([nameCopy, pictureCopy] {
        getInstance()->fetchFbProfilePicture(pictureCopy);
        if (Player* p = player()) p->setPlayerName(nameCopy);
    });
}

// Enters functions in the registry without creating the manager, so AppDelegate's constructor can
// call it without opening the database.
void ContactsManager::registerNatives() {
    using engine::JavaArgs;
    using engine::JavaValue;
    using engine::NativeRegistry;
    NativeRegistry::add(AppFrameNatives::JAVA_CLASS, "fbConnectedContacts", [](const JavaArgs& args) {
        fbConnectedContacts(args.empty() ? std::string() : args[0].asString());
        return JavaValue();
    });
    NativeRegistry::add(AppFrameNatives::JAVA_CLASS, "fbUserInfoUpdate", [](const JavaArgs& args) {
        // A missing argument becomes an empty string, so a short call does not read past the end
        // of the list.
        auto at = [&](size_t i) { return i < args.size() ? args[i].asString() : std::string(); };
        fbUserInfoUpdate(at(0), at(1), at(2));
        return JavaValue();
    });
}

#ifdef ENGINE_HAVE_JNI_H
extern "C" {

// The virtual machine finds this function by its name, which spells out the package, the class
// XMessenger and the method; a rename on one side alone breaks the link. It joins the registry
// route in the same static function.
JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_fbConnectedContacts(JNIEnv* env, jclass, jstring json) {
    ContactsManager::fbConnectedContacts(engine::jni::toStdString(env, json));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_fbUserInfoUpdate(JNIEnv* env, jclass, jstring first,
                                                                           jstring name, jstring picture) {
    ContactsManager::fbUserInfoUpdate(engine::jni::toStdString(env, first), engine::jni::toStdString(env, name),
                                      engine::jni::toStdString(env, picture));
}

}  // extern "C"
#endif  // ENGINE_HAVE_JNI_H
