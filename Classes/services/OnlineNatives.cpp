/*
 * Carries calls from Java into the game along two routes that meet in the same static methods:
 * handlers put into NativeRegistry by name and, when ENGINE_HAVE_JNI_H is defined, exported JNI
 * functions. Login, profile and invitation results are copied into lambdas and posted to
 * EngineThread, where AuthManager, the Player or StatsManager receives them. The send key and the
 * WebSocket timings are handed on directly, on the calling thread. hideButtons also posts, then
 * either changes the running title scene or asks TitleScreen for one. A change to a method's
 * parameters has to be made in both routes.
 */
#include "services/OnlineNatives.h"

#include <functional>

#include "engine/base/EngineThread.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/standins/JavaSide.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/core/TitleScreen.h"
#include "game/model/Player.h"
#include "game/utils/ESceneTags.h"
#include "services/AppFrameNatives.h"
#include "services/AuthManager.h"
#include "services/ConnectionTestManager.h"
#include "services/JavaQuery.h"
#include "services/PushNotifications.h"
#include "services/StatsManager.h"

#ifdef ENGINE_HAVE_JNI_H
#include <jni.h>

#include "engine/standins/JniHelpers.h"
#endif

namespace {

// Both values are compared with a widget's getActionTag, not with the getTag that identifies a
// scene, so they have to match the action tags in the title scene's layout.
constexpr int kLoginButtonTag = 3;
constexpr int kPlayButtonTag = 2;

// Searches depth first: the node itself, then each child's whole subtree in order, so the first
// match wins if two widgets share a tag. Nodes that are not widgets are still descended into,
// because a button may sit below a plain container. The result is null when nothing matches.
engine::ui::Widget* findButton(engine::Node* node, int actionTag) {
    if (node == nullptr) return nullptr;
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
        if (widget->getActionTag() == actionTag) return widget;
    }
    for (engine::Node* child : node->getChildren()) {
        if (auto* found = findButton(child, actionTag)) return found;
    }
    return nullptr;
}

// False also when no scene is running yet, which sends hideButtons down its other branch.
bool titleSceneRunning() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene != nullptr && scene->getTag() == ESceneTags::START;
}

// An index past the end yields an empty string instead of an out-of-range read: with two
// arguments, arg(a, 2) is "".
std::string arg(const engine::JavaArgs& args, size_t i) {
    return i < args.size() ? args[i].asString() : std::string();
}
// The numeric counterpart of arg: a missing argument counts as 0.
int intArg(const engine::JavaArgs& args, size_t i) {
    return i < args.size() ? args[i].asInt() : 0;
}

}  // namespace

// The order changes on the way: Java passes id, session, phone, while onAccKitRegistered takes the
// phone first. All three are strings, so the compiler would not notice a swap.
void OnlineNatives::setPlayerRegistered(const std::string& accKitId, const std::string& session,
                                        const std::string& phone) {
    // The lambda runs later, when the strings behind these reference parameters may be gone, so it
    // captures its own copies by value.
    std::string a = java_query::bounded(accKitId), s = java_query::bounded(session),
                p = java_query::bounded(phone);
    engine::EngineThread::post(
        [a, s, p] { AuthManager::getInstance()->onAccKitRegistered(p, a, s); });
}

// The third string is accepted because both routes pass it, but it is left unnamed and goes no
// further.
void OnlineNatives::fbRegistrationSuccess(const std::string& fbUserId,
                                          const std::string& session, const std::string&) {
    std::string id = java_query::bounded(fbUserId), s = java_query::bounded(session);
    engine::EngineThread::post([id, s] { AuthManager::getInstance()->onFbRegistrationSuccess(id, s); });
}

