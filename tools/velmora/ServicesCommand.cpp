/*
 * Takes the game through its online start (session, first analytics batch, services demo) against
 * services in this process or a running server. runServices checks the options, sets up the
 * engine's global state on a scratch folder and hands over to runLocal or runRemote, which set the
 * base URLs in GameConfig before they call runOnline. The waits there go through one Run, which
 * turns the director's main loop until a condition holds or the shared deadline passes. The
 * singletons are torn down at the end whether the run succeeded or failed.
 */
#include "ServicesCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include <sqlite3.h>

#include "ScratchFolder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SettingsStore.h"
#include "engine/standins/JavaSide.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "services/AuthManager.h"
#include "services/StatsManager.h"
#include "OnlineServicesDemo.h"
#include "tools/maker_services/MakerServices.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs frames on the virtual clock, with short real pauses for the network
// worker, printing every request in-process services answered, until `done`
// holds.
class Run {
public:
    // The deadline is fixed here in real time, so all waits through one Run share one budget: when
    // the session takes 5 of 20 seconds, 15 are left for the rest.
    Run(maker::MakerServices* services, double timeoutSeconds)
        : services_(services),
          end_(std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(timeoutSeconds))) {}

    bool until(const std::function<bool()>& done) {
        while (true) {
            // Printing comes first, so requests answered during the last frame still show. The
            // condition is tested before the deadline, so one that already holds counts even when
            // time is up.
            printNewRequests();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= end_) return false;
            engine::Director::getInstance()->mainLoop(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    void printNewRequests() {
        if (services_ == nullptr) return;
        auto requests = services_->requests();
        // The log is fetched whole each time and printed_ counts the entries already shown: with 5
        // entries and printed_ at 3, only the last two are printed. This relies on new requests
        // being added at the end.
        for (; printed_ < requests.size(); ++printed_) {
            const auto& r = requests[printed_];
            std::printf("%s %s %d\n", r.method.c_str(), r.path.c_str(), r.status);
        }
        std::fflush(stdout);
    }

    maker::MakerServices* services_;
    std::chrono::steady_clock::time_point end_;
    size_t printed_ = 0;
};

// The analytics rows still waiting in the game's own queue ("stats.db").
int waitingStatsRows() {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "stats.db";
    sqlite3* db = nullptr;
    // Stays -1 when the file or its table cannot be read, which the caller must tell apart from an
    // empty queue.
    int rows = -1;
    // A read-only open fails on a missing file instead of creating it, so looking never puts a
    // database where the game will make its own.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* count = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM stats2", -1, &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW)
            rows = sqlite3_column_int(count, 0);
        // SQLite accepts a null statement here, so a failed prepare needs no branch of its own.
        sqlite3_finalize(count);
    }
    // SQLite can hand out a handle even when the open failed, so the close runs on both paths.
    sqlite3_close(db);
    return rows;
}

// Whether an analytics batch was taken: by the in-process services' log, or
// for a running server by rows of the game's queue going away (the game
// deletes rows of an unforced send only once the server took them).
class BatchWatch {
public:
    explicit BatchWatch(maker::MakerServices* local) : local_(local) {}
    bool taken() {
        if (local_ == nullptr) {
            const int rows = waitingStatsRows();
            // An empty queue proves nothing before rows were seen in it, so queued_ stays set once
            // they were: readings of -1, 0, 3, 0 give false, false, false and then true, if no
            // upload is being waited for.
            if (rows > 0) queued_ = true;
            return queued_ && rows == 0 && !StatsManager::getInstance()->isWaitingForUpload();
        }
        for (const auto& r : local_->requests()) {
            if (r.path == "/track/logmulti" && r.status == 200) return true;
        }
        return false;
    }

private:
    maker::MakerServices* local_;
    bool queued_ = false;
};

