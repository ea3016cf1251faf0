#include "services/AuthNatives.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EngineThread.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/standins/JavaSide.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "services/AppFrameNatives.h"
#include "services/JavaQuery.h"

#ifdef ENGINE_HAVE_JNI_H
#include <jni.h>

#include "engine/standins/JniHelpers.h"
#endif

namespace {

constexpr float kBackKeyDelay = 1.0f;

void storeSocialToken(const std::string& token) {
    Player* player = GameManager::getInstance()->getPlayer();
    if (player == nullptr) return;
    std::string network;
    if (player->isAccountKitConnected()) {
        network = "45";
    } else if (player->isFbLoginConnected()) {
        network = "1";
    } else {
        return;
    }
    player->setSessionToken("nat|" + network + "|" + std::to_string(GameConfig::Q_GAME_ID) + "|" +
                            token);
    player->persistData(false);
}

void delayBackKeyEnable() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    scene->runAction(engine::Sequence::create(
        engine::DelayTime::create(kBackKeyDelay),
        engine::CallFunc::create([] { CoreLibrary::isBackButtonDisabled = false; }), nullptr));
}

}  // namespace

void AuthNatives::updateToken(const std::string& token) {
    std::string copy = java_query::bounded(token);
    engine::EngineThread::post([copy] { storeSocialToken(copy); });
}

bool AuthNatives::isPlayerRegistrationComplete() {
    Player* player = GameManager::getInstance()->getPlayer();
    return player != nullptr && player->isAccountKitConnected();
}

void AuthNatives::enableBackBtn() { engine::EngineThread::post(delayBackKeyEnable); }

void AuthNatives::registerNatives() {
    using engine::JavaArgs;
    using engine::JavaValue;
    using engine::NativeRegistry;
    NativeRegistry::add(AppFrameNatives::JAVA_CLASS, "updateToken", [](const JavaArgs& args) {
        updateToken(args.empty() ? std::string() : args[0].asString());
        return JavaValue();
    });
    NativeRegistry::add(AppFrameNatives::JAVA_CLASS, "isPlayerRegistrationComplete",
                        [](const JavaArgs&) { return JavaValue(isPlayerRegistrationComplete()); });
    NativeRegistry::add(AppFrameNatives::JAVA_CLASS, "enableBackBtn", [](const JavaArgs&) {
        enableBackBtn();
        return JavaValue();
    });
}

#ifdef ENGINE_HAVE_JNI_H
extern "C" {

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_updateToken(JNIEnv* env, jclass,
                                                                        jstring token) {
    AuthNatives::updateToken(engine::jni::toStdString(env, token));
}

JNIEXPORT jboolean JNICALL
Java_com_quorvex_swirlet_XMessenger_isPlayerRegistrationComplete(JNIEnv*, jclass) {
    return AuthNatives::isPlayerRegistrationComplete() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_enableBackBtn(JNIEnv*, jclass) {
    AuthNatives::enableBackBtn();
}

}  // extern "C"
#endif  // ENGINE_HAVE_JNI_H
