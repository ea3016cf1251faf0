#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "services/QAPICallback.h"

// The kinds of account request, each a POST to GameConfig::QAPI_URL followed
// by its path.
enum AUTH_API {
    AUTH_REGISTER_DEVICE = 0,
    AUTH_ISSUE_TOKEN = 1,
    AUTH_QIDS_MAP_ACCKIT = 2,
    AUTH_QIDS_MAP_FB = 3,
    AUTH_ASSOCIATE_ACCKIT = 4,
    AUTH_ASSOCIATE_FB = 5,
    AUTH_PLAYERID_GET = 6,
    AUTH_PLAYERID_ASSIGN = 7,
    AUTH_PLAYERID_REMOVE = 8,
};

// The device's account at the maker's services and its session: anonymous
// registration, the session token and the session step run at every start
// and return to the foreground. Everything runs on the engine thread; the
// session lock only marks a step in progress and is only ever tried.
class AuthManager {
public:
    static AuthManager* getInstance();
    // Drops the instance, as a process end would (tests restart with it).
    static void destroyInstance();

    // Set while a login control's phone or Facebook login runs.
    bool loginInProgress = false;
    // A login control used before the device had an account: the login goes
    // on once the first token has arrived.
    static bool triggerLoginFlow;

    static constexpr long kTokenRefreshMargin = 172800;  // 48 hours
    static constexpr int kPasswordLength = 10;

    bool isPlayerRegistered() const;
    std::string getQid() const { return qid; }
    std::string getPlayerId() const { return playerId; }
    void setPlayerId(const std::string& v) { playerId = v; }
    void setAccKitId(const std::string& v) { accKitId = v; }
    void setFbLoginId(const std::string& v) { fbLoginId = v; }
    void setSessionInit(bool v) { sessionInited = v; }
    bool isSessionInited() const { return sessionInited; }

    // The session step: registers the device, renews the token when it is
    // missing or within 48 hours of expiry, and reports the session ready.
    // A call while a step runs does nothing.
    void initSession();
    void onSessionInit();

    // Only one registration is in flight at a time, whoever asks.
    void registerAnonPlayer();
    void updateAnonSessionTokens();

    static void onAnonRegisterCallbackSuccess(const std::string& body,
                                              const std::string& customData);
    static void onAnonRegisterCallbackFailure(const std::string& body,
                                              const std::string& customData);
    static void onAnonUpdateTokenCallbackSuccess(const std::string& body,
                                                 const std::string& customData);
    static void onAnonUpdateTokenCallbackFailure(const std::string& body,
                                                 const std::string& customData);

    // The request's JSON body (compact text); {} for the kinds whose senders
    // build their own.
    std::string generatePostData(AUTH_API api);
    // The request's full URL; a value above 8 gives the base URL alone.
    static std::string getAPIPath(AUTH_API api);
    // length characters of the 62-letter alphabet from the operating
    // system's random source, then a NUL (the buffer holds length + 1).
    static void GenPassword(char* buffer, int length);

    void initDeviceId();
    void updateCrashalyticsUserName();
    void logAssociateSnid();

    // ---- social login and player ids (AuthManagerSocial.cpp) ----
    void login();
    void getInvitableFriendsList();
    void initiateAccountKitLogin();
    void initiateFbLogin();
    void initiateFbInviteFriend();
    void registerAccKitVerifiedPlayer();
    void registerFbLoginVerifiedPlayer();
    void socialRegistration();
    void encryptPlayerPhoneNum();
    static std::string getEncryptedPhoneNum(const std::string& number);
    void associateQids();
    void associateQidsFbLogin();
    void checkAndAssignPlayerId();
    void fixPlayerIdInfo();
    void assignPlayerId(const std::string& playerId, const std::string& networkId);
    void removePlayerId();
    void removePlayerIdforAnon();
    // The Java side's end of a Facebook login.
    void onFbRegistrationSuccess(const std::string& fbUserId, const std::string& sessionText);
    // The Java side's end of a phone login (setPlayerRegistered).
    void onAccKitRegistered(const std::string& phone, const std::string& accKitId,
                            const std::string& sessionText);
    // The gateway body of the phone-number registration (compact JSON).
    static std::string phoneNumBody(const std::string& phone, const std::string& accKitId);
    // "fb_login_result" with its two bytes.
    static void sendLoginResult(bool success, bool firstLogin);
    std::string getRemotePlayerId() const { return remotePlayerId; }

    // True while the session step holds the lock (tests, tools).
    bool isSessionStepRunning() const { return stepRunning; }
    bool isRegistrationInFlight() const { return registrationInFlight; }

private:
    AuthManager() = default;
    AuthManager(const AuthManager&) = delete;
    AuthManager& operator=(const AuthManager&) = delete;

    void sendRegistration(bool forSessionStep);
    void sendTokenRequest(bool forSessionStep);
    void endSessionStep();
    void onRegistrationAnswer(const std::string& body, bool forSessionStep);
    void onTokenAnswer(const std::string& body, bool forSessionStep);
    // The player's anonymous password, made and saved on first need.
    std::string anonPassword();

    std::mutex sessionLock;
    // Sets the qid and the registration flag with it: the attribution SDK's
    // callbacks ask isPlayerRegistered() from their own thread.
    void setQid(const std::string& value);
    std::string qid;
    std::atomic<bool> registered{false};
    std::string previousQid;
    std::string playerId;
    std::string accKitId;
    std::string fbLoginId;
    std::string session;
    std::string deviceId;
    long sessionExpiry = 0;
    std::string remotePlayerId;
    bool sessionInited = false;

    bool stepRunning = false;
    bool registrationInFlight = false;

    void sendSocial(AUTH_API api, const std::string& url, const std::string& body,
                    QAPICallback callback);
    void onQidsMapAnswer(const std::string& body, bool phone);
    void onAssociated(bool phone);
    void onPlayerIdAnswer(const std::string& body);
    void onFixPlayerIdAnswer(const std::string& body);
    // Sends the login result only while a login control's login runs.
    void reportIfLogin(bool success, bool firstLogin);
    // The qid the association is asking about; the manager's own qid takes it
    // only once the association succeeds.
    std::string pendingQid;
};