// The game's whole online road against `local` (in-process) or, when it is
// null, against the server GameConfig points at.
int runOnline(const ServicesOptions& options, maker::MakerServices* local) {
    Run run(local, options.timeoutSeconds);
    Player* player = GameManager::getInstance()->getPlayer();
    AuthManager* auth = AuthManager::getInstance();
    auth->initSession();
    // An inited session is not enough: a step may still be running or a request still be pending,
    // and the next part should start with neither.
    bool ready = run.until([auth] {
        return auth->isSessionInited() && !auth->isSessionStepRunning() &&
               engine::HttpClient::getInstance()->pendingCount() == 0;
    });
    // The wait can also end well without a token, so the token is looked at separately.
    if (!ready || player->getSessionToken().empty()) {
        std::printf("session: not established\n");
        return 1;
    }
    // The token itself is a secret: only its expiry is shown.
    std::printf("session: device registered as qid %s, token valid until %ld\n",
                player->getQid().c_str(), player->getSessionExpityTS());

    // What a new player's first start counts; the send timer carries it.
    auth->logAssociateSnid();
    StatsManager::install("direct", 1);
    BatchWatch batch(local);
    bool sent = run.until([&batch] { return batch.taken(); });
    // The result is dropped on purpose: this only lets a running upload finish. If the wait above
    // timed out, the deadline is already over and the condition is tested just once.
    run.until([] { return !StatsManager::getInstance()->isWaitingForUpload(); });
    if (local)
        std::printf("analytics: %s, %zu events taken\n", sent ? "first batch sent" : "no batch taken",
                    local->analyticsEvents().size());
    else
        std::printf("analytics: %s\n", sent ? "first batch sent" : "no batch taken");
    // The demo waits through the same Run, so its requests are printed too and its time comes out
    // of the same budget.
    bool online = runOnlineServicesDemo(local, [&run](const std::function<bool()>& done) {
        return run.until(done);
    });
    return sent && online ? 0 : 1;
}

int runLocal(const ServicesOptions& options, const std::string& scratch) {
    maker::MakerServices services(scratch + "/maker_services.sqlite");
    // The services read the engine's clock, as the game does, so both sides agree on the time.
    services.setClock([] { return static_cast<int64_t>(engine::Clock::wallSeconds()); });
    if (services.start() == 0) {
        std::fprintf(stderr, "velmora: the maker services did not start\n");
        return 1;
    }
    // The addresses are asked for once start() has succeeded, and must be in place before
    // runOnline makes the first request.
    GameConfig::QAPI_URL = services.baseUrl();
    GameConfig::AWS_LINK = services.gatewayUrl();
    std::printf("maker services at %s (gateway %s)\n", services.baseUrl().c_str(),
                services.gatewayUrl().c_str());
    prepareOnlineServicesDemo(services);
    const int status = runOnline(options, &services);
    services.stop();
    return status;
}

int runRemote(const ServicesOptions& options) {
    // The keys and salts the server was given come from the same settings.
    GameConfig::loadSettings();
    // The order matters: the given addresses go over the loaded settings, and a later load could
    // put the old ones back.
    options.addresses.apply();
    std::printf("maker services at %s (gateway %s)\n", GameConfig::QAPI_URL.c_str(),
                GameConfig::AWS_LINK.c_str());
    return runOnline(options, nullptr);
}

}  // namespace

int runServices(const ServicesOptions& options) {
    // The option checks come before any global state is touched, so a wrong call returns 2 with
    // nothing to undo.
    if (options.mode != "local" && options.mode != "remote") {
        std::fprintf(stderr, "velmora: --services knows only \"local\" and \"remote\"\n");
        return 2;
    }
    if (options.mode == "remote" && options.addresses.api.empty()) {
        std::fprintf(stderr, "velmora: --services remote needs --api URL (and --gateway URL)\n");
        return 2;
    }
    if (options.mode == "local" && !options.addresses.empty()) {
        std::fprintf(stderr, "velmora: --api and --gateway name a running server: use --services remote\n");
        return 2;
    }
    ScratchFolder scratch("services");
    if (scratch.path().empty()) {
        std::fprintf(stderr, "velmora: no temporary folder for the services\n");
        return 1;
    }
    engine::LogCapture::setEcho(false);
    engine::Clock::useVirtual();
    engine::EngineThread::markCurrent();
    scratch.holdTheGamesFiles();
    engine::JavaSide::installDesktopDefaults();
    engine::Director::getInstance();

    int status = options.mode == "local" ? runLocal(options, scratch.path()) : runRemote(options);
    if (status != 0) {
        // What the game logged tells why a step failed.
        for (const std::string& line : engine::LogCapture::lines()) {
            std::fprintf(stderr, "log: %s\n", line.c_str());
        }
    }

    // Tears the singletons down while the scratch folder still exists, as its destructor runs only
    // when this function returns.
    engine::HttpClient::destroyInstance();
    StatsManager::destroyInstance();
    GameManager::destroyInstance();
    engine::SettingsStore::destroyInstance();
    engine::Director::reset();
    engine::AutoreleasePool::current().clear();
    return status;
}
