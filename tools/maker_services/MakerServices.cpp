// The packaged cpp-httplib library is built with TLS support; the build hands
// the header the same switch from its pkg-config file.
#include <httplib.h>

#include "tools/maker_services/MakerServices.h"

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tools/maker_services/AccountService.h"
#include "tools/maker_services/AnalyticsIntake.h"
#include "tools/maker_services/BlobStorage.h"
#include "tools/maker_services/BodyBudget.h"
#include "tools/maker_services/ExperimentAssignments.h"
#include "tools/maker_services/GatewaySocialUpdate.h"
#include "tools/maker_services/LeaderboardService.h"
#include "tools/maker_services/MetadataGrants.h"
#include "tools/maker_services/PlayerOwnership.h"
#include "tools/maker_services/SocialIdentity.h"
#include "tools/maker_services/PlayerIdService.h"
#include "tools/maker_services/PurchaseService.h"
#include "tools/maker_services/PushMessaging.h"
#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServiceExchange.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

namespace {

// Cuts the query off: "/a/b?x=1" becomes "/a/b". A target without "?" is returned whole.
std::string pathOf(const std::string& target) {
    size_t q = target.find('?');
    return q == std::string::npos ? target : target.substr(0, q);
}

// The length asked for; the system may cap it at its own maximum.
constexpr int kListenQueue = 1024;

// cpp-httplib puts these names among the request's headers itself. Leaving them out keeps them
// from being recorded as something the client sent.
bool addedByServer(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
           name == "LOCAL_PORT";
}

}  // namespace

// Everything behind MakerServices: the shared state, the services that work on it, and the HTTP
// server with its thread. A request passes screen(), then handle(), directly or by way of
// handleWithBody(), then the route table, and ends in answerWith(). A refused one goes through
// refuse() to answerWith() instead.
struct MakerServices::Impl {
    explicit Impl(const std::string& databasePath)
        : db(databasePath),
          owners(db),
          accounts(db, clock),
          analytics(db, clock, owners, limits),
          storage(db, clock, owners, limits),
          playerIds(db, clock, owners),
          push(db, clock, owners),
          purchases(db, clock),
          experiments(db, owners),
          social(db, clock, accounts, owners),
          leaderboards(db, clock),
          metadata(db, clock),
          socialUpdate(db, social) {
        // Routes are registered during construction, before start() can create a thread that
        // dispatches to them.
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
        metadata.addRoutes(routes);
    }

    // Members are built in the order they are declared, whatever the initialiser list says. The
    // clock, limits, database and owners are passed to the services, accounts to social, and
    // social to socialUpdate, so each must stay above its users.
    ServiceClock clock;
    ServiceLimits limits;
    // Reads its first capacity from `limits`, so it has to be declared after it. setLimits updates
    // the two together.
    BodyBudget bodies{limits.bodiesInFlightBytes};
    ServicesDatabase db;
    PlayerOwnership owners;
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
    // 0 until start() has bound a port. It keeps its value after stop(), so setLimits stays
    // without effect from the first successful start onwards.
    int port = 0;
    // Set by stop() and not cleared again, so a stopped object cannot be restarted.
    bool stopped = false;

    // Guards log, recording and observer. It is mutable so that the const readers can lock it.
    mutable std::mutex mutex;
    mutable std::condition_variable answered;
    std::vector<RecordedRequest> log;
    bool recording = true;
    std::function<void(const RecordedRequest&)> observer;

    // The raw target keeps the query and the escapes as they were sent; the library's path is the
    // fallback when there is none.
    static std::string targetOf(const httplib::Request& req) {
        return req.target.empty() ? req.path : req.target;
    }

    // The request as the routes see it (and the log records it).
    static ServiceRequest requestOf(const httplib::Request& req, std::string body) {
        ServiceRequest request;
        request.method = req.method;
        request.path = pathOf(targetOf(req));
        request.body = std::move(body);
        for (const auto& [k, v] : req.params) request.query.emplace(k, v);
        for (const auto& [k, v] : req.headers)
            if (!addedByServer(k)) request.headers.emplace_back(k, v);
        return request;
    }

