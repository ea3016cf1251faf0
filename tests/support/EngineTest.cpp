#include "support/EngineTest.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SettingsStore.h"
#include "engine/standins/AndroidLog.h"
#include "engine/standins/AttributionSdk.h"
#include "engine/standins/JavaSide.h"
#include "engine/standins/PurchasePlugin.h"
#include "engine/standins/SkeletonAnimation.h"

namespace velmora_test {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

void EngineTest::SetUp() {
    char pattern[] = "/tmp/velmora-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    ASSERT_NE(dir, nullptr);
    tempDir_ = dir;

    engine::Clock::useVirtual();
    engine::Random::seedAll(12345);
    engine::LogCapture::clear();
    engine::LogCapture::setEcho(std::getenv("VELMORA_TEST_LOG") != nullptr);
    engine::EngineThread::clear();
    engine::EngineThread::markCurrent();
    // A fresh director: no scene, empty scheduler, actions, listeners and
    // caches, animation on.
    engine::Director::reset();
    engine::Director::getInstance();
    // [engine platform] Files, settings and the platform stand-ins start clean,
    // rooted in this test's folder.
    engine::FileUtils::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(tempDir_);
    engine::FileUtils::getInstance()->setDeviceRoot(tempDir_ + "/device");
    engine::FileUtils::getInstance()->setSearchPaths({VELMORA_ASSETS_DIR});
    engine::SettingsStore::destroyInstance();
    engine::SettingsStore::setStorePath("");
    engine::SettingsStore::setWriteFaultHook(nullptr);
    engine::HttpClient::destroyInstance();
    engine::JavaSide::reset();
    engine::AndroidLog::clear();
    engine::AudioEngine::reset();
    engine::Application::reset();
    engine::PurchasePlugin::Store::reset();
    engine::AttributionSdk::reset();
    engine::SkeletonAnimation::resetDurations();
}

void EngineTest::TearDown() {
    // [engine platform] Worker threads joined and files closed before the
    // folder goes.
    engine::HttpClient::destroyInstance();
    engine::AttributionSdk::reset();
    engine::SettingsStore::destroyInstance();
    engine::PurchasePlugin::Store::reset();
    // Scenes, actions, timers, listeners and caches go before the folder.
    engine::Director::reset();
    engine::AutoreleasePool::current().clear();
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
}

void EngineTest::frame() {
    // Advances the virtual clock, runs actions, updates and timers, drains
    // the engine-thread queue, switches scenes and drains the pool.
    engine::Director::getInstance()->mainLoop(kFrame);
}

void EngineTest::advance(double seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) frame();
}

}  // namespace velmora_test
