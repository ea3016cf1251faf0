// Serves the maker's web services on 127.0.0.1 until interrupted (or for the
// given seconds), printing the two base URLs and then each request's method,
// path and status.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <chrono>
#include <thread>

#include "tools/maker_services/MakerServices.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

int usage(const char* self) {
    std::fprintf(stderr, "usage: %s [--db <state.sqlite>] [--seconds <n>]\n", self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dbPath = "maker_services.sqlite";
    double seconds = -1;  // until interrupted
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc) {
            dbPath = argv[++i];
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            char* end = nullptr;
            seconds = std::strtod(argv[++i], &end);
            if (end == argv[i] || *end != '\0' || seconds < 0) return usage(argv[0]);
        } else {
            return usage(argv[0]);
        }
    }
    maker::MakerServices services(dbPath);
    services.setRequestObserver([](const maker::RecordedRequest& r) {
        std::printf("%s %s -> %d\n", r.method.c_str(), r.path.c_str(), r.status);
        std::fflush(stdout);
    });
    if (services.start() == 0) {
        std::fprintf(stderr, "maker services: cannot start (state file %s)\n", dbPath.c_str());
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("QAPI_URL %s\nAWS_LINK %s\n", services.baseUrl().c_str(),
                services.gatewayUrl().c_str());
    std::fflush(stdout);
    // The signal may land on any thread, so the flag is polled.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopRequested && (seconds < 0 || std::chrono::steady_clock::now() < end))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    services.stop();
    return 0;
}