void OnlineNatives::fbUserInfoSuccess(const std::string& snUid, const std::string& email, int age,
                                      const std::string& name, const std::string& firstName,
                                      const std::string& lastName, const std::string& gender) {
    std::string u = java_query::bounded(snUid), e = java_query::bounded(email),
                n = java_query::bounded(name), f = java_query::bounded(firstName),
                l = java_query::bounded(lastName), g = java_query::bounded(gender);
    // Captures the six bounded copies and the age by value. All setters run in one task, so other
    // tasks on the engine thread see either the old profile or the complete new one.
    engine::EngineThread::post([=] {
        Player* p = GameManager::getInstance()->getPlayer();
        p->setAge(age);
        p->setEmail(e);
        p->setPlayerName(n);
        p->setFirstName(f);
        p->setLastName(l);
        p->setGender(g);
        p->setSnUid(u);
        // The flag follows the fields it announces, and the event comes last, so whatever is read
        // from the player by then belongs to the new profile.
        p->setIsFBInfoAvailable(true);
        StatsManager::demographicData(1);
    });
}

// The number and the text land in different fields of one event: invited 3 with text "x" becomes
// count("fb_invite", "select_friend", "invite_screen_click", "x", "", "", 3, "", "", 1).
void OnlineNatives::fbInviteResponse(int invited, const std::string& text) {
    std::string t = java_query::bounded(text);
    engine::EngineThread::post([invited, t] {
        StatsManager::count("fb_invite", "select_friend", "invite_screen_click", t, "", "", invited,
                            "", "", 1);
    });
}

void OnlineNatives::logMessageClickSendKey(const std::string& sendKey) {
    PushNotificationsUtils::logMessageClickSendKey(java_query::bounded(sendKey));
}

// The three timing methods pass a plain int, so there is nothing to copy or bound before handing
// it on.
void OnlineNatives::logWsConnOpenedTime(int ms) { ConnectionTestManager::logWsConnOpenedTime(ms); }
void OnlineNatives::logWsMsgTransferTime(int ms) {
    ConnectionTestManager::logWsMsgTransferTime(ms);
}
void OnlineNatives::logWsDisconnectionTime(int ms) {
    ConnectionTestManager::logWsDisconnectionTime(ms);
}

// Has to run on the engine thread because it edits the scene tree. The scene is checked again here
// since this method is public and can be reached without hideButtons.
void OnlineNatives::hideTitleButtons() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getTag() != ESceneTags::START) return;
    // Each button is optional: a scene without a login widget still gets its play button moved,
    // and the other way round.
    if (engine::ui::Widget* login = findButton(scene, kLoginButtonTag)) login->removeFromParent();
    if (engine::ui::Widget* play = findButton(scene, kPlayButtonTag)) {
        engine::Director* director = engine::Director::getInstance();
        // Centres the button horizontally in the visible area and leaves its y alone. With an
        // origin x of 20 and a width of 600 the result is 20 + 300 = 320.
        play->setPositionX(director->getVisibleOrigin().x + 0.5f * director->getVisibleSize().width);
    }
    // The title is looked up when the function runs, not when it is queued, so a title that has
    // gone by then is skipped rather than used through a stale pointer.
    engine::Scheduler::performFunctionInEngineThread([] {
        if (TitleScreen* title = TitleScreen::running()) title->addWaitScreen(true);
    });
}

// The scene test sits inside the posted task, so the choice rests on the scene running at that
// moment, not on the one present when Java made the call.
void OnlineNatives::hideButtons() {
    engine::EngineThread::post([] {
        if (titleSceneRunning()) {
            hideTitleButtons();
        } else {
            // A new title scene first; its buttons change once it runs.
            TitleScreen::ensureTitleSceneWithWait();
        }
    });
}

