/*
 * Shows a framed message to a player whose friend shared the game, with a single SEND button. The
 * action tag given to the button in init() is what buttonPressed() uses to choose between
 * sendGift() and closing.
 */
#include "game/social/LayerShareItSendThank.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/social/LayerShareIt.h"
#include "game/utils/UIUtils.h"

LayerShareItSendThank* LayerShareItSendThank::create() {
    auto* layer = new LayerShareItSendThank();
    layer->autorelease();
    return layer;
}

bool LayerShareItSendThank::init() {
    if (!engine::Layer::init()) return false;
    engine::Layer* content = LayerShareIt::addFramedContent(this, 900, 1200);
    engine::Sprite* bar = engine::Sprite::create("buttons/common/title_bar.png");
    bar->setPosition(engine::Vec2(450, 1200 * 0.98f));
    engine::Label* title = engine::Label::createWithSystemFont("Send Thanks", Constants::UIFont, 100);
    // The title is a child of the bar, so its centre is taken from the bar's size and not from the
    // panel's.
    title->setPosition(engine::Vec2(bar->getContentSize().width / 2, bar->getContentSize().height / 2));
    bar->addChild(title);
    content->addChild(bar);
    engine::Label* text = UIUtils::createLabel(
        "Your friend shared\nVelmora!\nwith you. Send them a gift\nand start playing!", Constants::UIFont, 60);
    text->setColor(engine::Color3B(97, 190, 198));
    text->setPosition(engine::Vec2(450, 1200 * 0.75f));
    content->addChild(text);
    engine::ui::Button* send = UIUtils::generateButton(ButtonConfig("SEND", 50, 0, 100));
    send->setName("SEND");
    // Tag 0 leads to sendGift() in buttonPressed().
    send->setActionTag(0);
    send->setPosition(engine::Vec2(450, 1200 * 0.15f));
    send->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buttonPressed(sender, type); });
    content->addChild(send);
    return true;
}

void LayerShareItSendThank::buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // The earlier phases of a touch also arrive here and are ignored, so a tap acts once, on
    // release.
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (widget != nullptr && widget->getActionTag() == 0) {
        sendGift();
    } else {
        // Reached by a sender that is no widget or has another tag. The layer then goes at once,
        // without sliding.
        removeFromParent();
    }
}

void LayerShareItSendThank::sendGift() {}
