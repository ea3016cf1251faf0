#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/core/FBContact.h"

struct sqlite3;

// The player's friends in "contactsFb.db": the phone's address book with the
// phone-login account of each number's owner, or the Facebook friends who
// play, and in memory the mapping of their social ids to account ids (qids)
// and player ids. The address-book refresh is the one thread the game starts.
class ContactsManager {
public:
    enum CONTACTSDB { CONTACTS = 0, CONTACTS_MAP = 1, FB_FRIENDS = 3 };
    static constexpr double kAddressBookSpacingSeconds = 172800.0;
    static constexpr size_t kGatewayBatchSize = 80;
    static constexpr size_t kMaxNameBytes = 7;
    static constexpr const char* kLastUpdateKey = "last_contacts_update_ts";

    static ContactsManager* getInstance();
    // Test seam: waits for a running refresh, closes the database; the next
    // getInstance opens it again.
    static void destroyInstance();

    static const char* getTableCreateStmt(int table);
    static std::string getDBPath();

    void updateContactsInfo();
    // The address-book refresh itself (the thread's body).
    void refreshAddressBook();
    // Waits until a refresh thread started by updateContactsInfo has ended.
    void joinRefresh();

    // ---- lookups ----
    std::string getQidForSnUid(const std::string& snuid) const;
    std::string getSnUidForQid(const std::string& qid) const;
    std::string getPlayerIdForQid(const std::string& qid) const;
    std::string getQidForPlayerId(const std::string& playerId) const;
    std::vector<std::string> getPlayersSNUIDS() const;
    std::vector<std::string> getPlayers() const;
    std::string getNameForSnuId(const std::string& snuid) const;
    std::string getNameForQid(const std::string& qid) const;
    std::vector<FBContact> getAllFacebookContacts() const;
    FBContact getFBContactforFbId(const std::string& fbId) const;
    // Decoded picture bytes; empty when none is stored.
    static std::string getFbContactPicture(const std::string& fbId);
    void setLastGiftTS(const std::string& fbId, int64_t ts);
    int64_t getLastGiftTS(const std::string& fbId) const;
    std::string getAccIdForPhoneNo(const std::string& number) const;
    std::string getQidForPhoneNo(const std::string& number) const;
    std::string parseContactsData(const std::string& text) const;
    void onGetListOfValidContactsSuccess(const std::string& body, const std::string& customData);
    void updateContactsCallback(const std::string& json);

    // ---- the refresh's steps and answers ----
    void updateSocialMap();
    static std::string getRequestStructure(const std::vector<std::string>& numbers);
    void onGetIdDetailsSuccess(const std::string& body, const std::string& customData);
    void updateMapQIDAccID();
    void updateMapQIDFbID();
    void onGetAccKitIdQidMappingSuccess(const std::string& body, const std::string& customData);
    void onGetFbIdQidMappingSuccess(const std::string& body, const std::string& customData);
    void fetchPlayerIds(const std::vector<std::string>& qids);
    void onFetchPlayerIdSuccess(const std::string& body, const std::string& customData);
    void updateFbFriends(const std::string& json);
    void fetchFbContactPicture(const std::string& fbId, const std::string& url);
    void onFetchFbContactPictureSuccess(const std::string& fbId, const std::string& bytes);
    void fetchFbProfilePicture(const std::string& pictureJson);
    void onFetchFbProfilePictureSuccess(const std::string& bytes);
    void fetchFBConnectedFriends();
    void updateProfileDetails();

    // The natives of XMessenger; any thread.
    static void registerNatives();
    static void fbConnectedContacts(const std::string& json);
    static void fbUserInfoUpdate(const std::string& first, const std::string& name,
                                 const std::string& pictureJson);

    ~ContactsManager();

private:
    ContactsManager();
    void initContactDb();
    // Sets a damaged database aside and opens a fresh one in its place.
    bool rebuildDamagedDb();
    std::vector<std::string> readColumn(const char* sql) const;
    std::string readOne(const char* sql, const std::string& key) const;
    bool exists(const char* sql, const std::string& key) const;
    void run(const char* sql, const std::vector<std::string>& values) const;
    void upsert(const char* existsSql, const char* updateSql, const char* insertSql,
                const std::string& key, const std::string& value);
    // Sends on the engine thread (the refresh thread hands its requests over).
    void postQidMap(int network);
    std::vector<std::string> readMapping(const std::string& body, const std::string& customData);

    sqlite3* contactsDb = nullptr;
    std::mutex contactsLock;
    std::map<std::string, std::string> snuidToQid;
    std::map<std::string, std::string> qidToSnuid;
    std::map<std::string, std::string> qidToPlayerId;
    std::map<std::string, std::string> playerIdToQid;
    std::thread m_refreshThread;
};
