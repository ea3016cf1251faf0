/*
 * Announces a newly available power-up and leads on to the map. init() builds the panel from the
 * item, and " Claim " and the back key both do little more than set closedByPlayer and start the
 * popup's removal. The change of scene happens in onExit(), where both ways meet, so a layer that
 * leaves for another reason doesn't ask for the map.
 */
#include "game/layers/LayerPowerupUnlocked.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/Item.h"
#include "game/core/SoundManager.h"
#include "game/layers/IntroOutroPieces.h"
#include "game/scenes/SceneChange.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/UIUtils.h"

// Chosen by item id alone: 3 gives the row-clearing line, while an id such as 5 gives an empty
// string and so a blank description label.
std::string LayerPowerupUnlocked::descriptionFor(int itemId) {
    switch (itemId) {
        case 6: return "Clears any tile on the level!";
        case 7: return "Swaps two tiles with each other!";
        case 3: return "Clears every tile in a row!";
        default: return "";
    }
}

// The item is read only while the panel is built and no pointer to it is kept. A null item leaves
// out the picture, name and description, but the title, glow and button are still made, so the
// popup can always be closed.
bool LayerPowerupUnlocked::init(Item* item) {
    if (!PopupLayer::init()) return false;
    player = GameManager::getInstance()->getPlayer();
    engine::Layer* content = engine::Layer::create();
    content->setContentSize(engine::Size(900.f, 1000.f));

    engine::Sprite* bar = engine::Sprite::create("buttons/common/title_bar.png");
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bar->setScaleX(1.5f);
    IntroOutroPieces::place(bar, content, engine::Vec2(0.5f, 0.98f), 0);
    engine::Label* title = IntroOutroPieces::label("Powerup Unlocked!", 65);
    title->enableOutline(engine::Color4B(87, 175, 123, 255), 5);
    // The title is placed in the bar rather than in the panel, so its position is relative to the
    // bar and it takes on the bar's 1.5 horizontal stretch.
    IntroOutroPieces::place(title, bar, engine::Vec2(0.5f, 0.5f), 0);

    if (item != nullptr) {
        engine::Sprite* picture = engine::Sprite::create(item->imgPath);
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        picture->setScale(2.f);
        IntroOutroPieces::place(picture, content, engine::Vec2(0.5f, 0.48f), 0);
        IntroOutroPieces::place(IntroOutroPieces::label(item->display_name, 80, engine::Color3B(97, 190, 198)),
                                content, engine::Vec2(0.5f, 0.86f), 0);
        IntroOutroPieces::place(IntroOutroPieces::label(descriptionFor(item->id), 50, engine::Color3B(68, 68, 68)),
                                content, engine::Vec2(0.5f, 0.78f), 0);
    }
    engine::Sprite* glow = engine::Sprite::create("overlays/shareit/chest_glow.png");
    glow->setScale(1.f);
    // Order -1 keeps the glow behind the picture and texts, though it is added after them.
    IntroOutroPieces::place(glow, content, engine::Vec2(0.5f, 0.5f), -1);

    claimButton = UIUtils::generateButton(ButtonConfig(" Claim ", 75, 0, 100));
    claimButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    claimButton->setCascadeOpacityEnabled(true);
    claimButton->setActionTag(kMainActionTag);
    claimButton->addClickEventListener([this](engine::Ref* sender) { claimPowerup(sender); });
    IntroOutroPieces::place(claimButton, content, engine::Vec2(0.5f, 0.15f), 0);

    framePanel(content, false, true, true);
    return true;
}

void LayerPowerupUnlocked::onEnter() { PopupLayer::onEnter(); }

void LayerPowerupUnlocked::claimPowerup(engine::Ref*) {
    if (!takePress()) return;
    // Set before the slide-out begins, because onExit() reads it when the layer is finally
    // removed.
    closedByPlayer = true;
    UIUtils::removeSlidingChild(this, true, nullptr);
}

// The flag goes first here too, as the base class may take the popup away during its own handling.
void LayerPowerupUnlocked::onBackPressed() {
    closedByPlayer = true;
    PopupLayer::onBackPressed();
}

void LayerPowerupUnlocked::onExit() {
    // mapAsked limits the fade to one request even if the layer exits again. The leaderboard flag
    // is cleared before the new map scene is created, and the base onExit() runs whether or not
    // the map was asked for.
    if (closedByPlayer && !mapAsked) {
        mapAsked = true;
        CoreLibrary::isLeaderboardAlive = false;
        SoundManager::playEffects(EFFECT_BUTTON_CLICK);
        SceneChange::fadeTo(SceneMap::create());
    }
    PopupLayer::onExit();
}
