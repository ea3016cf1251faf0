// The standalone maker_services program under load it must refuse or bear:
// each test starts the real program on 127.0.0.1 and measures it from
// outside (its answers, its exit status, its peak memory).
#include <httplib.h>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineTest.h"

namespace {

using Clock = std::chrono::steady_clock;

// A sanitizer's shadow memory and quarantine make the program's peak memory
// say nothing about its own: the memory figures are checked in plain builds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryMeasured = false;
#else
constexpr bool kMemoryMeasured = true;
#endif

// One run of the program, its stdout read line by line.
class ServicesProcess {
public:
    ~ServicesProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    // Starts it and waits (bounded) for the line naming its address.
    bool start(const std::vector<std::string>& args) {
        return launch(std::string(VELMORA_BINARY_DIR) + "/tools/maker_services/maker_services", args) &&
               waitForAddress();
    }

    // Runs another program to its end (bounded): its exit status and output.
    static int runToEnd(const std::string& program, const std::vector<std::string>& args, std::string& output,
                        double seconds) {
        ServicesProcess p;
        if (!p.launch(program, args)) return -1;
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        std::string line;
        while (Clock::now() < end) {
            if (p.readLine(line, 0.2)) {
                output += line + "\n";
                continue;
            }
            int status = 0;
            if (waitpid(p.pid_, &status, WNOHANG) == p.pid_) {
                p.pid_ = -1;
                while (p.readLine(line, 0.0)) output += line + "\n";
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        return -1;
    }

    bool launch(const std::string& program, const std::vector<std::string>& args) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeFds[1], STDOUT_FILENO);
            close(pipeFds[0]);
            close(pipeFds[1]);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(pipeFds[1]);
        out_ = pipeFds[0];
        return pid_ > 0;
    }

    bool waitForAddress() {
        std::string line;
        const std::regex address("QAPI_URL http://127\\.0\\.0\\.1:([0-9]+)/");
        while (readLine(line, 20.0)) {
            std::smatch m;
            if (std::regex_match(line, m, address)) {
                port_ = std::stoi(m[1]);
                return true;
            }
        }
        return false;
    }

    int port() const { return port_; }
    pid_t pid() const { return pid_; }

