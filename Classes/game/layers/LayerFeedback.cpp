/*
 * Asks one yes-or-no question with two thumb buttons and counts the player's reply. init builds
 * the panel and gives each thumb an action tag, and buttonPressed later reads that tag to choose
 * between "yes" and "no". The first accepted press sets a flag that blocks later ones, hides the
 * layer and queues its removal. create does not run init, so the thumb pointers stay null until
 * init has been called.
 */
#include "game/layers/LayerFeedback.h"

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/utils/UIUtils.h"
#include "services/StatsManager.h"

LayerFeedback* LayerFeedback::create() {
    auto* layer = new LayerFeedback();
    layer->autorelease();
    return layer;
}

LayerFeedback::~LayerFeedback() = default;
void LayerFeedback::onEnter() { engine::Layer::onEnter(); }
void LayerFeedback::onExit() { engine::Layer::onExit(); }

bool LayerFeedback::init() {
    if (!engine::Layer::init()) return false;
    player_ = GameManager::getInstance()->getPlayer();
    setSwallowsTouches(true);
    engine::Node* container = UIUtils::getContainerNode();
    addChild(container);
    engine::Node* panel = engine::Node::create();
    panel->setContentSize(engine::Size(950.f, 1000.f));
    engine::Label* question = UIUtils::createLabel("Do you like this game?", Constants::UIFont, 75);
    question->setPositionNormalized(engine::Vec2(0.5f, 0.7f));
    question->setAlignment(engine::TextHAlignment::CENTER);
    question->setColor(engine::Color3B(220, 198, 146));
    panel->addChild(question);
    up_ = engine::ui::Button::create("buttons/feedback/ThumbsUp_Normal.png", "buttons/feedback/ThumbsUp_Touched.png");
    up_->setPositionNormalized(engine::Vec2(0.28f, 0.3f));
    up_->setActionTag(kThumbsUpTag);
    down_ = engine::ui::Button::create("buttons/feedback/ThumbsDown_Normal.png",
                                       "buttons/feedback/ThumbsDown_Touched.png");
    down_->setPositionNormalized(engine::Vec2(0.72f, 0.3f));
    down_->setActionTag(kThumbsDownTag);
    for (engine::ui::Button* thumb : {up_, down_}) {
        thumb->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buttonPressed(sender, type); });
        panel->addChild(thumb);
    }
    UIUtils::addGenericOverlay(container, panel, "", 0.f, 0.f, true, "", 75, true, true,
                               "overlays/generic/corner_deco.png");
    return true;
}

void LayerFeedback::buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* thumb = dynamic_cast<engine::ui::Button*>(sender);
    // Earlier touch phases are ignored, so a press counts once, when it ends on the thumb.
    if (thumb == nullptr || type != engine::ui::Widget::TouchEventType::ENDED || getChildByTag(1) != nullptr ||
        answered_)
        return;
    // Set before anything else because the layer stays attached until the queued removal runs, and
    // a second press must not count again.
    answered_ = true;
    StatsManager::count("feedback", thumb->getActionTag() == kThumbsUpTag ? "yes" : "no", "", "", "", "",
                        CoreLibrary::currentLevel, "", "", 1);
    // Removed on the next step, not inside the thumb's own touch handling.
    setVisible(false);
    // Captured by value in the callback, this reference keeps the layer alive until the removal
    // has run.
    engine::RefPtr<LayerFeedback> self(this);
    // The parent runs the action when there is one, so the action does not hang on the node being
    // removed.
    engine::Node* runner = getParent() != nullptr ? getParent() : this;
    runner->runAction(engine::CallFunc::create([self]() { UIUtils::removeLayer(self.get()); }));
}
