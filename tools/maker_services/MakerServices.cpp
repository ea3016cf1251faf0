// The packaged cpp-httplib library is built with TLS support; the build hands
// the header the same switch from its pkg-config file.
#include <httplib.h>

#include "tools/maker_services/MakerServices.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tools/maker_services/AccountService.h"
#include "tools/maker_services/AnalyticsIntake.h"
#include "tools/maker_services/BlobStorage.h"
#include "tools/maker_services/ExperimentAssignments.h"
#include "tools/maker_services/GatewaySocialUpdate.h"
#include "tools/maker_services/LeaderboardService.h"
#include "tools/maker_services/MetadataGrants.h"
#include "tools/maker_services/SocialIdentity.h"
#include "tools/maker_services/PlayerIdService.h"
#include "tools/maker_services/PurchaseService.h"
#include "tools/maker_services/PushMessaging.h"
#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

namespace {

std::string pathOf(const std::string& target) {
    size_t q = target.find('?');
    return q == std::string::npos ? target : target.substr(0, q);
}

constexpr size_t kMaxBodyBytes = 16u << 20;

bool addedByServer(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
           name == "LOCAL_PORT";
}

}  // namespace

struct MakerServices::Impl {
    explicit Impl(const std::string& databasePath)
        : db(databasePath),
          accounts(db, clock),
          analytics(db, clock),
          storage(db, clock),
          playerIds(db, clock),
          push(db, clock),
          purchases(db, clock),
          experiments(db),
          social(db, clock),
          leaderboards(db, clock),
          metadata(db, clock),
          socialUpdate(db, social) {
        experiments.addRoutes(routes);
        social.addRoutes(routes);
        leaderboards.addRoutes(routes);
        accounts.addRoutes(routes);
        analytics.addRoutes(routes);
        storage.addRoutes(routes);
        playerIds.addRoutes(routes);
        push.addRoutes(routes);
        purchases.addRoutes(routes);
        socialUpdate.addRoutes(routes);
    }

    ServiceClock clock;
    ServicesDatabase db;
    AccountService accounts;
    AnalyticsIntake analytics;
    BlobStorage storage;
    PlayerIdService playerIds;
    PushMessaging push;
    PurchaseService purchases;
    ExperimentAssignments experiments;
    SocialIdentity social;
    LeaderboardService leaderboards;
    MetadataGrants metadata;
    GatewaySocialUpdate socialUpdate;
    RouteTable routes;

    httplib::Server server;
    std::thread thread;
    int port = 0;
    bool stopped = false;

    mutable std::mutex mutex;
    mutable std::condition_variable answered;
    std::vector<RecordedRequest> log;
    std::function<void(const RecordedRequest&)> observer;

    void handle(const httplib::Request& req, httplib::Response& res) {
        ServiceRequest request;
        request.method = req.method;
        const std::string target = req.target.empty() ? req.path : req.target;
        request.path = pathOf(target);
        request.body = req.body;
        for (const auto& [k, v] : req.params) request.query.emplace(k, v);
        for (const auto& [k, v] : req.headers)
            if (!addedByServer(k)) request.headers.emplace_back(k, v);

        ServiceAnswer answer;
        if (!db.isOpen())
            answer = errorAnswer(503, "the state file is not open");
        else if (!routes.dispatch(request, answer))
            answer = errorAnswer(404, "no route for " + request.method + " " + request.path);

        RecordedRequest record{request.method, target, request.body, request.headers,
                               answer.status};
        std::function<void(const RecordedRequest&)> notify;
        {
            std::lock_guard<std::mutex> lock(mutex);
            log.push_back(record);
            notify = observer;
        }
        answered.notify_all();
        if (notify) notify(record);
        res.status = answer.status;
        res.set_content(answer.body, "application/json");
    }
};

MakerServices::MakerServices(const std::string& databasePath)
    : impl_(std::make_unique<Impl>(databasePath)) {}

MakerServices::~MakerServices() { stop(); }

int MakerServices::start() {
    Impl* impl = impl_.get();
    if (impl->stopped || !impl->db.isOpen()) return 0;
    if (impl->port > 0) return impl->port;
    // The game's bodies are small; a runaway one is refused, not buffered.
    impl->server.set_payload_max_length(kMaxBodyBytes);
    // One request per connection: an idle kept-alive connection would hold
    // stop() for the keep-alive time-out.
    impl->server.set_keep_alive_max_count(1);
    // One catch-all handler per method; our own table matches the exact path.
    auto all = [impl](const httplib::Request& req, httplib::Response& res) {
        impl->handle(req, res);
    };
    const char* any = "(.*)";
    impl->server.Get(any, all);
    impl->server.Post(any, all);
    impl->server.Put(any, all);
    impl->server.Delete(any, all);
    impl->server.Patch(any, all);
    int port = impl->server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return 0;
    impl->port = port;
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    for (int i = 0; i < 1000 && !impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return port;
}

void MakerServices::stop() {
    if (!impl_) return;
    impl_->stopped = true;
    if (!impl_->thread.joinable()) return;
    impl_->server.stop();
    impl_->thread.join();
}

int MakerServices::port() const { return impl_->port; }

std::string MakerServices::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

std::string MakerServices::gatewayUrl() const { return baseUrl() + "prod/"; }

std::vector<RecordedRequest> MakerServices::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->log;
}

bool MakerServices::waitForRequests(size_t n, double timeoutSeconds) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    return impl_->answered.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                    [&] { return impl_->log.size() >= n; });
}

void MakerServices::clearRequests() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->log.clear();
}

void MakerServices::setRequestObserver(std::function<void(const RecordedRequest&)> observer) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->observer = std::move(observer);
}

void MakerServices::setClock(std::function<int64_t()> nowSeconds) {
    impl_->clock.set(std::move(nowSeconds));
}

void MakerServices::setTokenLifetime(int64_t seconds) { impl_->accounts.setTokenLifetime(seconds); }

int64_t MakerServices::accountForToken(const std::string& token) const {
    return impl_->accounts.accountForToken(token);
}

std::vector<AnalyticsEvent> MakerServices::analyticsEvents() const {
    return impl_->analytics.events();
}

bool MakerServices::setAssignments(const std::string& json) {
    return impl_->experiments.setAssignments(json);
}

bool MakerServices::loadAssignmentsFile(const std::string& path) {
    return impl_->experiments.loadFile(path);
}

void MakerServices::setGatewayKey(const std::string& key) { impl_->social.setGatewayKey(key); }

void MakerServices::setGrantSalts(const std::string& itemSalt, const std::string& coinSalt) {
    impl_->metadata.setSalts(itemSalt, coinSalt);
}

bool MakerServices::grantItems(int64_t app, const std::string& playerId, int64_t ts,
                               const std::map<int, int>& counts) {
    return impl_->metadata.grantItems(std::to_string(app), playerId, ts, counts);
}

bool MakerServices::grantCoins(int64_t app, const std::string& playerId, int64_t ts, int coins) {
    return impl_->metadata.grantCoins(std::to_string(app), playerId, ts, coins);
}

bool MakerServices::setCoppaBlocked(int64_t app, const std::string& playerId, bool blocked) {
    return impl_->metadata.setCoppaBlocked(std::to_string(app), playerId, blocked);
}

std::vector<std::string> MakerServices::pushBatches() const { return impl_->push.batches(); }

std::string MakerServices::phoneNumberFor(const std::string& accKitId) const {
    return impl_->social.phoneFor(accKitId);
}

}  // namespace maker
