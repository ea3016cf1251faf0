#pragma once

#include <memory>
#include <string>

#include "tools/maker_services/MakerServices.h"

class Player;

namespace velmora_test {

// The local maker services for one test: their database at the given path,
// the game's maker API and gateway pointed at them while they run, and the
// game's HTTP client given short time-outs. stop() (or the end of the test)
// stops them and puts the game's service settings back.
class LocalMakerServices {
public:
    struct Options {
        bool gameClock = true;    // the services' clock follows the game's
        bool gateway = true;      // the game's gateway link points at them too
        std::string gatewayKey;   // when set, also the game's gateway key
        std::string assignments;  // experiment assignments, when set
    };

    LocalMakerServices() = default;
    LocalMakerServices(const LocalMakerServices&) = delete;
    LocalMakerServices& operator=(const LocalMakerServices&) = delete;
    ~LocalMakerServices() { stop(); }

    // False when the assignments do not parse or the server cannot listen.
    bool start(const std::string& databasePath, const Options& options);
    bool start(const std::string& databasePath) { return start(databasePath, Options()); }
    void stop();
    // Makes the game's player a signed-in device account of the services: a
    // new account's qid, its session token and the registered flag; the
    // player id is the given one (assigned to the account) or else the qid;
    // the qid is the given one when it is free.
    bool signIn(Player* player, const std::string& playerId = "", int64_t qid = 0);

    maker::MakerServices* operator->() { return services_.get(); }
    maker::MakerServices& operator*() { return *services_; }

private:
    std::unique_ptr<maker::MakerServices> services_;
    bool running_ = false;
    std::string savedApiUrl_, savedAwsLink_, savedAwsKey_;
};

}  // namespace velmora_test
