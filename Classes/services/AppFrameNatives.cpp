#include "services/AppFrameNatives.h"

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/standins/JavaSide.h"
#include "engine/standins/JniBridge.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "services/DeviceInfo.h"
#include "services/JavaQuery.h"

#ifdef ENGINE_HAVE_JNI_H
#include "engine/standins/JniHelpers.h"
#endif

const char* const AppFrameNatives::JAVA_CLASS = "com/quorvex/swirlet/XMessenger";

namespace {

// Advertising ids, install sources and PINs are short; anything longer is cut.
constexpr size_t kMaxIdBytes = 256;

constexpr const char kActivityClass[] = "com/quorvex/swirlet/AppActivity";
constexpr const char kStartWifiDirectSig[] =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IZZ)V";

void startWifiDirectForInstall(const std::string& source, const std::string& pin) {
    Player* player = GameManager::getInstance()->getPlayer();
    if (player == nullptr) return;
    player->setInstallSource(source);
    player->setInstallPin(pin);
    engine::log("** Setting install source %s", source.c_str());
    // The PIN is the sharing friend's reward token: only its length is logged.
    engine::log("** Setting install pin <%zu characters>", pin.size());
    engine::log("Trying to start wifi direct in the background..");
    if (!java_query::exists(kActivityClass, "startWifiDirect", kStartWifiDirectSig)) return;
    engine::JniBridge::callStaticVoidMethod(
        kActivityClass, "startWifiDirect", kStartWifiDirectSig, player->getInstallPin(),
        player->getDeviceId(), player->getInstallSource().substr(0, 5),
        player->getCurrentLevel(), false, false);
}

}  // namespace

void AppFrameNatives::updateGPSADID(const std::string& adid) {
    // The settings store is safe to use from any thread.
    DeviceInfo::setGPSAdid(java_query::bounded(adid, kMaxIdBytes));
}

std::string AppFrameNatives::getPhNoEncrKey() { return GameConfig::PHONE_NUM_ENCR_KEY; }

std::string AppFrameNatives::getShareItEncrKey() { return GameConfig::SHAREIT_ENCR_KEY; }

std::string AppFrameNatives::getDeviceIdMd5Suffix() { return GameConfig::DEVICE_ID_MD5_SUFFIX; }

bool AppFrameNatives::isProdEnv() { return true; }

void AppFrameNatives::setInstalledShareITPin(const std::string& source, const std::string& pin) {
    std::string sourceCopy = java_query::bounded(source, kMaxIdBytes);
    std::string pinCopy = java_query::bounded(pin, kMaxIdBytes);
    engine::EngineThread::post(
        [sourceCopy, pinCopy] { startWifiDirectForInstall(sourceCopy, pinCopy); });
}

void AppFrameNatives::registerNatives() {
    using engine::JavaArgs;
    using engine::JavaValue;
    using engine::NativeRegistry;
    NativeRegistry::add(JAVA_CLASS, "updateGPSADID", [](const JavaArgs& args) {
        updateGPSADID(args.empty() ? std::string() : args[0].asString());
        return JavaValue();
    });
    NativeRegistry::add(JAVA_CLASS, "getPhNoEncrKey",
                        [](const JavaArgs&) { return JavaValue(getPhNoEncrKey()); });
    NativeRegistry::add(JAVA_CLASS, "getShareItEncrKey",
                        [](const JavaArgs&) { return JavaValue(getShareItEncrKey()); });
    NativeRegistry::add(JAVA_CLASS, "getDeviceIdMd5Suffix",
                        [](const JavaArgs&) { return JavaValue(getDeviceIdMd5Suffix()); });
    NativeRegistry::add(JAVA_CLASS, "isProdEnv",
                        [](const JavaArgs&) { return JavaValue(isProdEnv()); });
    NativeRegistry::add(JAVA_CLASS, "setInstalledShareITPin", [](const JavaArgs& args) {
        setInstalledShareITPin(args.size() > 0 ? args[0].asString() : std::string(),
                               args.size() > 1 ? args[1].asString() : std::string());
        return JavaValue();
    });
}

#ifdef ENGINE_HAVE_JNI_H

extern "C" {

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_updateGPSADID(JNIEnv* env, jclass,
                                                                          jstring adid) {
    AppFrameNatives::updateGPSADID(engine::jni::toStdString(env, adid));
}

JNIEXPORT jstring JNICALL Java_com_quorvex_swirlet_XMessenger_getPhNoEncrKey(JNIEnv* env,
                                                                             jclass) {
    return engine::jni::toJString(env, AppFrameNatives::getPhNoEncrKey());
}

JNIEXPORT jstring JNICALL Java_com_quorvex_swirlet_XMessenger_getShareItEncrKey(JNIEnv* env,
                                                                                jclass) {
    return engine::jni::toJString(env, AppFrameNatives::getShareItEncrKey());
}

JNIEXPORT jstring JNICALL Java_com_quorvex_swirlet_XMessenger_getDeviceIdMd5Suffix(JNIEnv* env,
                                                                                   jclass) {
    return engine::jni::toJString(env, AppFrameNatives::getDeviceIdMd5Suffix());
}

JNIEXPORT jboolean JNICALL Java_com_quorvex_swirlet_XMessenger_isProdEnv(JNIEnv*, jclass) {
    return AppFrameNatives::isProdEnv() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_setInstalledShareITPin(
    JNIEnv* env, jclass, jstring source, jstring pin) {
    AppFrameNatives::setInstalledShareITPin(engine::jni::toStdString(env, source),
                                            engine::jni::toStdString(env, pin));
}

}  // extern "C"

#endif  // ENGINE_HAVE_JNI_H
