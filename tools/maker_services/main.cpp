// Serves the maker's web services on 127.0.0.1 until SIGTERM or SIGINT (or
// for the given seconds), printing the two base URLs and then each request's
// method, path and status. Keys and salts are never printed.
#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/maker_services/MakerServices.h"
#include "tools/maker_services/ServicesSettings.h"

namespace {

// Blocks the stop signals in every thread (the server's threads inherit the
// mask), so that only the wait below takes them.
sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

// Until a stop signal, or the seconds have passed (negative: no end).
void waitForStop(const sigset_t& signals, double seconds) {
    if (seconds < 0) {
        int taken = 0;
        sigwait(&signals, &taken);
        return;
    }
    timespec left{static_cast<time_t>(seconds),
                  static_cast<long>((seconds - static_cast<double>(static_cast<time_t>(seconds))) * 1e9)};
    sigtimedwait(&signals, nullptr, &left);
}

}  // namespace

int main(int argc, char** argv) {
    // Many threads each with an allocator arena of its own would keep the
    // memory of one large request per thread; a few shared arenas reuse it.
    mallopt(M_ARENA_MAX, 2);
    CLI::App app{"The maker's web services on 127.0.0.1, with their state in one SQLite file"};
    maker::ServicesSettings settings;
    std::string settingsFile, assignmentsFile;
    double seconds = -1;
    app.add_option("--settings", settingsFile,
                   "JSON settings file (port, db, AWS_KEY, MAKER_ADMIN_KEY, the grant salts, "
                   "assignments); flags win over it")
        ->check(CLI::ExistingFile);
    CLI::Option* port = app.add_option("--port", settings.port, "Port to listen on (0: any free one)")
                            ->check(CLI::Range(0, 65535));
    CLI::Option* db = app.add_option("--db", settings.db, "SQLite state file");
    std::string gatewayKey, adminKey, itemSalt, coinSalt;
    CLI::Option* gateway = app.add_option("--gateway-key", gatewayKey, "The gateway's X-API-KEY");
    CLI::Option* admin = app.add_option("--admin-key", adminKey, "The admin route's X-Admin-Key");
    CLI::Option* items = app.add_option("--item-salt", itemSalt, "Salt of item grants' check values");
    CLI::Option* coins = app.add_option("--coin-salt", coinSalt, "Salt of coin grants' check values");
    app.add_option("--assignments", assignmentsFile, "JSON file of the experiment table")
        ->check(CLI::ExistingFile);
    app.add_option("--seconds", seconds, "Stop after this many seconds")->check(CLI::NonNegativeNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    // The file's values lie under the flags'.
    const maker::ServicesSettings flags = settings;
    std::string error;
    if (!settingsFile.empty()) {
        maker::ServicesSettings fromFile;
        if (!fromFile.readFile(settingsFile, error)) {
            std::fprintf(stderr, "maker services: %s\n", error.c_str());
            return 2;
        }
        settings = fromFile;
        if (*port) settings.port = flags.port;
        if (*db) settings.db = flags.db;
    }
    if (*gateway) settings.gatewayKey = gatewayKey;
    if (*admin) settings.adminKey = adminKey;
    if (*items) settings.itemSalt = itemSalt;
    if (*coins) settings.coinSalt = coinSalt;

    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    maker::MakerServices services(settings.db);
    if (!assignmentsFile.empty() && !services.loadAssignmentsFile(assignmentsFile)) {
        std::fprintf(stderr, "maker services: %s holds no JSON object\n", assignmentsFile.c_str());
        return 2;
    }
    if (!settings.applyTo(services, error)) {
        std::fprintf(stderr, "maker services: %s\n", error.c_str());
        return 2;
    }
    // A server that runs for days keeps no request log of its own.
    services.setRecording(false);
    services.setRequestObserver([](const maker::RecordedRequest& r) {
        std::printf("%s %s -> %d\n", r.method.c_str(), r.path.c_str(), r.status);
        std::fflush(stdout);
    });
    if (services.start(settings.port) == 0) {
        std::fprintf(stderr, "maker services: cannot start on port %d (state file %s)\n",
                     settings.port, settings.db.c_str());
        return 1;
    }
    std::printf("QAPI_URL %s\nAWS_LINK %s\n", services.baseUrl().c_str(),
                services.gatewayUrl().c_str());
    std::fflush(stdout);
    waitForStop(signals, seconds);
    // Answers in progress finish; every answered write is in the state file.
    services.stop();
    std::printf("stopped\n");
    std::fflush(stdout);
    return 0;
}