    // SIGTERM, then its exit status (-1: it did not end within the bound).
    int terminate(double seconds = 20.0) {
        kill(pid_, SIGTERM);
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (Clock::now() < end) {
            // Each line read (or the pipe's end) is a sign of life; waitpid
            // then says whether it is gone.
            std::string ignored;
            readLine(ignored, 0.05);
            pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        return -1;
    }

    // A "Vm..." figure of /proc/<pid>/status in KiB.
    long memoryKiB(const char* field) const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        const std::string prefix = std::string(field) + ":";
        while (std::getline(status, line))
            if (line.compare(0, prefix.size(), prefix) == 0) return std::stol(line.substr(prefix.size()));
        return -1;
    }

private:
    bool readLine(std::string& line, double seconds) {
        line.clear();
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (true) {
            size_t nl = buffered_.find('\n');
            if (nl != std::string::npos) {
                line = buffered_.substr(0, nl);
                buffered_.erase(0, nl + 1);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left < 0) return false;
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
            char chunk[4096];
            ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffered_.append(chunk, static_cast<size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = 0;
    std::string buffered_;
};

// A plain TCP connection to the program, for what no HTTP client sends.
class RawConnection {
public:
    explicit RawConnection(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            close(fd_);
            fd_ = -1;
        }
        timeval t{10, 0};
        setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
    }
    ~RawConnection() {
        if (fd_ >= 0) close(fd_);
    }
    bool open() const { return fd_ >= 0; }
    bool sendAll(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    // Whether the other end closes the connection within `seconds`
    // (anything it sends first is read and dropped).
    bool closedWithin(double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd p{fd_, POLLIN, 0};
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return false;
            char chunk[1024];
            if (recv(fd_, chunk, sizeof chunk, 0) <= 0) return true;
        }
    }
    // The status line's code of the answer, waiting at most `seconds`; 0
    // when none came.
    int answerStatus(double seconds) {
        std::string got;
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (got.find("\r\n") == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd p{fd_, POLLIN, 0};
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return 0;
            char chunk[1024];
            ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return 0;
            got.append(chunk, static_cast<size_t>(n));
        }
        std::smatch m;
        std::regex_search(got, m, std::regex("^HTTP/1\\.[01] ([0-9]{3})"));
        return m.empty() ? 0 : std::stoi(m[1]);
    }

private:
    int fd_ = -1;
};

class ServicesProgramTest : public velmora_test::EngineTest {
protected:
    std::string db() const { return tempDir() + "/program.sqlite"; }
    bool startProgram(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--db", db(), "--gateway-key", "k"};
        args.insert(args.end(), extra.begin(), extra.end());
        return program_.start(args);
    }
    httplib::Client client(double seconds = 10) {
        httplib::Client c("127.0.0.1", program_.port());
        c.set_connection_timeout(static_cast<time_t>(seconds));
        c.set_read_timeout(static_cast<time_t>(seconds));
        c.set_write_timeout(static_cast<time_t>(seconds));
        return c;
    }
    // A device account over HTTP: its qid and the header of its session.
    std::pair<std::string, httplib::Headers> signIn() {
        auto c = client();
        auto r = c.Post("/auth/registerDevice", R"({"password":"Pw12345678"})", "application/json");
        EXPECT_TRUE(r && r->status == 200);
        rapidjson::Document account;
        account.Parse(r ? r->body.c_str() : "{}");
        const std::string userId = account.HasMember("userId") ? account["userId"].GetString() : "";
        auto t = c.Post("/auth/issueToken",
                        R"({"appId":"7213390","userId":")" + userId + R"(","password":"Pw12345678"})",
                        "application/json");
        EXPECT_TRUE(t && t->status == 200);
        rapidjson::Document session;
        session.Parse(t ? t->body.c_str() : "{}");
        const std::string token = session.HasMember("token") ? session["token"].GetString() : "";
        return {userId.substr(userId.find(':') + 1), {{"Authorization", "token " + token}}};
    }
    // The program still answers a request in time.
    bool answers() {
        auto r = client(5).Get("/storage/v1/app/7213390/blob/primary_progress/user/1");
        return r && r->status == 401;
    }

    ServicesProcess program_;
};

// An analytics batch of events with long members, about `bytes` long.
std::string largeBatch(const std::string& qid, size_t bytes) {
    const std::string filler(2000, 'k');
    std::string body = R"({"qid":")" + qid + R"(","clientId":"3","data":[)";
    while (body.size() < bytes) {
        body += R"({"counter":"c","kingdom":")" + filler + R"(","qid":")" + qid + R"(","qtrackEvent":"count"},)";
    }
    body.back() = ']';
    return body + "}";
}

TEST_F(ServicesProgramTest, EightLargeAnalyticsPostsAtOnceLeaveItsMemoryBounded) {
    ASSERT_TRUE(startProgram());
    auto [qid, auth] = signIn();
    const long before = program_.memoryKiB("VmHWM");
    ASSERT_GT(before, 0);
    const std::string body = largeBatch(qid, 15u << 20);
    std::atomic<int> taken{0};
    std::vector<std::thread> posts;
    for (int i = 0; i < 8; ++i)
        posts.emplace_back([&, auth = auth] {
            auto r = client(60).Post("/track/logmulti", auth, body, "application/json");
            if (r && r->status == 200) ++taken;
        });
    for (auto& t : posts) t.join();
    EXPECT_EQ(taken.load(), 8);  // all taken, in turns
    const long peak = program_.memoryKiB("VmHWM");
    // Eight posts held at once would be far above this (8 x 15 MiB of body
    // alone, and each parsed).
    if (kMemoryMeasured) {
        EXPECT_LT(peak - before, 200 * 1024) << "peak " << peak << " KiB, at start " << before << " KiB";
    }
    EXPECT_TRUE(answers());
    EXPECT_EQ(program_.terminate(), 0);
}

TEST_F(ServicesProgramTest, ChunkedBodyOf300MiBIsRefusedWithoutGrowingItsMemory) {
    ASSERT_TRUE(startProgram());
    auto [qid, auth] = signIn();
    const long before = program_.memoryKiB("VmHWM");
    RawConnection c(program_.port());
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.sendAll("POST /track/logmulti HTTP/1.1\r\nHost: 127.0.0.1\r\n" + auth.begin()->first + ": " +
                          auth.begin()->second + "\r\nTransfer-Encoding: chunked\r\n\r\n"));
    // Chunks go out until the program stops taking them; it answers once
    // the limit is passed, long before the 300 MiB.
    std::atomic<size_t> sent{0};
    std::thread sender([&] {
        const std::string chunk = "100000\r\n" + std::string(0x100000, 'x') + "\r\n";
        for (int i = 0; i < 300; ++i) {
            if (!c.sendAll(chunk)) return;
            sent += 0x100000;
        }
    });
    const int status = c.answerStatus(30);
    sender.join();
    EXPECT_TRUE(status == 413 || status == 0) << status;  // a reset may swallow the answer
    EXPECT_LT(sent.load(), size_t(64) << 20) << "the program read on past its limit";
    if (kMemoryMeasured) {
        EXPECT_LT(program_.memoryKiB("VmHWM") - before, 64 * 1024);
    }
    EXPECT_TRUE(answers());
    EXPECT_EQ(program_.terminate(), 0);
}

TEST_F(ServicesProgramTest, LargeDeclaredBodyIsRefusedBeforeItIsSent) {
    ASSERT_TRUE(startProgram());
    RawConnection c(program_.port());
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.sendAll("POST /track/logmulti HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 314572800\r\n\r\n"));
    EXPECT_EQ(c.answerStatus(10), 413);
    EXPECT_TRUE(answers());
}

TEST_F(ServicesProgramTest, TwoContentLengthsOrALengthWithChunksGet400) {
    ASSERT_TRUE(startProgram());
    for (const char* headers : {"Content-Length: 2\r\nContent-Length: 20\r\n",
                                "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n",
                                "Content-Length: 2, 20\r\n", "Content-Length: -2\r\n",
                                "Transfer-Encoding: gzip\r\n"}) {
        RawConnection c(program_.port());
        ASSERT_TRUE(c.open());
        ASSERT_TRUE(c.sendAll(std::string("POST /track/logcount HTTP/1.1\r\nHost: 127.0.0.1\r\n") + headers +
                              "\r\n{}"));
        EXPECT_EQ(c.answerStatus(10), 400) << headers;
    }
    EXPECT_TRUE(answers());
}

TEST_F(ServicesProgramTest, DeeplyNestedJsonGets400AndTheProgramStaysUp) {
    ASSERT_TRUE(startProgram());
    auto [qid, auth] = signIn();
    const size_t depth = 1u << 20;
    for (const auto& [open, close] : {std::pair<char, char>{'[', ']'}, std::pair<char, char>{'{', '}'}}) {
        std::string body = R"({"qid":")" + qid + R"(","data":)";
        for (size_t i = 0; i < depth; ++i) body += open == '[' ? "[" : "{\"a\":";
        body += "1";
        body += std::string(depth, close);
        body += "}";
        auto r = client(30).Post("/track/logmulti", auth, body, "application/json");
        ASSERT_TRUE(r) << "the program died on " << open;
        EXPECT_EQ(r->status, 400) << open;
        EXPECT_TRUE(answers());
    }
    EXPECT_EQ(program_.terminate(), 0);
}

TEST_F(ServicesProgramTest, IdleConnectionsDoNotHoldUpAnotherRequest) {
    ASSERT_TRUE(startProgram());
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<RawConnection>(program_.port()));
        ASSERT_TRUE(idle.back()->open());
    }
    // The answer must come within the client's own two-second bound.
    auto c = client(2);
    const auto start = Clock::now();
    auto r = c.Get("/storage/v1/app/7213390/blob/primary_progress/user/1");
    ASSERT_TRUE(r) << "no answer behind 200 idle connections";
    EXPECT_EQ(r->status, 401);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.0);
    EXPECT_EQ(program_.terminate(), 0);
}

