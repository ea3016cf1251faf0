/*
 * Starts the headless engine once per process and puts the game back to a known state between
 * inputs. The path made by bootOnce is held in one static string, which the store set-up,
 * resetGame and the exit handler all work from, so bootOnce has to run before the rest. resetGame
 * is endGame plus deleting the stored settings.
 */
#include "FuzzEngine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#include <google/protobuf/stubs/logging.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/GameManager.h"
#include "services/QXPManager.h"

namespace fs = std::filesystem;

namespace velmora_fuzz {

namespace {

std::string& scratch() {
    static std::string dir;
    return dir;
}

void removeScratch() {
    std::error_code ec;
    if (!scratch().empty()) fs::remove_all(scratch(), ec);
}

}  // namespace

void bootOnce() {
    static bool booted = false;
    if (booted) return;
    booted = true;
    std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/velmora-fuzz-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, hence the writable pattern.
    if (const char* dir = mkdtemp(pattern.data())) scratch() = dir;
    // Registered after scratch() has built its string, so at exit the handler runs before that
    // string is destroyed.
    std::atexit(removeScratch);

    // Damaged saves are the inputs: their parse complaints would bury the report.
    std::cerr.rdbuf(nullptr);
    google::protobuf::SetLogHandler(nullptr);

    engine::Clock::useVirtual();
    engine::Random::seedAll(12345);
    engine::LogCapture::setEcho(std::getenv("VELMORA_FUZZ_LOG") != nullptr);
    engine::EngineThread::markCurrent();
    engine::FileUtils::getInstance()->setWritablePath(scratch() + "/");
    engine::FileUtils::getInstance()->setDeviceRoot(scratch() + "/device");
    engine::FileUtils::getInstance()->setSearchPaths({VELMORA_ASSETS_DIR});
    engine::SettingsStore::setStorePath(scratch() + "/settings.sqlite");
    engine::SpriteFrameCache::getInstance()->setPermissive(true);
    engine::Director::getInstance();
}

const std::string& scratchDir() { return scratch(); }

void endGame() {
    GameManager::destroyInstance();
    QXPManager::destroyInstance();
    engine::SettingsStore::destroyInstance();
    // Emptied after the singletons, so whatever they leave in the pool while going down is
    // released too.
    engine::AutoreleasePool::current().clear();
    engine::LogCapture::clear();
}

void resetGame() {
    endGame();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scratch(), ec)) {
        // A prefix match, so side files such as settings.sqlite-wal go with the store.
        if (entry.path().filename().string().rfind("settings.sqlite", 0) == 0) fs::remove(entry.path(), ec);
    }
}

// Reports through stdio because bootOnce takes away the buffer of std::cerr.
void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "velmora fuzz: %s\n", what);
    std::abort();
}

}  // namespace velmora_fuzz