// Handlers read their arguments by position and return an empty JavaValue, since none of these
// methods has a result. The name strings must equal the Java method names, and the indices must
// follow the parameter order.
void OnlineNatives::registerNatives() {
    using engine::JavaArgs;
    using engine::JavaValue;
    using engine::NativeRegistry;
    const char* cls = AppFrameNatives::JAVA_CLASS;
    NativeRegistry::add(cls, "setPlayerRegistered", [](const JavaArgs& a) {
        setPlayerRegistered(arg(a, 0), arg(a, 1), arg(a, 2));
        return JavaValue();
    });
    NativeRegistry::add(cls, "fbRegistrationSuccess", [](const JavaArgs& a) {
        fbRegistrationSuccess(arg(a, 0), arg(a, 1), arg(a, 2));
        return JavaValue();
    });
    NativeRegistry::add(cls, "fbUserInfoSuccess", [](const JavaArgs& a) {
        // Index 2 is the age, the only number among the seven arguments, and so the only one read
        // with intArg.
        fbUserInfoSuccess(arg(a, 0), arg(a, 1), intArg(a, 2), arg(a, 3), arg(a, 4), arg(a, 5),
                          arg(a, 6));
        return JavaValue();
    });
    NativeRegistry::add(cls, "fbInviteResponse", [](const JavaArgs& a) {
        fbInviteResponse(intArg(a, 0), arg(a, 1));
        return JavaValue();
    });
    NativeRegistry::add(cls, "logMessageClickSendKey", [](const JavaArgs& a) {
        logMessageClickSendKey(arg(a, 0));
        return JavaValue();
    });
    NativeRegistry::add(cls, "logWsConnOpenedTime", [](const JavaArgs& a) {
        logWsConnOpenedTime(intArg(a, 0));
        return JavaValue();
    });
    NativeRegistry::add(cls, "logWsMsgTransferTime", [](const JavaArgs& a) {
        logWsMsgTransferTime(intArg(a, 0));
        return JavaValue();
    });
    NativeRegistry::add(cls, "logWsDisconnectionTime", [](const JavaArgs& a) {
        logWsDisconnectionTime(intArg(a, 0));
        return JavaValue();
    });
    NativeRegistry::add(cls, "hideButtons", [](const JavaArgs&) {
        hideButtons();
        return JavaValue();
    });
}

#ifdef ENGINE_HAVE_JNI_H
extern "C" {

// The JVM finds an exported function by its name, built from package, class and method, so
// renaming either side alone breaks the link. The jclass parameter marks the Java method as
// static.
JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_setPlayerRegistered(
    JNIEnv* env, jclass, jstring accKitId, jstring session, jstring phone) {
    // A jstring is a local reference, valid only during this call and on this thread, so the
    // conversion must happen here, before anything is posted.
    OnlineNatives::setPlayerRegistered(engine::jni::toStdString(env, accKitId),
                                       engine::jni::toStdString(env, session),
                                       engine::jni::toStdString(env, phone));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_fbRegistrationSuccess(
    JNIEnv* env, jclass, jstring fbUserId, jstring session, jstring third) {
    OnlineNatives::fbRegistrationSuccess(engine::jni::toStdString(env, fbUserId),
                                         engine::jni::toStdString(env, session),
                                         engine::jni::toStdString(env, third));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_fbUserInfoSuccess(
    JNIEnv* env, jclass, jstring snUid, jstring email, jint age, jstring name, jstring first,
    jstring last, jstring gender) {
    OnlineNatives::fbUserInfoSuccess(
        engine::jni::toStdString(env, snUid), engine::jni::toStdString(env, email), age,
        engine::jni::toStdString(env, name), engine::jni::toStdString(env, first),
        engine::jni::toStdString(env, last), engine::jni::toStdString(env, gender));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_fbInviteResponse(JNIEnv* env, jclass,
                                                                            jint invited,
                                                                            jstring text) {
    OnlineNatives::fbInviteResponse(invited, engine::jni::toStdString(env, text));
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_logMessageClickSendKey(JNIEnv* env,
                                                                                  jclass,
                                                                                  jstring key) {
    OnlineNatives::logMessageClickSendKey(engine::jni::toStdString(env, key));
}

// No text to convert, so the environment pointer stays unnamed; a jint passes straight through as
// an int.
JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_logWsConnOpenedTime(JNIEnv*, jclass,
                                                                               jint ms) {
    OnlineNatives::logWsConnOpenedTime(ms);
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_logWsMsgTransferTime(JNIEnv*, jclass,
                                                                                jint ms) {
    OnlineNatives::logWsMsgTransferTime(ms);
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_logWsDisconnectionTime(JNIEnv*,
                                                                                  jclass,
                                                                                  jint ms) {
    OnlineNatives::logWsDisconnectionTime(ms);
}

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_hideButtons(JNIEnv*, jclass) {
    OnlineNatives::hideButtons();
}

}  // extern "C"
#endif  // ENGINE_HAVE_JNI_H