TEST_F(ServicesProgramTest, SilentAndStalledClientsAreDisconnected) {
    ASSERT_TRUE(startProgram());
    RawConnection silent(program_.port()), stalled(program_.port());
    ASSERT_TRUE(silent.open() && stalled.open());
    // Half a request, then nothing: the read time-out (5 s) ends it.
    ASSERT_TRUE(stalled.sendAll("POST /track/logcount HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Len"));
    EXPECT_TRUE(silent.closedWithin(4)) << "a connection that sends nothing is kept";
    EXPECT_TRUE(stalled.closedWithin(10)) << "a stalled request is kept";
    EXPECT_TRUE(answers());
}

TEST_F(ServicesProgramTest, SigtermEndsItCleanlyAndARestartOnTheSamePortAndFileKeepsEveryConfirmedWrite) {
    ASSERT_TRUE(startProgram({"--port", "0"}));
    auto [qid, auth] = signIn();
    const std::string blob = "/storage/v1/app/7213390/blob/primary_progress/user/" + qid;
    auto created = client().Post(blob.c_str(), auth, R"({"payload":{"ttl":0,"value":"v1"}})", "application/json");
    ASSERT_TRUE(created && created->status == 201);
    auto saved = client().Put(blob.c_str(), auth, R"({"payload":{"ttl":0,"cas":"1","value":"v2"}})",
                              "application/json");
    ASSERT_TRUE(saved && saved->status == 200);
    auto mailed = client().Put(("/storage/v1/app/7213390/appendBlob/social_gifting/user/" + qid).c_str(), auth,
                               R"({"payload":{"ttl":0,"value":"9-1-1,"}})", "application/json");
    ASSERT_TRUE(mailed && mailed->status == 200);
    const int port = program_.port();
    ASSERT_EQ(program_.terminate(), 0);

    ServicesProcess again;
    ASSERT_TRUE(again.start({"--db", db(), "--port", std::to_string(port)}));
    EXPECT_EQ(again.port(), port);
    httplib::Client c("127.0.0.1", port);
    auto read = c.Get(blob.c_str(), auth);  // the session survives too
    ASSERT_TRUE(read);
    ASSERT_EQ(read->status, 200) << read->body;
    EXPECT_NE(read->body.find("\"blob\":\"v2\""), std::string::npos) << read->body;
    EXPECT_NE(read->body.find("\"cas\":\"2\""), std::string::npos) << read->body;
    auto mail = c.Get(("/storage/v1/app/7213390/appendBlob/social_gifting/user/" + qid +
                       "?delete-on-get=false&cas-only=false").c_str(),
                      auth);
    ASSERT_TRUE(mail);
    EXPECT_NE(mail->body.find("9-1-1,"), std::string::npos) << mail->body;
    EXPECT_EQ(again.terminate(), 0);
}

