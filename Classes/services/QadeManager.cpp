/*
 * Drives a banner-ad service on the Java side and mirrors its state in flags. Requests go out as
 * static Java calls; answers come back through the nativeOn... functions, reached from the
 * registry or from the exported JNI functions. Init and display answers are posted to the engine
 * thread, while load answers run on the calling thread, so the init and banner flags each have
 * their own mutex. setQadeUserAuth() passes the player's identity on once Java has reported a
 * successful init and a session exists.
 */
#include "services/QadeManager.h"

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/standins/JavaSide.h"
#include "engine/standins/JniBridge.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "services/AppFrameNatives.h"
#include "services/AuthManager.h"
#include "services/QXPManager.h"

#ifdef ENGINE_HAVE_JNI_H
#include <jni.h>

#include "engine/standins/JniHelpers.h"
#endif

namespace {
// Null before the first getInstance() and after destroyInstance(); the next request then builds a
// new manager, which reads the experiment again.
QadeManager* sQade = nullptr;
constexpr const char kVoidSig[] = "()V";
// The social-network id of the device account.
constexpr const char kDeviceNetwork[] = "24";

// True when the Java method exists and was called.
bool callVoid(const char* method) {
    engine::JniMethodInfo info;
    // Looking the method up first lets a missing one be reported as false, which loadBannerAd()
    // uses to decide whether a load was really requested.
    if (!engine::JniBridge::getStaticMethodInfo(info, QadeManager::kJavaClass, method, kVoidSig))
        return false;
    engine::JniBridge::callStaticVoidMethod(QadeManager::kJavaClass, method, kVoidSig);
    return true;
}

void dispatch(const char* event) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
}
}  // namespace

QadeManager* QadeManager::getInstance() {
    if (!sQade) sQade = new QadeManager();
    return sQade;
}

void QadeManager::destroyInstance() {
    delete sQade;
    sQade = nullptr;
}

// The experiment is read once here, so a later change of its value does not switch a living
// manager on or off.
QadeManager::QadeManager() : m_adsEnabled(canEnableAds()) {}

bool QadeManager::canEnableAds() {
    return QXPManager::getInstance()->getExperimentVariableBool("SWIRLET_AD_BANNER");
}

bool QadeManager::isBannerAdShown() {
    std::lock_guard<std::recursive_mutex> lock(m_bannerLock);
    return m_bannerShown;
}

bool QadeManager::isInitialised() {
    std::lock_guard<std::recursive_mutex> lock(m_initLock);
    return m_initialised;
}

bool QadeManager::isInitPending() {
    std::lock_guard<std::recursive_mutex> lock(m_initLock);
    return m_initPending;
}

void QadeManager::setBannerShown(bool shown) {
    std::lock_guard<std::recursive_mutex> lock(m_bannerLock);
    m_bannerShown = shown;
}

// Only a pending start blocks a repeat: once an answer has cleared the flag, another call asks
// Java again. The flag is raised before the Java call so that a quick answer finds it set, and the
// lock is released first so that it is not held across that call.
void QadeManager::initQade() {
    if (!m_adsEnabled) return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_initLock);
        if (m_initPending) return;
        m_initPending = true;
    }
    callVoid("init");
}

void QadeManager::onQadeInitSuccess() {
    if (!m_adsEnabled) return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_initLock);
        m_initialised = true;
        m_initPending = false;
    }
    // This must follow the block above, because setQadeUserAuth() returns early unless
    // m_initialised is already true.
    setQadeUserAuth();
}

// Clearing the pending flag as well is what lets a later initQade() try again.
void QadeManager::onQadeInitFailure() {
    if (!m_adsEnabled) return;
    std::lock_guard<std::recursive_mutex> lock(m_initLock);
    m_initialised = false;
    m_initPending = false;
}

// Nothing is remembered when a condition is missing. If init succeeds before the session is ready,
// this returns silently and has to be called again once the session exists.
void QadeManager::setQadeUserAuth() {
    if (!m_adsEnabled || !isInitialised()) return;
    if (!AuthManager::getInstance()->isSessionInited()) return;
    Player* player = GameManager::getInstance()->getPlayer();
    const std::string playerId = player->getPlayerId();
    SetUserAuthInfo(kDeviceNetwork, playerId, player->getSessionToken());
    SetPlayerId(playerId);
}

