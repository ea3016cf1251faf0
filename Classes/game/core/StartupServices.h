#pragma once

#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

class AuthManager;
class ConnectionTestManager;
class NeighborManager;
class PurchaseManager;
class QadeManager;

// What start-up, the launch scene and the title scene ask of services and
// screens that live elsewhere: the account, ad, purchase, connection-test,
// neighbour, gift and contacts managers, analytics, performance counters,
// attribution, experiments, storage metadata, push, the progress store and
// the map, game and account-blocked scenes. Each member is named after the
// real call and its default makes that call. A test installs a recorder
// whose passes() answers false: the defaults then make no call (a scene or a
// pop-up is a bare node with the tag the callers rely on) and the recorder
// keeps the order of the calls.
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

    // ---- scenes and pop-ups of other screens ----
    // SceneMap::create(): autoreleased, tag 1.
    virtual engine::Scene* sceneMapCreate();
    virtual void sceneMapSetChestReward(engine::Scene* map, bool chestReward);
    virtual void sceneMapResetStaticPointer();
    // SceneCoppa, built directly and initialised. Every scene answered here
    // is in the autorelease pool, as the scene hand-over rule wants.
    virtual engine::Scene* sceneCoppaBuild();
    // Utilities::loadGameSceneWithLevel(level): a scene of tag 2, not
    // initialised; null without a life (outside simulation).
    virtual engine::Scene* loadGameSceneWithLevel(int level);
    virtual void sceneGameInit(engine::Scene* game);
    virtual void sceneGameSetExtraMovesRewardPending(engine::Scene* game, bool pending);
    // LayerOutOfLives::create() then init(); LayerSelectBlob::create() then
    // init(): autoreleased layers.
    virtual engine::Node* layerOutOfLivesCreate();
    virtual engine::Node* layerSelectBlobCreate();

protected:
    // Logs "Startup: " and the call; a recorder keeps it instead.
    virtual void note(const std::string& call);
    // Every default of a service in the build asks here first, with the same
    // name, whether to make the real call (a recorder answers false).
    virtual bool passes(const std::string& call);
};
