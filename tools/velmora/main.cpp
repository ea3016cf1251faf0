// Headless host: boots the engine on the virtual clock, runs a demo scene for
// the requested number of seconds and prints what happened (scene changes and
// log lines); with --simulate it plays a level headless instead.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "PlayCommand.h"
#include "SimulateCommand.h"
#include "ServicesCommand.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::string sceneName(engine::Scene* scene) {
    if (!scene) return "none";
    if (dynamic_cast<engine::TransitionScene*>(scene)) return "fade";
    return scene->getName().empty() ? "unnamed" : scene->getName();
}

void onSceneChange(engine::Scene* from, engine::Scene* to) {
    std::printf("[%7.3f s] scene: %s -> %s\n", engine::Clock::monotonicMillis() / 1000.0, sceneName(from).c_str(),
                sceneName(to).c_str());
}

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
    sprite->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, engine::Vec2(size.width - 100, size.height / 2)),
        engine::CallFunc::create([sprite]() {
            engine::log("velmora: sprite arrived at (%.0f, %.0f)", sprite->getPositionX(), sprite->getPositionY());
        }),
        engine::DelayTime::create(0.25f),
        engine::CallFunc::create([]() {
            engine::log("velmora: fading to the second scene");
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

bool readInt(const char* text, long low, long& out, long high = INT_MAX) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && out >= low && out <= high;
}

int usage() {
    std::fprintf(stderr,
                 "usage: velmora [--seconds N]\n"
                 "       velmora --simulate LEVEL|all [--plays N] [--seed S] [--out DIR]\n"
                 "       velmora --play LEVEL [--seed S]\n"
                 "       velmora --services local\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // --play LEVEL [--seed S]: one level played in its game scene.
    if (argc >= 3 && std::strcmp(argv[1], "--play") == 0) {
        long value = 0;
        PlayOptions play;
        if (!readInt(argv[2], 1, value)) return usage();
        play.level = static_cast<int>(value);
        if (argc == 5 && std::strcmp(argv[3], "--seed") == 0 && readInt(argv[4], 0, value)) {
            play.seed = static_cast<uint32_t>(value);
        } else if (argc != 3) {
            return usage();
        }
        engine::LogCapture::setEcho(false);
        return runPlay(play);
    }
    double seconds = 3.0;
    bool simulate = false;
    SimulateOptions sim;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        long value = 0;
        if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
            char* end = nullptr;
            seconds = std::strtod(argv[++i], &end);
            if (end == argv[i] || seconds < 0) {
                std::fprintf(stderr, "velmora: --seconds wants a non-negative number\n");
                return 2;
            }
        } else if (std::strcmp(argv[i], "--simulate") == 0 && hasValue &&
                   (std::strcmp(argv[i + 1], "all") == 0 || readInt(argv[i + 1], 1, value))) {
            simulate = true;
            sim.level = std::strcmp(argv[i + 1], "all") == 0 ? 0 : static_cast<int>(value);
            ++i;
        } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            sim.outDir = argv[++i];
        } else if (std::strcmp(argv[i], "--services") == 0 && hasValue) {
            ServicesOptions services;
            services.mode = argv[i + 1];
            return runServices(services);
        } else if (std::strcmp(argv[i], "--plays") == 0 && hasValue && readInt(argv[i + 1], 1, value)) {
            sim.plays = static_cast<int>(value);
            ++i;
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue && readInt(argv[i + 1], 0, value, UINT32_MAX)) {
            sim.seed = static_cast<uint32_t>(value);
            ++i;
        } else {
            return usage();
        }
    }
    if (simulate) {
        engine::LogCapture::setEcho(false);
        return runSimulation(sim);
    }
    engine::LogCapture::setEcho(false);
    engine::LogCapture::setSink([](const std::string& line) {
        std::printf("[%7.3f s] %s\n", engine::Clock::monotonicMillis() / 1000.0, line.c_str());
    });
    engine::Clock::useVirtual();
    engine::EngineThread::markCurrent();

    engine::Director* director = engine::Director::getInstance();
    auto* view = engine::GLView::create("Velmora");
    view->setFrameSize(1080, 1920);
    view->setDesignResolutionSize(1080, 1920, engine::ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    director->setAnimationInterval(kFrame);
    director->setSceneChangeListener(&onSceneChange);

    engine::log("velmora: running %.2f s on the virtual clock", seconds);
    director->runWithScene(makeFirstScene());
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames && !director->isEnded(); ++i) director->mainLoop(kFrame);
    engine::log("velmora: done after %llu frames", static_cast<unsigned long long>(director->getTotalFrames()));
    engine::Director::reset();
    return 0;
}
