/*
 * Turns a registration failure reported from Java into something the player sees. The exported JNI
 * function and the registry entry both end in fbRegistrationFailure, which posts to the engine
 * thread. There a running title scene gets the result screen directly, while any other scene is
 * replaced by a new title scene that plays a wait screen and then a failed login result as a timed
 * sequence.
 */
#include "game/scenes/SceneStartNatives.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EngineThread.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/standins/JavaSide.h"
#include "game/scenes/SceneHandOver.h"
#include "game/scenes/SceneStart.h"
#include "game/utils/ESceneTags.h"
#include "services/AppFrameNatives.h"

#ifdef ENGINE_HAVE_JNI_H
#include <jni.h>
#endif

namespace {

// Success flag, first-login flag.
unsigned char kFailedLogin[2] = {0, 0};

// Null when no scene runs, when its tag is not START, or when the tagged scene is not a
// SceneStart, so callers need only one check.
SceneStart* runningTitleScene() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr || running->getTag() != ESceneTags::START) return nullptr;
    return dynamic_cast<SceneStart*>(running);
}

void showFailureOnANewTitleScene() {
    SceneStart* title = SceneStart::build();
    title->setLoginEnabled(false);
    SceneHandOver::replace(title, 0.01f, SceneHandOver::Record::CurrentOnly);
    title->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.f), engine::CallFunc::create([]() {
            // Time passes between the timer, the post and the posted code, so each step looks up
            // the running title scene again instead of keeping the pointer.
            if (runningTitleScene() == nullptr) return;
            engine::EngineThread::post([]() {
                SceneStart* shown = runningTitleScene();
                if (shown != nullptr && shown->isWaitScreenClosed()) shown->addWaitScreen(true);
            });
        }),
        engine::DelayTime::create(2.5f), engine::CallFunc::create([]() {
            if (runningTitleScene() == nullptr) return;
            engine::EngineThread::post([]() {
                if (runningTitleScene() == nullptr) return;
                // Comes about 3.5 seconds into the sequence, 1 plus 2.5. The data is a file-level
                // array, so the pointer handed to listeners does not dangle.
                engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                    SceneStart::kLoginResultEvent, kFailedLogin);
            });
        }),
        nullptr));
}

}  // namespace

void SceneStartNatives::fbRegistrationFailure() {
    // Which scene runs is read on the engine thread, where scenes change.
    engine::EngineThread::post([]() {
        if (SceneStart* title = runningTitleScene()) {
            title->addFbLoginResultScreen(false, false);
            return;
        }
        showFailureOnANewTitleScene();
    });
}

void SceneStartNatives::registerNatives() {
    engine::NativeRegistry::add(AppFrameNatives::JAVA_CLASS, "fbRegistrationFailure", [](const engine::JavaArgs&) {
        fbRegistrationFailure();
        return engine::JavaValue();
    });
}

#ifdef ENGINE_HAVE_JNI_H

extern "C" {

JNIEXPORT void JNICALL Java_com_quorvex_swirlet_XMessenger_fbRegistrationFailure(JNIEnv*, jclass) {
    SceneStartNatives::fbRegistrationFailure();
}

}  // extern "C"

#endif  // ENGINE_HAVE_JNI_H
