#pragma once

#include <string>

class AuthManager;
class ConnectionTestManager;
class NeighborManager;
class PurchaseManager;
class QadeManager;

// What start-up, the launch scene and the title scene ask of services and
// screens that live elsewhere: the account, ad, purchase, connection-test,
// neighbour, gift and contacts managers, analytics, performance counters,
// attribution, experiments, storage metadata, push and the progress store's
// choice lock. Each member is named after the real call and its default
// makes that call. A test installs a recorder whose passes() answers false:
// the defaults then make no call and the recorder keeps the order of the
// calls.
class StartupServices {
public:
    virtual ~StartupServices() = default;

    static StartupServices& get();
    // Not owned; null brings the default back.
    static void set(StartupServices* services);

    // ---- NeighborManager ----
    virtual NeighborManager* neighborManagerInitList();

    // ---- AuthManager ----
    virtual AuthManager* authManagerGetInstance();
    virtual void authInitSession();
    virtual void authSetSessionInit(bool initialised);
    virtual void authLogAssociateSnid();
    virtual void authUpdateCrashalyticsUserName();
    virtual void authLogin();
    virtual void authGetInvitableFriendsList();
    // Clears the account manager's login-flow flag (its first member).
    virtual void authClearLoginFlow();

    // ---- QadeManager ----
    virtual QadeManager* qadeManagerGetInstance();
    virtual void qadeInitQade();
    virtual void qadeSetQadeUserAuth();
    virtual void qadeHideBannerAd();

    // ---- PurchaseManager ----
    virtual PurchaseManager* purchaseManagerGetInstance();
    virtual void purchaseManagerInit();

    // ---- ConnectionTestManager ----
    virtual ConnectionTestManager* connectionTestManagerGetInstance();
    virtual void connectionTestStartWebSocketConnection();
    virtual void connectionTestStartHttpRequest();

    // ---- GiftManager, ContactsManager ----
    virtual void giftManagerGetInstance();
    virtual void contactsUpdateContactsInfo();

    // ---- StatsManager (counts go to the rules' analytics call-out) ----
    virtual void statsCount(const std::string& counter, const std::string& kingdom,
                            const std::string& phylum, const std::string& klass,
                            const std::string& family, const std::string& genus, int value,
                            const std::string& attribute, const std::string& milestone,
                            int priority);
    virtual void statsVisit(const std::string& source, const std::string& tracking, int priority);
    virtual void statsInstall(const std::string& source, int priority);
    virtual void statsLogSession(int priority);
    virtual void statsForceSyncStats(bool flag);
    virtual void statsDemographicData(int priority);

    // ---- PerformanceCounters ----
    virtual void perfStartCounter(const std::string& name, const std::string& kingdom);
    virtual void perfStopCounter(const std::string& name);
    virtual void perfStartMemoryTracking(const std::string& name, const std::string& kingdom,
                                         int flag);

    // ---- AdjustUtils ----
    virtual void adjustInitAdjustSession();
    virtual void adjustPauseAction();
    virtual void adjustResumeAction();
    virtual void adjustTrackAppOpen();
    virtual void adjustTrackDevice();

    // ---- experiments, storage metadata, push ----
    virtual void qxpFetchExperiments();
    virtual void storageProcessMetaDataFromServer();
    virtual void pushSaveContact();

    // ---- ProgressManager: try-lock of the save chooser's choice lock ----
    virtual bool progressTryLockChoice();

protected:
    // Logs "Startup: " and the call; a recorder keeps it instead.
    virtual void note(const std::string& call);
    // Every default of a service in the build asks here first, with the same
    // name, whether to make the real call (a recorder answers false).
    virtual bool passes(const std::string& call);
};