    // An answer given without routing (the body not read, or not whole).
    void refuse(const httplib::Request& req, const ServiceAnswer& answer, httplib::Response& res) {
        // The exchange is recorded with an empty body, so refused requests also count for
        // waitForRequests().
        answerWith(requestOf(req, {}), targetOf(req), answer, res);
    }

    void handle(const httplib::Request& req, std::string body, httplib::Response& res) {
        ServiceRequest request = requestOf(req, std::move(body));
        const std::string target = targetOf(req);
        // The session is resolved once here, so the services only read request.caller, where 0
        // stands for no valid session.
        request.caller = accounts.accountForHeader(request.header("Authorization"));

        ServiceAnswer answer;
        // Tested ahead of dispatch, so no route runs against a database that failed to open.
        if (!db.isOpen())
            answer = errorAnswer(503, "the state file is not open");
        else if (!routes.dispatch(request, answer))
            answer = errorAnswer(404, "no route for " + request.method + " " + request.path);
        answerWith(std::move(request), target, answer, res);
    }

    // Records the exchange (the body cut to its first bytes: nothing is kept
    // whole once answered) and writes the answer.
    void answerWith(ServiceRequest request, const std::string& target, const ServiceAnswer& answer,
                    httplib::Response& res) {
        if (request.body.size() > kRecordedBodyBytes) {
            request.body.resize(kRecordedBodyBytes);
            // resize() alone would keep the large buffer allocated; this asks for it to be
            // released before the body moves into the record.
            request.body.shrink_to_fit();
        }
        RecordedRequest record{request.method, target, std::move(request.body),
                               std::move(request.headers), answer.status};
        // The observer is copied under the lock and called after it is released. It may therefore
        // call requests() or clearRequests() without a deadlock. It runs on the thread serving the
        // request, so calls can overlap.
        std::function<void(const RecordedRequest&)> notify;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // A copy goes into the log, because the observer still needs the record after the lock
            // is gone.
            if (recording) log.push_back(record);
            notify = observer;
        }
        answered.notify_all();
        if (notify) notify(record);
        // The response is filled in last, so while recording is on, a client that has its answer
        // finds its request already in the log.
        res.status = answer.status;
        res.set_content(answer.body, "application/json");
    }

    // Refused before routing and before the body is read: bodies whose
    // length is unclear (two lengths, a length with chunks, an unknown
    // coding) or over the limit.
    httplib::Server::HandlerResponse screen(const httplib::Request& req, httplib::Response& res) {
        // The headers are counted because get_header_value() returns just one value and would hide
        // a second length.
        const size_t lengths = req.get_header_value_count("Content-Length");
        const bool chunked = req.has_header("Transfer-Encoding");
        ServiceAnswer refusal;
        if (lengths > 1 || (lengths == 1 && chunked)) {
            refusal = errorAnswer(400, "one Content-Length, or chunks, not both");
        } else if (chunked && req.get_header_value("Transfer-Encoding") != "chunked") {
            refusal = errorAnswer(400, "only the chunked transfer coding is known");
        } else if (chunked && (req.method == "GET" || req.method == "HEAD")) {
            refusal = errorAnswer(400, "no body here");
        } else if (lengths == 1) {
            int64_t length = 0;
            // The sign is tested before the cast, so -1 is answered with 400 and does not turn
            // into a huge unsigned length answered with 413.
            if (!parseWholeNumber(req.get_header_value("Content-Length"), length) || length < 0)
                refusal = errorAnswer(400, "the Content-Length is not a number");
            else if (static_cast<uint64_t>(length) > limits.maxBodyBytes)
                refusal = bodyTooLarge();
        } else if (req.get_header_value("Content-Type").find("multipart/") == 0) {
            refusal = errorAnswer(415, "JSON bodies only");
        }
        // Relies on a fresh ServiceAnswer having status 200: if it still has it, none of the tests
        // above refused the request and normal routing goes on.
        if (refusal.status == 200) return httplib::Server::HandlerResponse::Unhandled;
        refuse(req, refusal, res);
        return httplib::Server::HandlerResponse::Handled;
    }

    // Used for a declared length in screen() and for a counted one in handleWithBody(), so both
    // refusals read the same.
    ServiceAnswer bodyTooLarge() const {
        return errorAnswer(413, "the body is larger than " + std::to_string(limits.maxBodyBytes) +
                                    " bytes");
    }

    // A body read piece by piece, counted as it comes: chunked ones too stop
    // at the limit.
    void handleWithBody(const httplib::Request& req, httplib::Response& res,
                        const httplib::ContentReader& reader) {
        const size_t limit = limits.maxBodyBytes;
        // Room for the whole body before any of it is read (chunks: the limit).
        int64_t declared = 0;
        // A declared length has already passed screen(), so it lies between 0 and the limit. A
        // missing header does not parse and counts as the limit: with a limit of 1000, a body
        // declared as 200 takes 200 and a chunked one takes 1000.
        const size_t room = parseWholeNumber(req.get_header_value("Content-Length"), declared)
                                ? static_cast<size_t>(declared)
                                : limit;
        // A failed take() has reserved nothing, so this return comes before giveBack exists;
        // giving back here would corrupt the count.
        if (!bodies.take(room, std::chrono::seconds(limits.readTimeoutSeconds))) {
            refuse(req, errorAnswer(503, "busy, try again"), res);
            return;
        }
        // Returns the room on each way out, exceptions included. It gives back the amount taken,
        // not the size that arrived, and holds it until handle() is done with the body.
        struct GiveBack {
            BodyBudget& budget;
            size_t bytes;
            ~GiveBack() { budget.give(bytes); }
        } giveBack{bodies, room};
        std::string body;
        // A chunked body has declared 0 and grows as it arrives, so a small one does not allocate
        // the full limit.
        if (declared > 0) body.reserve(room);
        bool tooLarge = false;
        bool read = reader([&](const char* data, size_t length) {
            // Counted before appending, so the body cannot pass the limit: with a limit of 10 and
            // 8 bytes held, a piece of 3 stops the read.
            if (body.size() + length > limit) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        // Returning false from the receiver also makes the reader fail, so tooLarge is what tells
        // an oversized body from a broken connection.
        if (tooLarge || !read) {
            refuse(req, tooLarge ? bodyTooLarge() : errorAnswer(400, "the body did not arrive whole"), res);
            return;
        }
        handle(req, std::move(body), res);
    }
};

MakerServices::MakerServices(const std::string& databasePath)
    : impl_(std::make_unique<Impl>(databasePath)) {}

// The thread must be joined before the members go: the workers use them, and destroying a joinable
// std::thread terminates the program.
MakerServices::~MakerServices() { stop(); }

// Returns the bound port, or 0 when the object was stopped, the database is not open, or the port
// is out of range or cannot be bound. Calling it again while running returns the same port and
// binds nothing.
int MakerServices::start(int wantedPort) {
    Impl* impl = impl_.get();
    if (impl->stopped || !impl->db.isOpen()) return 0;
    if (impl->port > 0) return impl->port;
    if (wantedPort < 0 || wantedPort > 65535) return 0;
    const ServiceLimits& limits = impl->limits;
    impl->server.set_payload_max_length(limits.maxBodyBytes);
    // One request per connection: an idle kept-alive connection would hold
    // stop() for the keep-alive time-out.
    impl->server.set_keep_alive_max_count(1);
    // A silent or slow client holds its thread only so long, and there are
    // threads enough that idle connections do not hold up others.
    impl->server.set_read_timeout(limits.readTimeoutSeconds, 0);
    impl->server.set_keep_alive_timeout(limits.idleTimeoutSeconds);
    impl->server.set_write_timeout(limits.writeTimeoutSeconds, 0);
    // Copied to a local so that the queue factory captures a plain number instead of a reference
    // into the limits.
    const int threads = limits.threads;
    impl->server.new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<size_t>(threads));
    };
    // Runs before the library reads the body, which is what lets screen() refuse a request by its
    // headers alone.
    impl->server.set_pre_routing_handler(
        [impl](const httplib::Request& req, httplib::Response& res) { return impl->screen(req, res); });
    // One catch-all handler per method; our own table matches the exact path.
    auto noBody = [impl](const httplib::Request& req, httplib::Response& res) {
        impl->handle(req, req.body, res);
    };
    // The reader parameter makes the library hand over the body unread. A handler without it would
    // find the body already in req.body, and the budget would be taken too late.
    auto withBody = [impl](const httplib::Request& req, httplib::Response& res,
                           const httplib::ContentReader& reader) {
        impl->handleWithBody(req, res, reader);
    };
    const char* any = "(.*)";
    impl->server.Get(any, noBody);
    impl->server.Post(any, withBody);
    impl->server.Put(any, withBody);
    impl->server.Delete(any, withBody);
    impl->server.Patch(any, withBody);
    // The library listens with a tiny queue; connections that come faster
    // than it accepts would wait for SYN retries, so the queue is made long.
    auto listening = std::make_shared<std::atomic<int>>(-1);
    // This callback replaces the library's default socket options, so SO_REUSEADDR is set here; it
    // lets a restarted server bind a port with old connections still closing. It is also where the
    // descriptor becomes known, and the shared atomic outlives start() along with the lambda.
    impl->server.set_socket_options([listening](int fd) {
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listening = fd;
    });
    // Port 0 lets the system choose and returns its choice. A fixed port reports only success or
    // failure, so it is mapped to itself or -1. Both ways bind the loopback address.
    int port = wantedPort == 0 ? impl->server.bind_to_any_port("127.0.0.1")
                               : (impl->server.bind_to_port("127.0.0.1", wantedPort) ? wantedPort : -1);
    if (port <= 0) return 0;
    // The socket is already listening after the bind call; a second listen() just replaces the
    // queue length. It comes before the accept loop starts.
    if (*listening >= 0) ::listen(*listening, kListenQueue);
    impl->port = port;
    // listen_after_bind() blocks until the server stops, hence the thread. Binding earlier, on the
    // caller's thread, is what lets start() report the port or a failure.
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // Waits at most 1000 times 2 ms, about two seconds, for the accept loop. Without it, a stop()
    // straight after start() could reach a server that is not running yet.
    for (int i = 0; i < 1000 && !impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return port;
}

