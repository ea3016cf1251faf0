#include "game/scenes/ScenePlay.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/layers/LayerLoseOutro.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneSwitch.h"
#include "game/utils/Utilities.h"
#include "services/JavaQuery.h"
#include "services/KVStorage.h"

namespace {

// The objective kind of mode 0: colour counts.
constexpr int kColourCountObjective = 2;

// Built-in board of mode 0, row by row from the top.
const std::vector<int> kMode0Layout = {
    1, 1, 1, 1, 1, 1, 1, 1, 1,  //
    1, 1, 1, 1, 1, 1, 1, 1, 1,  //
    1, 1, 1, 1, 1, 1, 1, 1, 1,  //
    1, 1, 1, 0, 0, 0, 1, 1, 1,  //
    1, 1, 1, 0, 0, 0, 1, 1, 1,  //
    1, 1, 1, 0, 0, 0, 1, 1, 1,  //
    1, 1, 1, 1, 1, 1, 1, 1, 1,  //
    1, 1, 1, 1, 1, 1, 1, 1, 1,  //
    2, 2, 2, 2, 2, 2, 2, 2, 2,
};

bool* swapFlag(int mode) {
    switch (mode) {
        case ScenePlay::kTapSwap: return &CoreLibrary::flagTapSwap;
        case ScenePlay::kDirectional: return &CoreLibrary::flagDirectional;
        default: return &CoreLibrary::flagMatchSwap;
    }
}

engine::Label* label(const std::string& text, float size, float x, float y) {
    engine::Label* l = engine::Label::createWithSystemFont(text, "", size);
    l->setPosition(x, y);
    return l;
}

}  // namespace

ScenePlay* ScenePlay::create() {
    auto* scene = new ScenePlay();
    scene->engine::Scene::init();
    scene->autorelease();
    return scene;
}

ScenePlay::~ScenePlay() = default;

void ScenePlay::update(float) {}

void ScenePlay::onEnter() {
    engine::Scene::onEnter();
    build();
}

void ScenePlay::onExit() {
    removeAllChildren();
    boxes_ = {};
    engine::Scene::onExit();
}

void ScenePlay::build() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size v = director->getVisibleSize();
    const float x = v.width * 0.5f;
    addChild(label("Velmora ", 100, x, v.height * 10 / 12));
    Player* player = GameManager::getInstance()->getPlayer();
    engine::Label* hello = label("Aloha, " + player->getPlayerName(), 60, x, v.height * 10 / 12 - 125);
    hello->setColor(engine::Color3B(128, 128, 128));
    addChild(hello);
    engine::Label* shareIt = label("Installed from ShareIT. (Go to Zen mode to share the reward!)", 32, x, v.height * 9 / 12);
    shareIt->setColor(engine::Color3B(0, 255, 0));
    shareIt->setVisible(KVStorage::getBool("isInstallIncentivized", false));
    addChild(shareIt);

    const auto imageButton = [this](const std::string& image, float scale, int tag, float bx, float by) {
        engine::ui::Button* button = engine::ui::Button::create(image);
        button->setScale(scale);
        button->setActionTag(tag);
        button->setPosition(bx, by);
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buttonPressed(sender, type); });
        addChild(button);
        return button;
    };
    addChild(label("Objective 1: ", 60, x, v.height * 8 / 12));
    imageButton(Constants::ButtonStart, 4.f, 0, x, v.height * 7 / 12);
    addChild(label("Objective 2: ", 60, x, v.height * 6 / 12));
    imageButton(Constants::ButtonStart, 4.f, 1, x, v.height * 5 / 12);
    imageButton(Constants::ButtonShareApp, 0.4f, 2, 75.f, 100.f);
    imageButton(Constants::ButtonWifiDirect, 1.f, 3, 250.f, 100.f);
    engine::ui::Button* exit = imageButton(Constants::ButtonExit, 1.25f, 6, 0.f, 0.f);
    exit->setPosition(v.width - exit->getContentSize().width - 30.f, exit->getContentSize().height + 110.f);

    addChild(label(" Powerup Type: ", 60, x, v.height * 6.75f / 24));
    const char* names[3] = {"Purple", "Brown", "Yellow"};
    for (int i = 0; i < 3; ++i) {
        const float bx = v.width * static_cast<float>(i + 2) / 12;
        addChild(label(names[i], 45, bx, v.height * 5 / 24));
        engine::ui::CheckBox* box = engine::ui::CheckBox::create("chkbx_inactive.png", "chkbx_active.png");
        box->setScale(0.15f);
        box->setPosition(bx, v.height * 4 / 24);
        box->addEventListener([this, i](engine::Ref*, engine::ui::CheckBox::EventType type) {
            boxEvent(i, type == engine::ui::CheckBox::EventType::SELECTED);
        });
        addChild(box);
        boxes_[static_cast<size_t>(i)] = box;
    }
    int first = kTapSwap;
    if (!CoreLibrary::flagTapSwap) {
        if (CoreLibrary::flagDirectional)
            first = kDirectional;
        else if (CoreLibrary::flagMatchSwap)
            first = kMatchSwap;
    }
    tick(first);
    initGameSession();
    unscheduleUpdate();
}

