/*
 * Logs what store pop-ups ask of their host as text instead of acting on it, and slides those
 * pop-ups in over the logging scenes. A test first calls inGame() or onMap(), which makes such a
 * scene the director's running scene, then open() or show(), which attaches the pop-up to
 * whichever scene is running. Requests land in the scene's calls vector in order, so a test
 * compares strings. The fixture swaps the static API URL for the length of a test and holds a
 * reference on shown pop-ups until TearDown.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/core/GameConfig.h"
#include "game/core/GameState.h"
#include "game/layers/GameStoreHost.h"
#include "game/layers/MapStoreHost.h"
#include "game/layers/PendingReturnScene.h"
#include "game/utils/UIToolkitFixture.h"
#include "game/utils/UIUtils.h"
#include "services/QXPManager.h"

namespace velmora_test {

// A game scene (tag 2) that records what the store pop-ups ask of it.
class StoreGameScene : public engine::Scene, public PendingReturnScene, public GameStoreHost {
public:
    // The scene comes back autoreleased, so the caller owns no reference; the director has to take
    // it over, as inGame() arranges.
    static StoreGameScene* create() {
        auto* s = new StoreGameScene();
        s->init();
        s->setTag(2);
        s->autorelease();
        s->state = GameState::create();
        return s;
    }
    // The scene gives up one reference on state when it dies, so a test that puts another
    // GameState there must leave one for the scene to release.
    ~StoreGameScene() override {
        if (state) state->release();
    }
    void purchaseMoveOverlay() override { calls.push_back("purchaseMoveOverlay"); }
    void purchaseLifeOverlay() override { calls.push_back("purchaseLifeOverlay"); }
    void purchaseCoinOverlay() override { calls.push_back("purchaseCoinOverlay"); }
    void showLevelLoseTip() override { calls.push_back("showLevelLoseTip"); }
    void showRewardedAdsIntro() override { calls.push_back("showRewardedAdsIntro"); }
    void showLayerOutOfLives() override { calls.push_back("showLayerOutOfLives"); }
    // The status becomes part of the entry: status 3 is logged as "showPurchaseConfirmation 3".
    // The layer is dropped.
    void showPurchaseConfirmation(int status, engine::Layer*) override {
        calls.push_back("showPurchaseConfirmation " + std::to_string(status));
    }
    void purchaseMoveSuccess() override { calls.push_back("purchaseMoveSuccess"); }
    void displayResultScreen(engine::Node*) override { calls.push_back("displayResultScreen"); }
    // Logged as "resume" and not under the method's name, so tests have to look for that word.
    void enableGameGridAndBottomButtons() override { calls.push_back("resume"); }
    void updatePremiumPowerCount() override { calls.push_back("updatePremiumPowerCount"); }
    GameState* getGameState() override { return state; }
    int getPurchaseResultState() const override { return resultState; }
    int getPendingReturnCode() const override { return code; }
    void setPendingReturnCode(int c) override { code = c; }

    // Requests in the order they came, repeats included; the getters and setPendingReturnCode()
    // leave no entry.
    std::vector<std::string> calls;
    GameState* state = nullptr;
    int code = kReturnNothing;
    int resultState = 12;
};

// The map (tag 1), recording likewise.
class StoreMapScene : public engine::Scene, public PendingReturnScene, public MapStoreHost {
public:
    static StoreMapScene* create() {
        auto* s = new StoreMapScene();
        s->init();
        s->setTag(1);
        s->autorelease();
        return s;
    }
    // The flag picks the entry, so switching the scroll off is logged as "disableMapScroll".
    void enableMapScroll(bool on) override { calls.push_back(on ? "enableMapScroll" : "disableMapScroll"); }
    void showInventory() override { calls.push_back("showInventory"); }
    void purchaseCoinOverlay() override { calls.push_back("purchaseCoinOverlay"); }
    void purchaseLifeOverlay() override { calls.push_back("purchaseLifeOverlay"); }
    void showStarterPack() override { calls.push_back("showStarterPack"); }
    void showRewardedAdsIntro() override { calls.push_back("showRewardedAdsIntro"); }
    void forceUpdateCoins() override { calls.push_back("forceUpdateCoins"); }
    void showPurchaseConfirmation(int status, engine::Node*) override {
        calls.push_back("showPurchaseConfirmation " + std::to_string(status));
    }
    void openPurchasePowerupLayer(Item*) override { calls.push_back("openPurchasePowerupLayer"); }
    void openWifiDirect(int) override { calls.push_back("openWifiDirect"); }
    int getPendingReturnCode() const override { return code; }
    void setPendingReturnCode(int c) override { code = c; }

    std::vector<std::string> calls;
    int code = kMapReturnCoins;
};

class StorePopupTest : public UIToolkitTest {
protected:
    void SetUp() override {
        UIToolkitTest::SetUp();
        engine::SpriteFrameCache::getInstance()->setPermissive(true);
        CoreLibrary::currentLevel = 7;
        // A purchase a test starts is refused on loopback, never sent out.
        savedApiUrl = GameConfig::QAPI_URL;
        GameConfig::QAPI_URL = "http://127.0.0.1:1/";
    }
    void TearDown() override {
        // The URL is static and outlives the fixture, so it has to be put back for later tests.
        GameConfig::QAPI_URL = savedApiUrl;
        // Pop-ups are released before the manager and the base fixture go, so one that dies here
        // can still reach both.
        for (engine::Node* n : kept) n->release();
        QXPManager::destroyInstance();
        UIToolkitTest::TearDown();
    }
    StoreGameScene* inGame() {
        StoreGameScene* s = StoreGameScene::create();
        engine::Director::getInstance()->replaceScene(s);
        // A frame runs before the scene is handed back, because show() asks the director for the
        // running scene.
        frame();
        return s;
    }
    StoreMapScene* onMap() {
        StoreMapScene* s = StoreMapScene::create();
        engine::Director::getInstance()->replaceScene(s);
        frame();
        return s;
    }
    // Slides in a pop-up already built and waits for the slide to end.
    template <typename T>
    T* show(T* popup) {
        // The extra reference keeps a pop-up alive after it closes and leaves its parent, so that
        // gone() can still be asked about it.
        popup->retain();
        kept.push_back(popup);
        UIUtils::addSlidingChild(engine::Director::getInstance()->getRunningScene(), popup, true,
                                 engine::Vec2(0.f, 0.f));
        advance(0.7);
        return popup;
    }
    template <typename T>
    T* open(T* popup) {
        // For a pop-up that has not been initialised yet; one that has goes straight to show(), or
        // init() would run twice.
        popup->init();
        return show(popup);
    }
    static void experiment(const std::string& name, bool on) {
        // The value is wrapped in an object under "val" and set on the manager instance that
        // TearDown destroys.
        QXPManager::getInstance()->setExperimentValueJson(name, on ? "{\"val\":true}" : "{\"val\":false}");
    }
    static std::vector<engine::ui::Button*> buttons(engine::Node* root) {
        return engine::testing::findAllByType<engine::ui::Button>(root);
    }
    static engine::ui::Button* button(engine::Node* root, const std::string& text) {
        // The label must match in full, and the first match wins. Without a match the result is
        // null, so check it before use.
        for (engine::ui::Button* b : buttons(root))
            if (engine::testing::labelText(b) == text) return b;
        return nullptr;
    }
    static engine::ui::Button* closeButton(engine::Node* root) {
        // The close button is told apart by its texture, not by a label; null means that the tree
        // has none.
        for (engine::ui::Button* b : buttons(root))
            if (b->getNormalTextureName() == "button_close.png") return b;
        return nullptr;
    }
    // A pop-up that was never attached counts as gone too, so this proves a close only after
    // show().
    static bool gone(engine::Node* n) { return n->getParent() == nullptr; }
    static bool hasText(engine::Node* root, const std::string& text) {
        // Compares whole labels: looking for "5" does not find a label that reads "x5".
        for (const std::string& t : engine::testing::allLabelTexts(root))
            if (t == text) return true;
        return false;
    }

    // Holds one entry and one reference for each show() call, so showing a pop-up twice still
    // balances in TearDown.
    std::vector<engine::Node*> kept;
    std::string savedApiUrl;
};

}  // namespace velmora_test