// Can be called repeatedly: with no thread to join it returns early. Before any start() it still
// sets `stopped`, which rules out a later start. The join comes before the checkpoint, so no
// request is still writing then.
void MakerServices::stop() {
    if (!impl_) return;
    impl_->stopped = true;
    if (!impl_->thread.joinable()) return;
    impl_->server.stop();
    impl_->thread.join();
    // Everything written moves from the write-ahead log into the file.
    impl_->db.checkpoint();
}

int MakerServices::port() const { return impl_->port; }

// The closing slash matters: gatewayUrl() appends "prod/" straight to it. Until start() has
// succeeded, the port in the result is 0.
std::string MakerServices::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

std::string MakerServices::gatewayUrl() const { return baseUrl() + "prod/"; }

// Returns a copy made under the lock, so the caller can walk it while new requests are logged.
std::vector<RecordedRequest> MakerServices::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->log;
}

// `n` is the total in the log, not the number still to come: with 3 logged already, waiting for 3
// returns at once. clearRequests() starts the count again, and with recording off nothing is
// added, so the wait can run out.
bool MakerServices::waitForRequests(size_t n, double timeoutSeconds) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    return impl_->answered.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                    [&] { return impl_->log.size() >= n; });
}

// Switching off also drops what was logged. The observer is still called, since answerWith() does
// not tie it to this flag.
void MakerServices::setRecording(bool on) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->recording = on;
    if (!on) impl_->log.clear();
}

