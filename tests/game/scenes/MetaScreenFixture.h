/*
 * Readies tests of the screens reached from the map: it swaps CoreLibrary's patterns and level
 * limit for the test's own and puts them back afterwards. SetUp saves both globals before a test
 * can change them, so a derived fixture runs it before it calls useThreePatterns() or
 * placePlayer().
 */
#pragma once

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/standins/JavaSide.h"
#include "engine/testing/Testing.h"
#include "game/core/CoreLibrary.h"
#include "game/model/MasterSwirlet.h"
#include "game/utils/UIToolkitFixture.h"
#include "services/StatsManager.h"

namespace velmora_test {

// The toolkit fixture plus a book of master patterns and a player placed on a
// level.
class MetaScreenTest : public UIToolkitTest {
protected:
    void SetUp() override {
        StatsManager::destroyInstance();
        UIToolkitTest::SetUp();
        savedPatterns_ = CoreLibrary::masterSwirlets;
        savedMaxLevels_ = CoreLibrary::maxLevels;
        CoreLibrary::maxLevels = 100;
        CoreLibrary::openBookAndIncentivize = false;
    }
    // Restores the globals while the toolkit fixture is still up. StatsManager is dropped here and
    // at the start of SetUp, so no instance carries over from one test to the next.
    void TearDown() override {
        CoreLibrary::masterSwirlets = savedPatterns_;
        CoreLibrary::maxLevels = savedMaxLevels_;
        CoreLibrary::openBookAndIncentivize = false;
        UIToolkitTest::TearDown();
        StatsManager::destroyInstance();
    }

    static MasterSwirlet pattern(int start, std::vector<int> milestones) {
        MasterSwirlet p;
        p.swirlet_count = static_cast<int>(milestones.size());
        p.start_lvl = start;
        // The last milestone is the end level, so {6, 7, 8, 9} gives end 9 and count 4; an empty
        // list ends on its start level. The vector is read here and for its size before it is
        // moved from.
        p.end_lvl = milestones.empty() ? start : milestones.back();
        p.milestones = std::move(milestones);
        p.title = "Pattern from " + std::to_string(start);
        p.desc = "Description of " + std::to_string(start);
        return p;
    }

    // Three pages: levels 3-5, 6-9, 15-17.
    static void useThreePatterns() {
        CoreLibrary::masterSwirlets = {pattern(3, {3, 4, 5}), pattern(6, {6, 7, 8, 9}), pattern(15, {15, 16, 17})};
    }

    // The player on `level` with every level up to `won` won.
    static void placePlayer(int level, int won) {
        Player* player = GameManager::getInstance()->getPlayer();
        player->setCurrentLevelForce(level);
        // Skips levels already won, so a repeated call adds no second success. Successes above
        // `won` stay as they are.
        for (int l = 1; l <= won; ++l)
            if (player->getLevelSuccessCount(l) == 0) player->addLevelSuccess(l);
    }

    static Player* player() { return GameManager::getInstance()->getPlayer(); }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    std::vector<MasterSwirlet> savedPatterns_;
    int savedMaxLevels_ = 0;
};

}  // namespace velmora_test
