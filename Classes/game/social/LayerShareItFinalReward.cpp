/*
 * Shows a framed congratulation with a row of six life icons, the last of them glowing, and closes
 * itself when the button is tapped.
 */
#include "game/social/LayerShareItFinalReward.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/social/LayerShareIt.h"
#include "game/utils/UIUtils.h"

LayerShareItFinalReward* LayerShareItFinalReward::create() {
    auto* layer = new LayerShareItFinalReward();
    layer->autorelease();
    return layer;
}

bool LayerShareItFinalReward::init() {
    if (!engine::Layer::init()) return false;
    // Uses a square 800 x 800 frame, so the positions below are worked out from 800 and not from
    // the 900 x 1200 of the other share-it screens.
    engine::Layer* content = LayerShareIt::addFramedContent(this, 800, 800);
    engine::Label* title = UIUtils::createLabel("Congratulations!", Constants::UIFont, 90);
    title->setColor(engine::Color3B(193, 158, 90));
    title->setPosition(engine::Vec2(400, 800 * 0.85f));
    content->addChild(title);
    engine::Label* text = UIUtils::createLabel("You now has 6 Lives!", Constants::UIFont, 70);
    text->setColor(engine::Color3B(97, 190, 198));
    // An anchor at 60% of the height puts the middle of the text slightly below the given
    // position.
    text->setAnchorPoint(engine::Vec2(0.5f, 0.6f));
    text->setPosition(engine::Vec2(400, 800 * 0.7f));
    content->addChild(text);
    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(800, 200));
    row->setPosition(engine::Vec2(0, 300));
    for (int i = 1; i <= 6; ++i) {
        // The icons step by 0.1333 of the width and are anchored at their left edge: the first
        // starts at about 107 and the sixth at 640.
        const float x = 800 * (i * 0.13333334f);
        engine::Sprite* life = engine::Sprite::create("overlays/shareit/life.png");
        life->setName("life");
        life->setScale(0.85f);
        life->setAnchorPoint(engine::Vec2(0, 0.5f));
        life->setPosition(engine::Vec2(x, 100));
        row->addChild(life);
        if (i == 6) {
            engine::Sprite* glow = engine::Sprite::create("overlays/shareit/life_glow.png");
            glow->setScale(0.6f);
            // The glow is anchored at its centre, so it gets its own offset: 640 - 36 = 604. The
            // order -1 draws it behind the icons.
            glow->setPosition(engine::Vec2(x - 800 * 0.045f, 100));
            row->addChild(glow, -1);
        }
    }
    content->addChild(row);
    engine::ui::Button* great = UIUtils::generateButton(ButtonConfig("Great", 110, 0, 100));
    great->setName("Great");
    great->setPosition(engine::Vec2(400, 160));
    great->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buttonPressed(sender, type); });
    content->addChild(great);
    return true;
}

void LayerShareItFinalReward::buttonPressed(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    // Takes the layer out at once, without the sliding removal that the share and reward pop-ups
    // use.
    if (type == engine::ui::Widget::TouchEventType::ENDED) removeFromParent();
}