void ScenePlay::tick(int mode) {
    for (int i = 0; i < 3; ++i) {
        if (boxes_[static_cast<size_t>(i)] != nullptr) boxes_[static_cast<size_t>(i)]->setSelected(i == mode);
        *swapFlag(i) = i == mode;
    }
}

bool ScenePlay::checkIfEmpty() const {
    for (const engine::ui::CheckBox* box : boxes_)
        if (box != nullptr && box->isSelected()) return false;
    return true;
}

void ScenePlay::boxEvent(int mode, bool selected) {
    // Unticking the only ticked box ticks it again: one mode is always set.
    if (selected || checkIfEmpty()) tick(mode);
}

void ScenePlay::initGameSession() {
    const int session = engine::SettingsStore::getInstance()->getIntegerForKey("gameInstallTime", -1);
    engine::log("Player Session ID: %d", session);
    if (session > 0) {
        engine::log("** Old Player Session ** - %d", session);
        return;
    }
    engine::log("** New Player Session ** - %d", session);
    if (Utilities::onGameInstall()) KVStorage::setInt("gameInstallTime", 1);
}

void ScenePlay::buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (widget == nullptr || type != engine::ui::Widget::TouchEventType::ENDED) return;
    switch (widget->getActionTag()) {
        case 0:
        case 1: StartNewGame(widget->getActionTag()); return;
        case 2: shareApp(); return;
        case 3: openWifiDirect(); return;
        default: engine::Director::getInstance()->end(); return;
    }
}

bool ScenePlay::StartNewGame(int mode) {
    if (mode != 0) {
        // Only mode 0 has an objective; a game scene without one cannot end.
        engine::log("ScenePlay: mode %d has no objective; no game is started", mode);
        return false;
    }
    CoreLibrary::gridWidth = 9;
    CoreLibrary::gridHeight = 9;
    CoreLibrary::Tile1 = true;
    CoreLibrary::Tile2 = true;
    CoreLibrary::Tile3 = false;
    CoreLibrary::Tile4 = false;
    CoreLibrary::Tile5 = true;
    CoreLibrary::Tile6 = true;
    CoreLibrary::Tile7 = true;
    CoreLibrary::Tile8 = true;
    CoreLibrary::gridOffset = 0.5f;
    CoreLibrary::GridLayout = kMode0Layout;
    // Built on the globals just set, not through the level loader: a new play
    // state and HUD, the colour-count objective and the lose screen.
    auto* game = new SceneGame(CoreLibrary::currentLevel);
    game->buildObjective(kColourCountObjective);
    game->loseFactory = [](GameState* state) -> engine::Layer* { return LayerLoseOutro::create(state); };
    // The board is made by init(); without it the scene would show no game.
    game->init();
    SceneSwitch::replaceWithBlackFade(game, 0.5f);
    return true;
}

void ScenePlay::shareApp() {
    // The same Java method the share-the-game pop-up calls, with its signature.
    java_query::callBool("com/quorvex/swirlet/ShareApp", "startSharingApp", "()Z", false);
}

void ScenePlay::openWifiDirect() {}

bool ScenePlay::testFiles() {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kKeyFile;
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        engine::log("ScenePlay: cannot open %s", path.c_str());
        return false;
    }
    const std::string content = Utilities::installFileContent();
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        engine::log("ScenePlay: cannot write %s", path.c_str());
        return false;
    }
    java_query::callVoid("com/quorvex/swirlet/FileHandler", "getAllFiles", "()V");
    return true;
}
