/*
 * Connects the Java side to the install rewards: a reported install is passed to the engine
 * thread, checked against the player's records and paid from a loot table, with a reward screen on
 * the map. A separate stored flag remembers that this install was itself incentivized. The same
 * handlers can be reached through the native registry and, where JNI is available, through
 * exported functions.
 */
#include "game/social/ShareItNatives.h"

#include <exception>

#include "engine/actions/ActionInstant.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/standins/JavaSide.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/economy/LootTableManager.h"
#include "game/model/Player.h"
#include "game/scenes/SceneMap.h"
#include "game/social/LayerShareItReward.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"
#include "services/JavaQuery.h"
#include "services/KVStorage.h"

#ifdef ENGINE_HAVE_JNI_H
#include "engine/standins/JniHelpers.h"
#endif

namespace ShareItNatives {

namespace {

// The exported JNI functions below spell out the same package and class in their names, so a
// rename has to change both.
constexpr const char kJavaClass[] = "com/quorvex/swirlet/XMessenger";
constexpr const char kIncentivizedKey[] = "isInstallIncentivized";
constexpr size_t kMaxIdBytes = 256;
constexpr int kRewardTag = 1;
constexpr int kSlideOverlayCode = 2;

}  // namespace

std::string tableForRewardCount(int n) {
    // The count includes the reward being paid: 1 gives bronze, 2 silver, 3 and above gold. Zero
    // or less also falls through to bronze.
    if (n == 2) return "share_it_silver_v1";
    if (n > 2) return "share_it_gold_v1";
    return "share_it_bronze_v1";
}

bool rewardSharingFriend(const std::string& senderDeviceId, const std::string& pin) {
    // The PIN is a reward token: only its length is logged.
    engine::log("Incentivizing this player. Gift sender ID: %s, Pin: <%zu characters>", senderDeviceId.c_str(),
                pin.size());
    Player* player = GameManager::getInstance()->getPlayer();
    if (player == nullptr) return false;
    const bool valid = player->isShareITPinValid(pin);
    const bool known = player->hasShareItRewardDeviceId(senderDeviceId);
    engine::log("pin : %d, devID: %d", valid ? 1 : 0, known ? 1 : 0);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Null unless the running scene both carries the MAP tag and really is a SceneMap, since the
    // reward screen needs a map to sit on.
    auto* map = scene != nullptr && scene->getTag() == ESceneTags::MAP ? dynamic_cast<SceneMap*>(scene) : nullptr;
    // Nothing has been recorded yet at this point, so a report refused because the map wasn't
    // running doesn't use up its PIN.
    if (!valid || known || map == nullptr) {
        const char* why = !valid ? "the PIN is unknown or used" : known ? "the device already paid" : "the map is not running";
        engine::log("Already got reward from device %s. (%s)", senderDeviceId.c_str(), why);
        return false;
    }
    engine::log("New pin and device ID, Adding rewards");
    // PIN and device are marked before anything is paid, so a repeated report fails the checks
    // above. The count is raised before it is read, so a first reward looks up the table for 1.
    player->incrShareItRewardCount();
    player->setShareITPinUsed(pin);
    player->addShareItRewardDeviceId(senderDeviceId);
    const int n = player->getShareItRewardCount();
    map->enableMapScroll(false);
    const std::string table = tableForRewardCount(n);
    engine::log("loot table name %s", table.c_str());
    std::vector<std::map<int, int>> results = LootTableManager::getInstance()->rewardItem(table, -1, true);
    // Declared outside the try so the action below can share it. The reward is already granted by
    // now, so a failing screen costs only the display, and the function still returns true.
    engine::RefPtr<LayerShareItReward> layer;
    try {
        layer = LayerShareItReward::create();
        engine::log("created reward screen");
        layer->init(results, table);
        layer->setVisible(false);
        layer->setTag(kRewardTag);
        // Reached only if create and init didn't throw, so a failure there leaves no code on the
        // stack.
        CoreLibrary::slideOverlayStack.push_back(kSlideOverlayCode);
        UIUtils::addSlidingChild(map, layer.get(), true, engine::Vec2(0, 0));
    } catch (const std::exception& e) {
        engine::log("Failed adding reward screen. Exception: %s", e.what());
    }
    engine::RefPtr<SceneMap> keptMap(map);
    // Runs as an action of the map and not at once. The captured references keep the map and the
    // layer alive until then, and the layer is empty if create threw.
    map->runAction(engine::CallFunc::create([keptMap, layer]() {
        if (layer) layer->setVisible(true);
        if (engine::Node* pin = keptMap->getPinDetectionScreen()) {
            engine::log("removing shareit on detection screen");
            try {
                UIUtils::removeSlidingChild(pin, true, nullptr);
            } catch (const std::exception& e) {
                engine::log("Failed removing shareit pin detection layer. Exception: %s", e.what());
            }
        }
    }));
    return true;
}

void incentivizePlayer(const std::string& senderDeviceId, const std::string& pin) {
    // The strings are copied into the task, because it runs later on the engine thread, when the
    // caller's references may be gone.
    std::string id = java_query::bounded(senderDeviceId, kMaxIdBytes);
    std::string pinCopy = java_query::bounded(pin, kMaxIdBytes);
    engine::EngineThread::post([id, pinCopy] { rewardSharingFriend(id, pinCopy); });
}

void setIncentivizedInstallerInfo(bool incentivized) {
    // A false is ignored and doesn't clear the flag, so once set it survives later calls.
    if (!incentivized) return;
    engine::log("** Setting flag, install incentivized..");
    KVStorage::setBool(kIncentivizedKey, true);
}

bool checkIncentivizedInstall() { return KVStorage::getBool(kIncentivizedKey, false); }

void registerNatives() {
    using engine::JavaArgs;
    using engine::JavaValue;
    using engine::NativeRegistry;
    NativeRegistry::add(kJavaClass, "incentivizePlayer", [](const JavaArgs& a) {
        // Missing arguments become empty strings, and the reward checks then decide as for any
        // other report.
        incentivizePlayer(a.size() > 0 ? a[0].asString() : std::string(),
                          a.size() > 1 ? a[1].asString() : std::string());
        return JavaValue();
    });
    NativeRegistry::add(kJavaClass, "setIncentivizedInstallerInfo", [](const JavaArgs& a) {
        setIncentivizedInstallerInfo(!a.empty() && a[0].asBool());
        return JavaValue();
    });
    NativeRegistry::add(kJavaClass, "checkIncentivizedInstall",
                        [](const JavaArgs&) { return JavaValue(checkIncentivizedInstall()); });
}

}  // namespace ShareItNatives

#ifdef ENGINE_HAVE_JNI_H

extern "C" {

// The JVM finds this function by its name, which is made up of package, class and method, so it
// can't be renamed on its own.
JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_incentivizePlayer(JNIEnv* env, jclass, jstring id,
                                                                             jstring pin) {
    ShareItNatives::incentivizePlayer(engine::jni::toStdString(env, id), engine::jni::toStdString(env, pin));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_setIncentivizedInstallerInfo(JNIEnv*, jclass,
                                                                                        jboolean incentivized) {
    ShareItNatives::setIncentivizedInstallerInfo(engine::jni::toBool(incentivized));
}

JNIEXPORT jboolean JNICALL Java_com_quorvex_swirlet_XMessenger_checkIncentivizedInstall(JNIEnv*, jclass) {
    return ShareItNatives::checkIncentivizedInstall() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"

#endif  // ENGINE_HAVE_JNI_H
