#pragma once

#include <string>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManager.h"
#include "game/model/Player.h"
#include "services/Leaderboard.h"
#include "services/QXPManager.h"
#include "services/StatsManager.h"
#include "support/EngineTest.h"

namespace velmora_test {

// A game with its player on a fixed wall clock, a settings store in the test's
// own folder and a small item table (item 1 holds up to 99, item 2 up to 5).
class PlayerFixture : public EngineTest {
protected:
    static constexpr int kNow = 1767225600;  // 2026-01-01 00:00:00 UTC

    void SetUp() override {
        EngineTest::SetUp();
        engine::Clock::setWallSeconds(kNow);
        engine::FileUtils::getInstance()->setWritablePath(tempDir());
        engine::SettingsStore::destroyInstance();
        engine::SettingsStore::setStorePath(tempDir() + "/settings.sqlite");
        CoreLibrary::maxLevels = 30;
        CoreLibrary::currentLevel = 1;
        CoreLibrary::assistanceFactor = 0;
        CoreLibrary::firstPaintLastLevel = false;
        ItemManager::getInstance()->parseItems(
            R"({"items":[{"id":1,"name":"one","maxCap":99},{"id":2,"name":"two","maxCap":5}]})");
    }

    void TearDown() override {
        shutdown();
        // Its store lives in this test's folder: the next test opens its own.
        Leaderboard::destroyInstance();
        engine::SettingsStore::setStorePath("");
        CoreLibrary::maxLevels = 0;
        EngineTest::TearDown();
    }

    Player* player() { return GameManager::getInstance()->getPlayer(); }

    // Ends the game as a process end would; the settings file stays.
    void shutdown() {
        GameManager::destroyInstance();
        QXPManager::destroyInstance();
        StatsManager::destroyInstance();
        engine::SettingsStore::destroyInstance();
    }

    // A new run of the game over the same settings file.
    Player* restart() {
        shutdown();
        return player();
    }

    engine::SettingsStore& settings() { return *engine::SettingsStore::getInstance(); }

    int now() const { return static_cast<int>(engine::Clock::wallSeconds()); }
    void setNow(int seconds) { engine::Clock::setWallSeconds(seconds); }
    void stampLifeClock(int secondsAgo) {
        settings().setStringForKey(Player::kLifeLastRegenKey, std::to_string(now() - secondsAgo));
    }
    int lifeClockStamp() {
        return std::stoi(settings().getStringForKey(Player::kLifeLastRegenKey, "0"));
    }
};

}  // namespace velmora_test