void MakerServices::setLimits(const ServiceLimits& limits) {
    // Requests read the limits without a lock, and start() has handed several of them to the
    // server, so changes are ignored once a port is bound.
    if (impl_->port != 0) return;
    impl_->limits = limits;
    impl_->bodies.setCapacity(limits.bodiesInFlightBytes);
}

void MakerServices::setAdminKey(const std::string& key) { impl_->metadata.setAdminKey(key); }

MakerServices::SignedIn MakerServices::signInNewAccount(int64_t qid) {
    SignedIn out;
    {
        Transaction tx(impl_->db);
        Statement insert(impl_->db.handle(), "INSERT INTO accounts(qid, created_at) VALUES(?, ?)");
        // A positive qid is used as given. Otherwise NULL is bound and the database picks the
        // number, which lastInsertId() then reports.
        if (qid > 0)
            insert.bind(1, qid);
        else
            insert.bindNull(1);
        insert.bind(2, impl_->clock.now());
        if (!insert.run()) return out;
        out.qid = impl_->db.lastInsertId();
        // The user id contains the account number, known only after the insert, so it takes a
        // second statement. Account 42 gets the network number followed by ":42".
        Statement name(impl_->db.handle(), "UPDATE accounts SET user_id = ? WHERE qid = ?");
        name.bind(1, std::to_string(AccountService::kDeviceNetwork) + ":" + std::to_string(out.qid))
            .bind(2, out.qid);
        // out.qid is already set here, so a fresh SignedIn is returned to avoid reporting an
        // account that was not completed.
        if (!name.run()) return SignedIn();
    }
    // Called after the block above has closed its transaction.
    out.token = impl_->accounts.newTokenFor(out.qid);
    return out;
}

