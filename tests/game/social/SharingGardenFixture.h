#pragma once

#include <string>
#include <thread>
#include <vector>

#include "../scenes/SceneMapFixture.h"
#include "engine/standins/JavaSide.h"
#include "game/core/GlobalRefrences.h"
#include "game/economy/LootTableManager.h"
#include "game/social/LayerSharingGarden.h"
#include "game/core/NeighborManager.h"
#include "game/social/SharingGardenNatives.h"
#include "engine/ui/Button.h"

namespace velmora_test {

// The map running, the garden's natives registered, an empty neighbour
// store and chest tables that grant 1, 2 or 3 units of item 1 by tier.
class SharingGardenTest : public SceneMapTest {
protected:
    static constexpr const char* kActivity = "com/quorvex/swirlet/AppActivity";
    static constexpr const char* kMessenger = "com/quorvex/swirlet/XMessenger";

    void SetUp() override {
        SceneMapTest::SetUp();
        NeighborManager::InitList()->resetNeighborData();
        SharingGardenNatives::registerNatives();
        for (const char* m : {"startWifiDirect", "stopWifiDirect", "resetWifiDirect", "sendWifiDirectGift"}) {
            const std::string sig = std::string(m) == "startWifiDirect" ? LayerSharingGarden::kStartSig
                                    : std::string(m) == "sendWifiDirectGift" ? "(Ljava/lang/String;)V"
                                                                             : "()V";
            engine::JavaSide::registerValue(kActivity, m, sig, engine::JavaValue());
        }
        LootTableManager::destroyInstance();
        LootTableManager::getInstance()->parseLootTableData(R"({
          "Treasure_Chest_Bronze": {"items": [{"item": [{"type": "item", "id": 1, "qty": 1}]}]},
          "Treasure_Chest_Silver": {"items": [{"item": [{"type": "item", "id": 1, "qty": 2}]}]},
          "Treasure_Chest_Gold": {"items": [{"item": [{"type": "item", "id": 1, "qty": 3}]}]}
        })");
        engine::JavaSide::clearCalls();
    }

    void TearDown() override {
        LootTableManager::destroyInstance();
        NeighborManager::InitList()->resetNeighborData();
        GlobalRefrences::layerSharingGarden = nullptr;
        SceneMapTest::TearDown();
    }

    // The map's garden in the given mode, after its slide-in.
    LayerSharingGarden* openGarden(int mode) {
        SceneMap* map = showMap(3, 3);
        advance(0.2);
        map->openWifiDirect(mode);
        advance(0.5);
        return LayerSharingGarden::openGarden();
    }

    // A garden of the gift mode and flow put straight on the map, as a host
    // other than the map's own opener would.
    LayerSharingGarden* gardenOnMap(int giftMode, int flow) {
        showMap(3, 3);
        LayerSharingGarden::Info info;
        info.giftMode = giftMode;
        info.flow = flow;
        LayerSharingGarden* garden = LayerSharingGarden::create(info);
        garden->init();
        running()->addChild(garden);
        return garden;
    }

    // Calls a native the way the Java side does: from a thread of its own.
    static void fromJava(const std::string& method, engine::JavaArgs args = {}) {
        std::thread java([method, args] { engine::NativeRegistry::call(kMessenger, method, args); });
        java.join();
    }

    static std::string peer(const std::string& number, bool available, const std::string& name = "") {
        return "{\"gameName\":\"G" + number + "\",\"number\":\"" + number + "\",\"giftType\":3,\"isAvailable\":" +
               (available ? "true" : "false") + ",\"name\":\"" + (name.empty() ? "wd-" + number : name) + "\"}";
    }
    static std::string peerList(const std::vector<std::string>& peers) {
        std::string out = "{";
        for (size_t i = 0; i < peers.size(); ++i) out += (i ? ",\"p" : "\"p") + std::to_string(i) + "\":" + peers[i];
        return out + "}";
    }

    static size_t javaCalls(const char* method) { return engine::JavaSide::callCount(kActivity, method); }

    // Taps a slot's button the way a finger would.
    static void tapSlot(LayerSharingGarden* garden, int slot) {
        engine::ui::Button* button = garden->getSlotButton(slot);
        ASSERT_NE(button, nullptr);
        engine::testing::tapNode(button);
    }
};

}  // namespace velmora_test
