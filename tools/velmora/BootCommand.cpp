/*
 * Sets up a throwaway device folder, a virtual clock and the log sink, starts the app through its
 * own entry point, then steps the director frame by frame while standing in for the system and the
 * player. Before each step the loop looks up the title scene afresh and sends the lifecycle calls,
 * the Play tap or the video's completion that have fallen due; mainLoop then acts on them.
 * One-shot flags hold each of these events to a single firing. The folders, clock and thread mark
 * must be in place before appInitEntry.
 */
#include "BootCommand.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "AppDelegate.h"
#include "AppInitEntry.h"
#include "HostOutput.h"
#include "ScratchFolder.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SettingsStore.h"
#include "engine/standins/AndroidLog.h"
#include "engine/standins/AttributionSdk.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "engine/ui/VideoPlayer.h"
#include "game/core/GameManager.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/SceneStart.h"
#include "services/AdjustUtils.h"
#include "services/StatsManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

double now() { return HostOutput::seconds(); }


// Null while another scene runs, a fade into the title included, because the transition is then
// the running scene.
SceneStart* runningTitle() {
    return dynamic_cast<SceneStart*>(engine::Director::getInstance()->getRunningScene());
}

}  // namespace

int runBoot(const BootOptions& options) {
    ScratchFolder scratch("boot");
    if (scratch.path().empty()) {
        std::fprintf(stderr, "velmora: no temporary folder for the boot\n");
        return 1;
    }
    engine::LogCapture::setEcho(false);
    engine::LogCapture::setSink([](const std::string& line) { std::printf("[%7.3f s] %s\n", now(), line.c_str()); });
    engine::Clock::useVirtual();
    engine::EngineThread::markCurrent();
    scratch.holdTheGamesFiles();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDeviceRoot(scratch.path() + "/device");
    // The headless video player never decodes its file: a stand-in lets the
    // title scene take the video's road.
    std::filesystem::create_directories(scratch.path() + "/media/narrative");
    std::ofstream(scratch.path() + "/media/" + SceneStart::kVideoFile) << "stand-in video\n";
    files->addSearchPath(scratch.path() + "/media");

    engine::Director* director = engine::Director::getInstance();
    // Registered before the app starts, so that the launch scene's own change is printed too.
    director->setSceneChangeListener(&HostOutput::printSceneChange);

    engine::log("velmora: booting for %.2f s on the virtual clock", options.seconds);
    appInitEntry();
    options.addresses.apply();  // over the settings the app has just read
    for (const auto& entry : engine::AndroidLog::entries())
        std::printf("[%7.3f s] android log %d/%s: %s\n", now(), entry.priority, entry.tag.c_str(),
                    entry.text.c_str());
    engine::Application* app = engine::Application::getInstance();
    app->run();
    const engine::GLContextAttrs gl = engine::Application::getGLContextAttrs();
    engine::log("velmora: GL attributes r%d g%d b%d a%d depth %d stencil %d, content scale %.7f", gl.redBits,
                gl.greenBits, gl.blueBits, gl.alphaBits, gl.depthBits, gl.stencilBits,
                director->getContentScaleFactor());

    bool sawTitle = false, pressed = false, completed = false, wentBack = false, cameBack = false;
    bool videoWasPlaying = false;
    double videoPlayedFor = 0;
    // Rounds to whole frames: 8.0 s gives 480. Plain truncation could lose one when the division
    // lands just below a whole number.
    const int frames = static_cast<int>(options.seconds / kFrame + 0.5);
    for (int i = 0; i < frames && !director->isEnded(); ++i) {
        const double t = i * kFrame;
        if (options.backgroundAt >= 0 && !wentBack && t >= options.backgroundAt) {
            wentBack = true;
            engine::log("velmora: the app goes to the background");
            app->applicationDidEnterBackground();
        }
        // Tested after the block above in the same pass, so a foregroundAt at or before
        // backgroundAt brings the app back within the same frame.
        if (wentBack && !cameBack && t >= options.foregroundAt) {
            cameBack = true;
            engine::log("velmora: the app comes back to the foreground");
            app->applicationWillEnterForeground();
        }
        SceneStart* title = runningTitle();
        if (title != nullptr && !sawTitle) sawTitle = true;
        // The tap waits for a frame in which the button exists and the director animates; until
        // then pressed stays false and the next frame tries again.
        if (title != nullptr && options.pressPlay && !pressed && title->getPlayButton() != nullptr &&
            director->isAnimating()) {
            pressed = true;
            engine::log("velmora: pressing Play");
            engine::testing::tapNode(title->getPlayButton());
        }
        // Fetched anew each frame, since the title may have left during the last step. Without a
        // title the video counts as not playing.
        engine::ui::VideoPlayer* video = title != nullptr ? title->getVideoPlayer() : nullptr;
        const bool videoPlaying = video != nullptr && video->isPlaying();
        if (videoPlaying != videoWasPlaying) {
            videoWasPlaying = videoPlaying;
            engine::log("velmora: the narrative video %s", videoPlaying ? "plays" : "is paused or stopped");
        }
        // Only time the player sees the video counts towards its end.
        if (videoPlaying && director->isAnimating()) videoPlayedFor += kFrame;
        // Played time adds up across pauses: with a limit of 2.0, one second before a pause and
        // one after it reach the end.
        if (videoPlaying && !completed && options.completeVideoAfter >= 0 &&
            videoPlayedFor >= options.completeVideoAfter) {
            completed = true;
            engine::log("velmora: the narrative video completes");
            video->fireCompleted();
        }
        director->mainLoop(kFrame);
    }
    engine::log("velmora: done after %llu frames", static_cast<unsigned long long>(director->getTotalFrames()));
    // Services the boot started own threads (the web client, the attribution
    // SDK): end them before the process does, the SDK before the attribution
    // helper its callbacks call into.
    engine::HttpClient::destroyInstance();
    engine::AttributionSdk::reset();
    AdjustUtils::destroyInstance();
    StatsManager::destroyInstance();
    engine::Director::reset();
    GameManager::destroyInstance();
    engine::SettingsStore::destroyInstance();
    // The title counts once it is the running scene at the start of a frame.
    return sawTitle ? 0 : 1;
}