TEST_F(ServicesProgramTest, SettingsFileSetsPortKeysAndTableAndFlagsWinOverIt) {
    const std::string settings = tempDir() + "/settings.json";
    {
        std::ofstream out(settings);
        out << R"({"port": 1, "db": "/nonexistent/dir/x.sqlite", "AWS_KEY": "from-file",
                   "MAKER_ADMIN_KEY": "admin-from-file",
                   "assignments": {"swirlet_accountkit": {"variant": "phone",
                                   "variables": {"ACCOUNTKIT_CONNECT": true}}}})";
    }
    // The flags' port and file win; the file's keys and table hold.
    ASSERT_TRUE(program_.start({"--settings", settings, "--db", db(), "--port", "0"}));
    auto gateway = client().Post("/prod/login-session", {{"X-API-KEY", "from-file"}},
                                 R"({"snId":"45","uid":"ak-1"})", "application/json");
    ASSERT_TRUE(gateway);
    EXPECT_EQ(gateway->status, 200);
    auto admin = client().Post("/admin/v1/app/7213390/user/5/metadata", {{"X-Admin-Key", "admin-from-file"}},
                               R"({"coppaBlocked":true})", "application/json");
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->status, 200);
    auto [qid, auth] = signIn();
    auto xp = client().Post("/optimize/v3/assignments", auth,
                            R"({"appId":7213390,"qid":")" + qid + R"(","assignments":[{"experiment":"swirlet_accountkit"}]})",
                            "application/json");
    ASSERT_TRUE(xp);
    EXPECT_NE(xp->body.find("ACCOUNTKIT_CONNECT"), std::string::npos) << xp->body;
    EXPECT_EQ(program_.terminate(), 0);
}

// The whole game online against the program: `velmora --services remote`
// registers, takes a token, sends analytics, logs in by phone, saves its
// progress to the cloud and submits scores; the program's state file then
// holds all of it.
TEST_F(ServicesProgramTest, TheGameRunsOnlineEndToEndAgainstTheProgram) {
    // The game's own settings file gives both sides the same gateway key.
    ASSERT_TRUE(program_.start({"--db", db(), "--settings", std::string(VELMORA_ASSETS_DIR) + "/config/game_settings.json",
                                "--assignments",
                                std::string(VELMORA_SOURCE_DIR) + "/tools/maker_services/demo_assignments.json"}));
    const std::string base = "http://127.0.0.1:" + std::to_string(program_.port());
    std::string output;
    const int status = ServicesProcess::runToEnd(std::string(VELMORA_BINARY_DIR) + "/tools/velmora/velmora",
                                                 {"--assets", VELMORA_ASSETS_DIR, "--services", "remote", "--api",
                                                  base + "/", "--gateway", base + "/prod/"},
                                                 output, 60);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("phone login: connected"), std::string::npos) << output;
    EXPECT_NE(output.find("progress: saved to the cloud"), std::string::npos) << output;
    ASSERT_EQ(program_.terminate(), 0);

    // What the program kept, read from its state file.
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto count = [handle](const char* sql) {
        sqlite3_stmt* st = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    };
    EXPECT_EQ(count("SELECT COUNT(*) FROM blobs WHERE name = 'primary_progress' AND length(value) > 100"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM id_maps WHERE network = 45"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM account_links"), 1);  // the device joined the phone account
    EXPECT_EQ(count("SELECT COUNT(*) FROM leaderboards"), 2);
    EXPECT_GT(count("SELECT COUNT(*) FROM analytics_events"), 0);
    sqlite3_close(handle);
}

}  // namespace
