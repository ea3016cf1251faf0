#pragma once

#include <functional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/platform/HttpClient.h"
#include "engine/standins/JavaSide.h"
#include "engine/testing/Testing.h"
#include "game/core/GameConfig.h"
#include "game/scenes/ScreenHooks.h"
#include "services/AuthManager.h"
#include "services/QAPICallback.h"
#include "services/StatsManager.h"
#include "support/LocalHttpServer.h"
#include "tests/game/model/PlayerFixture.h"

namespace velmora_test {

// The player's game with the maker API pointed at a scripted local server.
// Answers come from the engine's real HTTP worker: wait for them with pump().
class ServicesFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The screens' routes, as the app delegate installs them at launch.
        ScreenHooks::install();
        savedApiUrl_ = GameConfig::QAPI_URL;
        savedAwsLink_ = GameConfig::AWS_LINK;
        savedAwsKey_ = GameConfig::AWS_KEY;
        engine::HttpClient::getInstance()->setTimeoutForConnect(5);
        engine::HttpClient::getInstance()->setTimeoutForRead(5);
        GameConfig::QAPI_URL = server.url("/");
    }

    void TearDown() override {
        engine::HttpClient::destroyInstance();
        GameConfig::QAPI_URL = savedApiUrl_;
        GameConfig::AWS_LINK = savedAwsLink_;
        GameConfig::AWS_KEY = savedAwsKey_;
        PlayerFixture::TearDown();
    }

    // Runs frames (the virtual clock moves 1/60 s each) with short real
    // pauses until the condition holds or the real time runs out.
    bool pump(const std::function<bool()>& done, double seconds = 10.0) {
        return engine::testing::pumpUntil(done, seconds);
    }
    // Until every request sent has been answered.
    bool settle(double seconds = 10.0) {
        return pump([] { return engine::HttpClient::getInstance()->pendingCount() == 0; },
                    seconds);
    }

    void setOnline(bool online) {
        engine::JavaSide::registerValue("com/quorvex/swirlet/Utilities", "hasInternetConnection",
                                        "()Z", online);
    }

    // A callback that records which function ran, with what.
    struct Outcome {
        int successes = 0;
        int failures = 0;
        std::string body;
        std::string customData;
        int calls() const { return successes + failures; }
    };
    QAPICallback recorder(Outcome& out, const std::string& customData = "") {
        QAPICallback cb;
        cb.success = [&out](const std::string& body, const std::string& data) {
            ++out.successes;
            out.body = body;
            out.customData = data;
        };
        cb.failure = [&out](const std::string& body, const std::string& data) {
            ++out.failures;
            out.body = body;
            out.customData = data;
        };
        cb.customData = customData;
        return cb;
    }

    std::vector<LocalHttpServer::Request> requestsTo(const std::string& path) const {
        std::vector<LocalHttpServer::Request> out;
        for (const auto& r : server.requests()) {
            if (r.path == path) out.push_back(r);
        }
        return out;
    }

    static rapidjson::Document parse(const std::string& text) {
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        return doc;
    }

    LocalHttpServer server;

private:
    std::string savedApiUrl_, savedAwsLink_, savedAwsKey_;
};

}  // namespace velmora_test
