#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/HttpClient.h"
#include "engine/standins/AttributionSdk.h"
#include "engine/testing/Testing.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Scene.h"
#include "engine/standins/JavaSide.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/model/PlayerFixture.h"
#include "game/scenes/SceneCoppa.h"
#include "game/scenes/ScreenHooks.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneStart.h"
#include "game/utils/Utilities.h"
#include "services/AuthManager.h"
#include "services/QXPManager.h"
#include "services/StatsManager.h"
#include "support/LocalMakerServices.h"
#include "support/StatsQueue.h"

namespace velmora_test {

// A game with its player on a fixed wall clock, the Java side's desktop
// answers, the local maker services standing in for the maker's, and the
// level list read.
class StartupTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The screens' routes, as the app delegate installs them at launch.
        ScreenHooks::install();
        ASSERT_TRUE(makerServices.start(tempDir() + "/maker.sqlite"));
        engine::AttributionSdk::reset();
        CoreLibrary::maxLevels = 0;
        CoreLibrary::LevelProgressionType = 0;
        CoreLibrary::isBackButtonDisabled = false;
        CoreLibrary::newBlobDetected = false;
        CoreLibrary::sunsetMessageShown = false;
        CoreLibrary::slideOverlayStack.clear();
        Constants::_currentScene = nullptr;
        Constants::_previousScene = nullptr;
    }
    void TearDown() override {
        // Nothing may answer into the next test; a test that stopped the
        // loop (the app in the background) has it run again to take them.
        engine::Director::getInstance()->startAnimation();
        engine::testing::pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 10.0);
        engine::Director::reset();
        makerServices.stop();
        Constants::_currentScene = nullptr;
        Constants::_previousScene = nullptr;
        CoreLibrary::isBackButtonDisabled = false;
        PlayerFixture::TearDown();
    }

    void setExperiment(const std::string& name, const std::string& json) {
        QXPManager::getInstance()->setExperimentValueJson(name, "{\"val\":" + json + "}");
    }
    void setPackageVersion(int version) {
        engine::JavaSide::registerValue("com/quorvex/swirlet/Utilities", "getPackageVersion", "()I",
                                        engine::JavaValue(int32_t(version)));
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    // The running scene, or the one a fade brings in.
    static engine::Scene* shown() {
        engine::Scene* scene = running();
        if (auto* fade = dynamic_cast<engine::TransitionScene*>(scene)) return fade->getInScene();
        return scene;
    }
    static std::string shownName() {
        engine::Scene* scene = shown();
        if (scene == nullptr) return "none";
        if (dynamic_cast<SceneStart*>(scene) != nullptr) return "SceneStart";
        if (dynamic_cast<SceneMap*>(scene) != nullptr) return "SceneMap";
        if (dynamic_cast<SceneGame*>(scene) != nullptr) return "SceneGame";
        if (dynamic_cast<SceneCoppa*>(scene) != nullptr) return "SceneCoppa";
        return scene->getName();
    }

    // The account's session is in place and nothing is waiting on the services.
    static bool sessionReady() {
        return engine::testing::pumpUntil(
            [] {
                AuthManager* auth = AuthManager::getInstance();
                return auth->isSessionInited() && !auth->isSessionStepRunning() &&
                       engine::HttpClient::getInstance()->pendingCount() == 0;
            },
            10.0);
    }
    // The paths the services were asked for, in order, among those starting with the prefix.
    std::vector<std::string> requestsTo(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& r : makerServices->requests())
            if (r.path.rfind(prefix, 0) == 0) out.push_back(r.method + " " + r.path);
        return out;
    }
    // The queued analytics lines that begin with the fragment, in order.
    static std::vector<std::string> queuedStartingWith(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& line : queuedStats())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    // Position of the first queued line beginning with the fragment, or -1.
    static int queuedIndexOf(const std::string& prefix) {
        const std::vector<std::string> lines = queuedStats();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }

    // Java calls of the method, whatever its class.
    static size_t javaCallsTo(const std::string& method) {
        size_t n = 0;
        for (const auto& call : engine::JavaSide::calls())
            if (call.method == method) ++n;
        return n;
    }
    // Analytics counts saved to the store, as "counter|kingdom|phylum".
    static std::vector<std::string> storedCounts() {
        std::vector<StatsManager::StatsRecord> rows;
        StatsManager::getInstance()->readStatsFromDB(rows, 100000, 0, 100, 0, 2147483647);
        std::vector<std::string> out;
        for (const auto& row : rows) {
            if (row.name != "count") continue;
            auto text = [&](const char* key) {
                auto it = row.data.FindMember(key);
                return it != row.data.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString())
                                                                          : std::string();
            };
            out.push_back(text("counter") + "|" + text("kingdom") + "|" + text("phylum"));
        }
        return out;
    }
    static size_t storedCountsOf(const std::string& line) {
        const auto rows = storedCounts();
        return static_cast<size_t>(std::count(rows.begin(), rows.end(), line));
    }

    LocalMakerServices makerServices;
};

}  // namespace velmora_test
