#include "support/EngineTest.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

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
    // [engine core] director and scheduler reset goes here.
    // [engine platform] file root, settings store and stand-in reset goes here.
}

void EngineTest::TearDown() {
    // [engine core] director shutdown goes here.
    engine::AutoreleasePool::current().clear();
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
}

void EngineTest::frame() {
    // [engine core] replaced by one director frame.
    engine::Clock::advance(kFrame);
    engine::EngineThread::drain();
    engine::AutoreleasePool::current().clear();
}

void EngineTest::advance(double seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) frame();
}

}  // namespace velmora_test
