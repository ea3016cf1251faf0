/*
 * Covers the scene with a framed "Registering User" message and pulsing dots, and listens for the
 * back key. The pieces sit in one container and are layered by global order. Nothing here ends the
 * wait by itself: the layer stays until the back key or other code removes it.
 */
#include "game/layers/LayerProgressWaiting.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/utils/UIUtils.h"

namespace {
const engine::Color3B kWaitColour(84, 187, 196);
}

LayerProgressWaiting* LayerProgressWaiting::create() {
    auto* layer = new LayerProgressWaiting();
    layer->autorelease();
    return layer;
}

bool LayerProgressWaiting::init() {
    if (!engine::Layer::init()) return false;
    m_container = UIUtils::getContainerNode();
    addChild(m_container);
    const engine::Size area = m_container->getContentSize();
    m_frame = engine::Sprite::createWithSpriteFrameName("frame_intro.png");
    // Without its frame picture the screen still works, showing only the text and dots.
    if (m_frame != nullptr) {
        m_frame->setScale(1.f);
        m_frame->setPosition(area.width / 2.f, area.height / 2.f);
        // Global order decides drawing across the whole scene, ahead of the local orders. The
        // frame at 210 lies under the label at 215 and the dots at 250; a label left at the
        // default 0 would be hidden behind the frame.
        m_frame->setGlobalZOrder(210.f);
        m_container->addChild(m_frame, 1);
    }
    m_label = UIUtils::createLabel("Registering User", Constants::UIFont, 65);
    m_label->setAlignment(engine::TextHAlignment::CENTER);
    m_label->setColor(kWaitColour);
    m_label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_label->setPositionNormalized(engine::Vec2(0.5f, 0.55f));
    m_label->setGlobalZOrder(215.f);
    m_container->addChild(m_label, 3);
    engine::Label* dots = UIUtils::getPulsingDots(Constants::UIFont, 65);
    dots->setColor(kWaitColour);
    // The dots are a label of their own, set to the right of the text, which is centred on 0.5.
    dots->setPositionNormalized(engine::Vec2(0.65f, 0.55f));
    dots->setGlobalZOrder(250.f);
    m_container->addChild(dots, 3);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        // Other keys, and the back key while it is disabled, return without stopping the event, so
        // other listeners still get them.
        if (code != engine::EventKeyboard::KeyCode::KEY_BACK || CoreLibrary::isBackButtonDisabled) return;
        UIUtils::handleChildLayerRemoval(this);
        // Stops the same key press from also reaching the listeners after this one, such as that
        // of the scene below.
        event->stopPropagation();
    };
    // Tied to this node, the listener goes away with it, so the captured pointer is not used after
    // the layer is gone.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void LayerProgressWaiting::onEnter() { engine::Layer::onEnter(); }

void LayerProgressWaiting::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

void LayerProgressWaiting::update(float) {}
