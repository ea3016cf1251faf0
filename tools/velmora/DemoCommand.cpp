/*
 * Shows the engine at work without the game's own scenes: a sprite crosses the first scene while a
 * pop-up comes and goes, and the sprite's action sequence then fades to a second scene that logs a
 * tick twice a second. The outer loop does nothing but step frames; actions and schedules drive
 * the rest. The view has to be set up before the first scene is built, because the layout works
 * from the scene's size.
 */
#include "DemoCommand.h"

#include "HostOutput.h"
#include "ScratchFolder.h"

#include <cstdio>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "DemoPopup.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

engine::Scene* makeSecondScene() {
    auto* scene = engine::Scene::create();
    scene->setName("demo-2");
    auto* label = engine::Label::createWithSystemFont("Second scene", "sans", 48);
    label->setPosition(scene->getContentSize().width / 2, scene->getContentSize().height / 2);
    scene->addChild(label);
    scene->schedule([](float) { engine::log("velmora: second scene tick"); }, 0.5f, "tick");
    return scene;
}

engine::Scene* makeFirstScene() {
    auto* scene = engine::Scene::create();
    scene->setName("demo-1");
    engine::Size size = scene->getContentSize();
    scene->addChild(engine::LayerColor::create(engine::Color4B(20, 20, 60, 255)), -1);

    auto* sprite = engine::Sprite::create();
    sprite->setTextureRect(engine::Rect(0, 0, 80, 80));
    sprite->setPosition(100, size.height / 2);
    scene->addChild(sprite, 1);
    // With a 1080 x 1920 scene the sprite goes from (100, 960) to (980, 960) in 0.5 s, rests for
    // 0.25 s and starts a 0.5 s fade at about 0.75 s. The callback can hold a bare sprite pointer
    // because the sprite itself runs the action. The closing nullptr ends the argument list.
    sprite->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, engine::Vec2(size.width - 100, size.height / 2)),
        engine::CallFunc::create([sprite]() {
            engine::log("velmora: sprite arrived at (%.0f, %.0f)", sprite->getPositionX(), sprite->getPositionY());
        }),
        engine::DelayTime::create(0.25f),
        engine::CallFunc::create([]() {
            engine::log("velmora: fading to the second scene");
            // The second scene is built at this point, not up front with the first.
            engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, makeSecondScene()));
        }),
        nullptr));

    auto* label = engine::Label::createWithSystemFont("Velmora", "sans", 64);
    label->setPosition(size.width / 2, size.height * 0.75f);
    scene->addChild(label, 2);
    engine::log("velmora: label \"%s\" measures %.0f x %.0f", label->getString().c_str(),
                label->getContentSize().width, label->getContentSize().height);
    addDemoPopup(scene);
    return scene;
}

}  // namespace

int runDemo(const DemoOptions& options) {
    const double seconds = options.seconds;
    // Whatever the demo saves goes to a folder of its own, removed at the end.
    ScratchFolder scratch("demo");
    // Without a folder the demo still runs and just skips this step, unlike the boot, which gives
    // up.
    if (!scratch.path().empty()) scratch.holdTheGamesFiles();
    engine::LogCapture::setEcho(false);
    engine::LogCapture::setSink([](const std::string& line) {
        std::printf("[%7.3f s] %s\n", engine::Clock::monotonicMillis() / 1000.0, line.c_str());
    });
    engine::Clock::useVirtual();
    engine::EngineThread::markCurrent();

    engine::Director* director = engine::Director::getInstance();
    auto* view = engine::GLView::create("Velmora");
    view->setFrameSize(1080, 1920);
    // Frame and design size are equal, so one design unit is one pixel and logged positions read
    // as pixels.
    view->setDesignResolutionSize(1080, 1920, engine::ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    director->setAnimationInterval(kFrame);
    director->setSceneChangeListener(&HostOutput::printSceneChange);

    engine::log("velmora: running %.2f s on the virtual clock", seconds);
    director->runWithScene(makeFirstScene());
    // Adding 0.5 rounds to the nearest frame: 3.0 s gives 180.
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames && !director->isEnded(); ++i) director->mainLoop(kFrame);
    engine::log("velmora: done after %llu frames", static_cast<unsigned long long>(director->getTotalFrames()));
    engine::Director::reset();
    return 0;
}