// The lookup keeps a token from being issued for an account that does not exist; an empty string
// is returned instead.
std::string MakerServices::newTokenFor(int64_t qid) {
    {
        Transaction tx(impl_->db, Transaction::Read);
        Statement find(impl_->db.handle(), "SELECT 1 FROM accounts WHERE qid = ?");
        find.bind(1, qid);
        if (!find.step()) return {};
    }
    return impl_->accounts.newTokenFor(qid);
}

bool MakerServices::assignPlayerId(int64_t app, int64_t qid, const std::string& playerId) {
    Transaction tx(impl_->db);
    Statement keep(impl_->db.handle(), "INSERT OR REPLACE INTO player_ids(app_id, network_id, "
                                       "player_id, assigned_at) VALUES(?, ?, ?, ?)");
    // Both ids are bound as decimal text, the form an app id also has when it is captured from a
    // request path.
    keep.bind(1, std::to_string(app)).bind(2, std::to_string(qid)).bind(3, playerId);
    keep.bind(4, impl_->clock.now());
    return keep.run();
}

std::string MakerServices::issueLoginSession(int network, const std::string& uid) {
    return impl_->accounts.issueLoginSession(network, uid);
}

void MakerServices::clearRequests() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->log.clear();
}

// An empty function removes the observer. A request already being answered may still call the old
// one, because it works on its own copy.
void MakerServices::setRequestObserver(std::function<void(const RecordedRequest&)> observer) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->observer = std::move(observer);
}

// The blob and leaderboard services hold a reference to this clock, so the new time shows in the
// next row they write.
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

// Can be called while the server runs: the text is swapped under the service's mutex, and a
// request that has already parsed the old table finishes with it.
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

// The app number is turned into text because the services key their apps by string; the coin and
// blocking calls below do the same.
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
