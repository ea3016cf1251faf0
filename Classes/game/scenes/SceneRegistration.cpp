#include "game/scenes/SceneRegistration.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/SceneSwitch.h"
#include "services/KVStorage.h"

SceneRegistration* SceneRegistration::create() {
    auto* scene = new SceneRegistration();
    scene->engine::Scene::init();
    scene->autorelease();
    return scene;
}

SceneRegistration::~SceneRegistration() = default;

void SceneRegistration::update(float) {}

void SceneRegistration::onEnter() {
    engine::Scene::onEnter();
    engine::log("on Enter Registration");
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    engine::Label* title = engine::Label::createWithSystemFont("Velmora ", "", 120);
    title->setPosition(v.width * 0.5f, v.height * 11 / 12);
    addChild(title);
    engine::Label* welcome = engine::Label::createWithSystemFont("Welcome!", "", 80);
    welcome->setColor(engine::Color3B(255, 255, 255));
    welcome->setPosition(v.width * 0.5f, v.height * 10 / 12);
    addChild(welcome);
    const auto field = [this, &v](const std::string& placeholder, float y) {
        engine::ui::TextField* f = engine::ui::TextField::create(placeholder, "", 70);
        f->setMaxLengthEnabled(true);
        f->setMaxLength(10);
        f->setPosition(v.width * 0.5f, y);
        addChild(f);
        return f;
    };
    name_ = field("Enter Name here:", v.height * 8 / 12);
    phone_ = field("Enter Phone no:", v.height * 7 / 12);
    engine::ui::Button* reg = engine::ui::Button::create("register_btn.png");
    reg->setScale(0.8f);
    reg->setActionTag(1);
    reg->setPosition(v.width * 0.5f, v.height * 6 / 12);
    reg->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { registerName(sender, type); });
    addChild(reg);
}

void SceneRegistration::onExit() {
    removeAllChildren();
    name_ = nullptr;
    phone_ = nullptr;
    engine::Scene::onExit();
}

void SceneRegistration::registerName(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || name_ == nullptr) return;
    engine::log("Entered Text: %s", name_->getString().c_str());
    GameManager::getInstance()->getPlayer()->registerUser(name_->getString(), phone_->getString());
    SceneLoading* loading = SceneLoading::build();
    loading->init();
    KVStorage::setInt("random_qid", static_cast<int>(lrand48() % 100000));
    SceneSwitch::replaceWithBlackFade(loading, 0.5f);
}