void QadeManager::SetUserAuthInfo(const std::string& network, const std::string& playerId,
                                  const std::string& token) {
    if (!m_adsEnabled) return;
    // The signature stands for three strings in and no result; it must match the Java method, and
    // the arguments must keep the order network, player id, token.
    engine::JniBridge::callStaticVoidMethod(
        kJavaClass, "SetUserAuthInfo",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", network, playerId, token);
}

void QadeManager::SetPlayerId(const std::string& playerId) {
    if (!m_adsEnabled) return;
    engine::JniBridge::callStaticVoidMethod(kJavaClass, "SetPlayerId", "(Ljava/lang/String;)V",
                                            playerId);
}

void QadeManager::loadBannerAd() {
    if (!m_adsEnabled) return;
    if (m_loadRequested) {
        engine::log("Already banner loaded");
        return;
    }
    // The flag means that a load was asked for, not that a banner arrived. It stays false when the
    // Java method was not found, so the next call tries again.
    if (callVoid("StaticLoadBanner")) m_loadRequested = true;
}

// The show request follows the load request at once, without waiting for the load's answer.
void QadeManager::showBannerAd() {
    if (!m_adsEnabled) return;
    if (!m_loadRequested) loadBannerAd();
    showBannerJni();
}

void QadeManager::hideBannerAd() {
    if (!m_adsEnabled) return;
    // The flag and the event change before Java is asked to hide. If Java then reports the hidden
    // state too, the event goes out a second time, so listeners must cope with repeats.
    onBannerAdHidden();
    hideBannerJni();
}

void QadeManager::showBannerJni() {
    if (m_adsEnabled) callVoid("StaticShowBanner");
}

void QadeManager::hideBannerJni() {
    if (m_adsEnabled) callVoid("StaticHideBanner");
}

// The Java side's reports count only while banners are on: with them off no
// banner can be up, whatever it says.
void QadeManager::onBannerLoadSuccess() {
    // A finished load already counts as shown here, but sends no event; that comes with the
    // display report in onBannerAdShown().
    if (m_adsEnabled) setBannerShown(true);
}

void QadeManager::onBannerLoadFailed() {
    if (m_adsEnabled) setBannerShown(false);
}

void QadeManager::onBannerAdShown() {
    if (!m_adsEnabled) return;
    // The flag is set before the event so that a listener asking isBannerAdShown() gets the new
    // state.
    setBannerShown(true);
    dispatch(kBannerShownEvent);
}

void QadeManager::onBannerAdHidden() {
    if (!m_adsEnabled) return;
    setBannerShown(false);
    dispatch(kBannerHiddenEvent);
}

void QadeManager::nativeOnQadeInit(bool ok) {
    // A success passes the player's identity on: engine-thread work.
    engine::EngineThread::post([ok] {
        // The instance is looked up when the task runs, not when it is posted, so no pointer to a
        // manager destroyed in between is kept.
        if (ok)
            getInstance()->onQadeInitSuccess();
        else
            getInstance()->onQadeInitFailure();
    });
}

// Handled directly on the calling thread: it changes just the banner flag, under its lock, and
// dispatches no event.
void QadeManager::nativeOnBannerAdLoaded(bool ok) {
    if (ok)
        getInstance()->onBannerLoadSuccess();
    else
        getInstance()->onBannerLoadFailed();
}

void QadeManager::nativeOnBannerDispState(bool shown) {
    engine::EngineThread::post([shown] {
        if (shown)
            getInstance()->onBannerAdShown();
        else
            getInstance()->onBannerAdHidden();
    });
}

void QadeManager::registerNatives() {
    using engine::JavaArgs;
    using engine::JavaValue;
    using engine::NativeRegistry;
    // A call without arguments reads as false, that is, as a failure or a hidden banner. The
    // handlers capture this helper by value because they outlive this function.
    auto flag = [](const JavaArgs& args) { return !args.empty() && args[0].asBool(); };
    NativeRegistry::add(AppFrameNatives::JAVA_CLASS, "onQadeInit", [flag](const JavaArgs& args) {
        nativeOnQadeInit(flag(args));
        return JavaValue();
    });
    NativeRegistry::add(AppFrameNatives::JAVA_CLASS, "onBannerAdLoaded",
                        [flag](const JavaArgs& args) {
                            nativeOnBannerAdLoaded(flag(args));
                            return JavaValue();
                        });
    NativeRegistry::add(AppFrameNatives::JAVA_CLASS, "onBannerDispState",
                        [flag](const JavaArgs& args) {
                            nativeOnBannerDispState(flag(args));
                            return JavaValue();
                        });
}

#ifdef ENGINE_HAVE_JNI_H
extern "C" {

// The exported name spells out the Java package, class and method, which is how the JVM finds it;
// renaming either side alone breaks the link.
JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_onQadeInit(JNIEnv*, jclass,
                                                                     jboolean ok) {
    QadeManager::nativeOnQadeInit(engine::jni::toBool(ok));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_onBannerAdLoaded(JNIEnv*, jclass,
                                                                           jboolean ok) {
    QadeManager::nativeOnBannerAdLoaded(engine::jni::toBool(ok));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_onBannerDispState(JNIEnv*, jclass,
                                                                            jboolean shown) {
    QadeManager::nativeOnBannerDispState(engine::jni::toBool(shown));
}

}  // extern "C"
#endif  // ENGINE_HAVE_JNI_H
