/*
 * Keeps a waiting screen open over the map while Wi-Fi Direct runs on the Java side. init()
 * registers the layer with the running map, stops the map's scrolling, draws the text with its
 * pulsing dots and then starts Wi-Fi Direct. onExit() undoes this: it clears the registration,
 * lets the map scroll again and stops Wi-Fi Direct.
 */
#include "game/social/LayerShareItPinDetection.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/standins/JniBridge.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/scenes/SceneMap.h"
#include "game/social/LayerShareIt.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"
#include "services/JavaQuery.h"

namespace {

constexpr const char kActivityClass[] = "com/quorvex/swirlet/AppActivity";
// Three strings, an int and two booleans, returning nothing. The arguments in initWifiDirect()
// must keep this order and these types.
constexpr const char kStartSig[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IZZ)V";

// Asks the Director for the scene instead of the layer, so that it also works in init(), when the
// layer need not have a scene yet.
SceneMap* runningMap() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getTag() != ESceneTags::MAP) return nullptr;
    return dynamic_cast<SceneMap*>(scene);
}

}  // namespace

LayerShareItPinDetection* LayerShareItPinDetection::create() {
    auto* layer = new LayerShareItPinDetection();
    layer->autorelease();
    return layer;
}

bool LayerShareItPinDetection::init() {
    if (!engine::Layer::init()) return false;
    if (SceneMap* map = runningMap()) {
        map->setPinDetectionScreen(this);
        map->enableMapScroll(false);
    }
    engine::Layer* content = LayerShareIt::addFramedContent(this, 900, 1200);
    LayerShareIt::addCommonTitle(content);
    const engine::Color3B blue(97, 190, 198);
    engine::Label* text = UIUtils::createLabel(
        "Waiting for your friend\nto install the game and\nsend your gift!", Constants::UIFont, 60);
    text->setPosition(engine::Vec2(900 * 0.5f, 1200 * 0.75f));
    text->setColor(blue);
    content->addChild(text);
    engine::Label* waiting = UIUtils::createLabel("Waiting", Constants::UIFont, 60);
    waiting->setPosition(engine::Vec2(900 * 0.45f, 1200 * 0.35f));
    waiting->setColor(blue);
    content->addChild(waiting);
    engine::Node* dots = getPulsingDots(Constants::UIFont, 80);
    dots->setPosition(engine::Vec2(900 * 0.6f, 1200 * 0.35f));
    // The dots are child labels of a plain node. Without cascading, the blue set on the node would
    // not reach them.
    dots->setCascadeColorEnabled(true);
    dots->setColor(blue);
    content->addChild(dots);
    initWifiDirect();
    return true;
}

void LayerShareItPinDetection::initWifiDirect() {
    engine::log("Trying to start wifi direct in the background..");
    Player* player = GameManager::getInstance()->getPlayer();
    // With no player or no such Java method nothing is started and nothing is reported: the screen
    // just goes on waiting.
    if (player == nullptr || !java_query::exists(kActivityClass, "startWifiDirect", kStartSig)) return;
    engine::JniBridge::callStaticVoidMethod(kActivityClass, "startWifiDirect", kStartSig, player->getPlayerName(),
                                            player->getDeviceId(), std::string(), player->getCurrentLevel(), false,
                                            true);
}

engine::Node* LayerShareItPinDetection::getPulsingDots(const std::string& font, float size) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(50, 10));
    engine::Label* dots[3];
    for (int i = 0; i < 3; ++i) {
        dots[i] = UIUtils::createLabel(".", font, static_cast<int>(size));
        dots[i]->setPosition(engine::Vec2(10.f + 20.f * i, 5.f));
        // The dots start invisible, so that the first round fades them in like the later ones.
        dots[i]->setOpacity(0);
        node->addChild(dots[i]);
    }
    engine::Label* a = dots[0];
    engine::Label* b = dots[1];
    engine::Label* c = dots[2];
    // The targeted action lets a single sequence on the parent node drive three labels in step.
    // The cast is needed because FadeIn and FadeOut pointers have no common type for the
    // conditional.
    auto fade = [](engine::Label* l, float secs, bool in) {
        return engine::TargetedAction::create(l, in ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(secs))
                                                    : engine::FadeOut::create(secs));
    };
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        fade(a, 0.1f, true), engine::DelayTime::create(0.25f), fade(b, 0.1f, true), engine::DelayTime::create(0.25f),
        fade(c, 0.1f, true), engine::DelayTime::create(0.25f),
        engine::Spawn::create(fade(a, 0.15f, false), fade(b, 0.15f, false), fade(c, 0.15f, false), nullptr),
        engine::DelayTime::create(0.75f), nullptr)));
    return node;
}

void LayerShareItPinDetection::onExit() {
    if (SceneMap* map = runningMap()) {
        // Clears the map's pointer only while it still names this layer, so a newer screen that
        // has registered itself keeps its place.
        if (map->getPinDetectionScreen() == this) map->setPinDetectionScreen(nullptr);
        map->enableMapScroll(true);
    }
    engine::log("Stopping Wifi direct actions on auto pin detection screen..");
    // Asked for even if the start was skipped in initWifiDirect(), since no record is kept of
    // whether it ran.
    if (java_query::exists(kActivityClass, "stopWifiDirect", "()V"))
        engine::JniBridge::callStaticVoidMethod(kActivityClass, "stopWifiDirect", "()V");
    engine::Layer::onExit();
}
