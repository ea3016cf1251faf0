/*
 * Runs the shared life of a pop-up: init sets up touch and back-key handling, closeThen slides it
 * out before a follow-up, and onExit decides whether the declined step runs. That step depends on
 * declined_, so a main action has to clear the flag before the pop-up leaves the stage. The
 * container is made on first use and shared by later calls.
 */
#include "game/layers/PopupLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/CoreLibrary.h"
#include "game/layers/PendingReturnScene.h"
#include "game/utils/UIUtils.h"

namespace {
const char* const kCornerDecoration = "overlays/generic/corner_deco.png";
constexpr int kPanelTitleSize = 70;
}  // namespace

bool PopupLayer::init() {
    if (!engine::Layer::init()) return false;
    setSwallowsTouches(true);
    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        if (code != engine::EventKeyboard::KeyCode::KEY_BACK || CoreLibrary::isBackButtonDisabled) return;
        // Stops the same key release from also closing a pop-up underneath.
        event->stopPropagation();
        onBackPressed();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_, this);
    return true;
}

void PopupLayer::onExit() {
    unscheduleUpdate();
    // Leaving with the whole scene is no close: nothing is reopened then.
    const bool withScene = getParent() != nullptr && !getParent()->isRunning() && isRunning();
    // Has to come before the base onExit, because the test above reads this node's own running
    // flag.
    if (!withScene) onLeftStage();
    engine::Layer::onExit();
}

void PopupLayer::onLeftStage() {
    if (declined_) onLeftDeclined();
}

bool PopupLayer::takePress() {
    // Nothing in this class clears the flag again, so a pop-up grants a single press.
    if (pressed_) return false;
    pressed_ = true;
    return true;
}

void PopupLayer::closeThen(std::function<void()> next, float delay, engine::Node* runner) {
    engine::RefPtr<PopupLayer> self(this);
    engine::Node* on = runner != nullptr ? runner : this;
    // Without a runner the sequence lives on the pop-up itself, so the delay has to end before the
    // slide-out removes it: 0.55 s against 0.6 s by default.
    on->runAction(engine::Sequence::create(
        engine::CallFunc::create([self]() { UIUtils::removeSlidingChild(self.get(), true, nullptr); }),
        engine::DelayTime::create(delay), engine::CallFunc::create([next]() {
            if (next) next();
        }),
        nullptr));
}

void PopupLayer::onBackPressed() { UIUtils::handleChildLayerRemoval(this); }

PendingReturnScene* PopupLayer::pendingReturnScene() {
    // The cast gives null both when no scene runs and when the running one keeps no code.
    return dynamic_cast<PendingReturnScene*>(engine::Director::getInstance()->getRunningScene());
}

engine::Node* PopupLayer::addContainer() {
    if (container_ == nullptr) {
        container_ = UIUtils::getContainerNode();
        addChild(container_);
    }
    return container_;
}

engine::Node* PopupLayer::framePanel(engine::Node* content, bool showClose, bool bottomCorners, bool topCorners,
                                     const std::string& title, const std::string& background) {
    return UIUtils::addGenericOverlay(addContainer(), content, background, 0.f, 0.f, showClose, title,
                                      kPanelTitleSize, bottomCorners, topCorners, kCornerDecoration);
}

void PopupLayer::listenTo(engine::ui::Button* button, int actionTag) {
    if (button == nullptr) return;
    button->setActionTag(actionTag);
    button->addClickEventListener([this](engine::Ref* sender) {
        onButtonReleased(static_cast<engine::ui::Button*>(static_cast<engine::Node*>(sender)));
    });
}
