#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Scene.h"
#include "engine/standins/JavaSide.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/StartupServices.h"
#include "game/model/PlayerFixture.h"
#include "game/scenes/SceneCoppa.h"
#include "game/scenes/ScreenHooks.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneStart.h"
#include "game/utils/Utilities.h"
#include "services/QXPManager.h"

namespace velmora_test {

// Start-up's neighbours, recorded: every call they receive in order (counts
// as "count:<counter>|<kingdom>|<phylum>"), the default answers otherwise.
class RecordingServices : public StartupServices {
public:
    std::vector<std::string> calls;
    bool choiceLockFree = true;

    void note(const std::string& call) override { calls.push_back(call); }
    bool passes(const std::string& call) override {
        calls.push_back(call);
        return false;
    }
    void statsCount(const std::string& counter, const std::string& kingdom, const std::string& phylum,
                    const std::string& klass, const std::string& family, const std::string& genus, int,
                    const std::string& attribute, const std::string&, int) override {
        calls.push_back("count:" + counter + "|" + kingdom + "|" + phylum + "|" + klass + "|" + family + "|" +
                        genus + "|" + attribute);
    }
    bool progressTryLockChoice() override {
        StartupServices::progressTryLockChoice();
        if (!choiceLockFree) return false;
        choiceLockFree = false;
        return true;
    }
    size_t countOf(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
    bool has(const std::string& call) const { return countOf(call) > 0; }
    size_t countsStartingWith(const std::string& prefix) const {
        return std::count_if(calls.begin(), calls.end(),
                             [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; });
    }
    // Position of the first call, or -1.
    int indexOf(const std::string& call) const {
        auto it = std::find(calls.begin(), calls.end(), call);
        return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
    }
    // The calls among `wanted`, in the order they came.
    std::vector<std::string> only(const std::vector<std::string>& wanted) const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (std::find(wanted.begin(), wanted.end(), c) != wanted.end()) out.push_back(c);
        return out;
    }
};

// A game with its player on a fixed wall clock, the Java side's desktop
// answers, the recording neighbours, and the level list read.
class StartupTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The screens' routes, as the app delegate installs them at launch.
        ScreenHooks::install();
        StartupServices::set(&services);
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
        engine::Director::reset();
        StartupServices::set(nullptr);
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

    RecordingServices services;
};

}  // namespace velmora_test
