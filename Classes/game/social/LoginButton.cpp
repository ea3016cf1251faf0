/*
 * Builds a login button with a coin picture and at most one login icon, chosen by two experiment
 * flags. A picture that fails to load is left out, and the button is still returned.
 */
#include "game/social/LoginButton.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/utils/UIUtils.h"
#include "services/QXPManager.h"

namespace LoginButton {

engine::ui::Button* create() {
    engine::ui::Button* button = UIUtils::generateButton(ButtonConfig("     Login   ", 70, 4));
    engine::Sprite* coins = engine::Sprite::createWithSpriteFrameName("icon_coin_stack");
    if (coins != nullptr) {
        // Normalized positions are fractions of the button's size, so the coins stay near its
        // lower right corner.
        coins->setPositionNormalized(engine::Vec2(0.96f, 0.2f));
        coins->setScale(0.9f);
        button->addChild(coins, 1);
    }
    QXPManager* xp = QXPManager::getInstance();
    engine::Sprite* icon = nullptr;
    // The order decides when both experiments are on: the first wins. With neither on, the button
    // has no icon.
    if (xp->getExperimentVariableBool("ACCOUNTKIT_CONNECT")) {
        icon = engine::Sprite::create("overlays/settings/LoginIcon.png");
        if (icon != nullptr) icon->setColor(engine::Color3B(210, 179, 130));
    } else if (xp->getExperimentVariableBool("FBLOGIN_CONNECT")) {
        icon = engine::Sprite::createWithSpriteFrameName("fb_white_icon");
        if (icon != nullptr) icon->setScale(1.5f);
    }
    if (icon != nullptr) {
        icon->setPositionNormalized(engine::Vec2(0.15f, 0.5f));
        button->addChild(icon, 1);
    }
    return button;
}

}  // namespace LoginButton
