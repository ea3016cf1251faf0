// Headless host: boots the engine on the virtual clock and runs it for the
// requested number of seconds, printing what happened.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"

int main(int argc, char** argv) {
    double seconds = 3.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: velmora [--seconds N]\n");
            return 2;
        }
    }
    engine::LogCapture::setSink([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    engine::Clock::useVirtual();
    engine::EngineThread::markCurrent();
    engine::log("velmora: running %.2f s on the virtual clock", seconds);
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        engine::Clock::advance(1.0 / 60.0);
        engine::EngineThread::drain();
        engine::AutoreleasePool::current().clear();
    }
    engine::log("velmora: done after %d frames", frames);
    return 0;
}
