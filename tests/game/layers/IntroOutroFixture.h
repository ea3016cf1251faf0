#pragma once

#include <string>

#include "engine/scene/SpriteFrameCache.h"
#include "engine/standins/JavaSide.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/model/Player.h"
#include "game/utils/UIToolkitFixture.h"
#include "services/QXPManager.h"

namespace velmora_test {

// The toolkit fixture with every sheet frame known (placeholders), the
// leaderboard switch as a test sets it and a level chosen.
class IntroOutroTest : public UIToolkitTest {
protected:
    void SetUp() override {
        UIToolkitTest::SetUp();
        engine::SpriteFrameCache::getInstance()->setPermissive(true);
        // The frames content is laid out on, at sizes like the real sheets'.
        addFrame("frame_outro.png", 1000, 1500);
        addFrame("frame_local_leaderboard.png", 900, 420);
        addFrame("frame_intro.png", 800, 600);
        player = GameManager::getInstance()->getPlayer();
        setLeaderboard(true);
        CoreLibrary::currentLevel = 5;
        CoreLibrary::isLeaderboardAlive = false;
    }
    void TearDown() override {
        CoreLibrary::isLeaderboardAlive = false;
        UIToolkitTest::TearDown();
    }

    static void setSwitch(const std::string& name, bool on) {
        QXPManager::getInstance()->setExperimentValueJson(name, on ? "{\"val\":true}" : "{\"val\":false}");
    }
    static void setLeaderboard(bool on) { setSwitch("LEADERBOARD_FETCH", on); }
    void setOnline(bool online) {
        engine::JavaSide::registerValue("com/quorvex/swirlet/Utilities", "hasInternetConnection", "()Z", online);
    }
    static size_t effects(EffectsList id) { return played(SoundManager::effectFile(id)); }

    // A picture header the engine's decoder reads (PNG, w x h).
    static std::string pngBytes(int w, int h) {
        std::string s("\x89PNG\r\n\x1a\n", 8);
        s += std::string("\0\0\0\x0d", 4) + "IHDR";
        auto be = [&s](int v) {
            for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
        };
        be(w);
        be(h);
        s += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
        return s;
    }

    Player* player = nullptr;
};

}  // namespace velmora_test
