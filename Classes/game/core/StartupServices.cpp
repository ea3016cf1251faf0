#include "game/core/StartupServices.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/RulesAnalytics.h"
#include "game/model/Player.h"
#include "game/utils/ESceneTags.h"

namespace {

StartupServices defaultServices;
StartupServices* installed = nullptr;

// A scene built directly and handed to the autorelease pool, as the game's
// scenes are.
class BareScene : public engine::Scene {
public:
    BareScene(const std::string& name, int tag) {
        setName(name);
        setTag(tag);
        init();
    }
};

engine::Node* bareLayer(const std::string& name) {
    engine::Layer* layer = engine::Layer::create();
    layer->setName(name);
    return layer;
}

}  // namespace

StartupServices& StartupServices::get() { return installed != nullptr ? *installed : defaultServices; }

void StartupServices::set(StartupServices* services) { installed = services; }

void StartupServices::note(const std::string& call) { engine::log("Startup: %s", call.c_str()); }

NeighborManager* StartupServices::neighborManagerInitList() {
    note("NeighborManager::InitList");
    return nullptr;
}

AuthManager* StartupServices::authManagerGetInstance() {
    note("AuthManager::getInstance");
    return nullptr;
}
void StartupServices::authInitSession() { note("AuthManager::initSession"); }
void StartupServices::authSetSessionInit(bool) { note("AuthManager::setSessionInit"); }
void StartupServices::authLogAssociateSnid() { note("AuthManager::logAssociateSnid"); }
void StartupServices::authUpdateCrashalyticsUserName() { note("AuthManager::updateCrashalyticsUserName"); }
void StartupServices::authLogin() { note("AuthManager::login"); }
void StartupServices::authGetInvitableFriendsList() { note("AuthManager::getInvitableFriendsList"); }
void StartupServices::authClearLoginFlow() { note("AuthManager::loginFlow = false"); }

QadeManager* StartupServices::qadeManagerGetInstance() {
    note("QadeManager::getInstance");
    return nullptr;
}
void StartupServices::qadeInitQade() { note("QadeManager::initQade"); }
void StartupServices::qadeSetQadeUserAuth() { note("QadeManager::setQadeUserAuth"); }
void StartupServices::qadeHideBannerAd() { note("QadeManager::hideBannerAd"); }

PurchaseManager* StartupServices::purchaseManagerGetInstance() {
    note("PurchaseManager::getInstance");
    return nullptr;
}
void StartupServices::purchaseManagerInit() { note("PurchaseManager::init"); }

ConnectionTestManager* StartupServices::connectionTestManagerGetInstance() {
    note("ConnectionTestManager::getInstance");
    return nullptr;
}
void StartupServices::connectionTestStartWebSocketConnection() {
    note("ConnectionTestManager::startWebSocketConnection");
}
void StartupServices::connectionTestStartHttpRequest() { note("ConnectionTestManager::startHttpRequest"); }

void StartupServices::giftManagerGetInstance() { note("GiftManager::getInstance"); }
void StartupServices::contactsUpdateContactsInfo() { note("ContactsManager::updateContactsInfo"); }

void StartupServices::statsCount(const std::string& counter, const std::string& kingdom,
                                 const std::string& phylum, const std::string& klass,
                                 const std::string& family, const std::string& genus, int value,
                                 const std::string& attribute, const std::string& milestone,
                                 int priority) {
    RulesAnalytics::count(counter, kingdom, phylum, klass, family, genus, value, attribute, milestone,
                          priority);
}
void StartupServices::statsVisit(const std::string& source, const std::string&, int) {
    note("StatsManager::visit " + source);
}
void StartupServices::statsInstall(const std::string& source, int) { note("StatsManager::install " + source); }
void StartupServices::statsLogSession(int) { note("StatsManager::logSession"); }
void StartupServices::statsForceSyncStats(bool) { note("StatsManager::forceSyncStats"); }
void StartupServices::statsDemographicData(int) { note("StatsManager::demographicData"); }

void StartupServices::perfStartCounter(const std::string& name, const std::string&) {
    note("PerformanceCounters::startCounter " + name);
}
void StartupServices::perfStopCounter(const std::string& name) { note("PerformanceCounters::stopCounter " + name); }
void StartupServices::perfStartMemoryTracking(const std::string& name, const std::string&, int) {
    note("PerformanceCounters::startMemoryTracking " + name);
}

void StartupServices::adjustInitAdjustSession() { note("AdjustUtils::initAdjustSession"); }
void StartupServices::adjustPauseAction() { note("AdjustUtils::pauseAction"); }
void StartupServices::adjustResumeAction() { note("AdjustUtils::resumeAction"); }
void StartupServices::adjustTrackAppOpen() { note("AdjustUtils::trackAppOpen"); }
void StartupServices::adjustTrackDevice() { note("AdjustUtils::trackDevice"); }

void StartupServices::qxpFetchExperiments() { note("QXPManager::fetchExperiments"); }
void StartupServices::storageProcessMetaDataFromServer() { note("Storage::processMetaDataFromServer"); }
void StartupServices::pushSaveContact() { note("PushNotificationsUtils::saveContact"); }

bool StartupServices::progressTryLockChoice() {
    note("ProgressManager choice lock try_lock");
    return false;
}

engine::Scene* StartupServices::sceneMapCreate() {
    note("SceneMap::create");
    engine::Scene* map = new BareScene("SceneMap", ESceneTags::MAP);
    map->autorelease();
    return map;
}
void StartupServices::sceneMapSetChestReward(engine::Scene*, bool chestReward) {
    note(chestReward ? "SceneMap chest reward on" : "SceneMap chest reward off");
}
void StartupServices::sceneMapResetStaticPointer() { note("SceneMap::resetStaticPointer"); }

engine::Scene* StartupServices::sceneCoppaBuild() {
    note("SceneCoppa::init");
    engine::Scene* blocked = new BareScene("SceneCoppa", -1);
    blocked->autorelease();
    return blocked;
}

engine::Scene* StartupServices::loadGameSceneWithLevel(int level) {
    note("Utilities::loadGameSceneWithLevel " + std::to_string(level));
    Player* player = GameManager::getInstance()->getPlayer();
    if (!CoreLibrary::simulation && (player == nullptr || !player->hasLife())) return nullptr;
    engine::Scene* game = new BareScene("SceneGame", ESceneTags::GAME);
    game->autorelease();
    return game;
}
void StartupServices::sceneGameInit(engine::Scene*) { note("SceneGame::init"); }
void StartupServices::sceneGameSetExtraMovesRewardPending(engine::Scene*, bool pending) {
    note(pending ? "SceneGame extra-moves reward pending" : "SceneGame no extra-moves reward");
}

engine::Node* StartupServices::layerOutOfLivesCreate() {
    note("LayerOutOfLives::create");
    return bareLayer("LayerOutOfLives");
}
engine::Node* StartupServices::layerSelectBlobCreate() {
    note("LayerSelectBlob::create");
    return bareLayer("LayerSelectBlob");
}
