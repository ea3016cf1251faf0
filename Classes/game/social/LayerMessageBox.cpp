/*
 * Shows the gift messages as a scrolling list and passes the player's answers to GiftManager. init
 * reads the messages once and builds either the rows with an Invite button or a Login button,
 * depending on the Facebook login. A tap on a row goes through giftButtonClick, which closes that
 * row and accepts or sends the gift. The row vectors filled by buildRows are what later steps use
 * to find a row's background and button. While a map scene runs, opening the layer clears its
 * message alert and closing it turns map scrolling back on.
 */
#include "game/social/LayerMessageBox.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/core/Constants.h"
#include "game/core/ContactsManager.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManager.h"
#include "game/model/Player.h"
#include "game/scenes/SceneMap.h"
#include "game/social/FriendPicture.h"
#include "game/core/GiftManager.h"
#include "game/social/LoginButton.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"
#include "services/AuthManager.h"
#include "services/JavaQuery.h"

namespace {

constexpr const char kBackground[] = "bg/mfs/beige_container.png";
constexpr const char kRow[] = "bg/mfs/Container_large.png";
constexpr const char kCornerDecoration[] = "overlays/generic/corner_deco.png";

// The tag is compared before the cast, and the result is null for no scene or a scene of another
// kind, so the enter and exit hooks simply skip the map then.
SceneMap* runningMap() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getTag() != ESceneTags::MAP) return nullptr;
    return dynamic_cast<SceneMap*>(scene);
}

}  // namespace

LayerMessageBox* LayerMessageBox::create() { return PopupLayer::create<LayerMessageBox>(); }

bool LayerMessageBox::init() {
    if (!PopupLayer::init()) return false;
    // Held by value: rows are built from this list, and messages that arrive later do not appear
    // in an open box.
    const std::vector<GiftTemplate> messages = GiftManager::getInstance()->getMessages();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_panel = engine::Node::create();
    m_panel->setContentSize(engine::Size(visible.width * 0.9f, visible.height * 0.7f));
    engine::Sprite* background = engine::Sprite::create(kBackground);
    background->setPositionNormalized(engine::Vec2(0.5f, 0.56f));
    m_panel->addChild(background);

    Player* player = GameManager::getInstance()->getPlayer();
    // The messages are shown only to a connected player; otherwise the list is ignored and the
    // panel offers just the login.
    if (player->isFbLoginConnected()) {
        if (messages.empty()) {
            engine::Label* none = UIUtils::createLabel("You don't have any new\nmessages!", Constants::UIFont, 70);
            none->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
            background->addChild(none);
        } else {
            buildRows(background, messages);
        }
        engine::ui::Button* invite = UIUtils::generateButton(ButtonConfig("Invite", 60, 1));
        invite->setPositionNormalized(engine::Vec2(0.5f, 0.15f));
        invite->addClickEventListener([this](engine::Ref*) { inviteFriends(); });
        m_panel->addChild(invite, 1);
    } else {
        engine::ui::Button* button = LoginButton::create();
        button->setActionTag(kLoginActionTag);
        button->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
        button->addClickEventListener([this](engine::Ref*) { login(); });
        m_panel->addChild(button, 1);
    }
    UIUtils::addGenericOverlay(this, m_panel, "", 0.f, 0.f, true, "  Messages  ", 70, true, true, kCornerDecoration);
    // Runs after buildRows, because it walks m_rowButtons. With no rows or no login the vector is
    // empty and nothing happens.
    refreshButtonStates();
    return true;
}

// Lays the rows out from top to bottom in message order. It appends to both row vectors once per
// message, so index i means the same row in each of them and in the captured row number.
void LayerMessageBox::buildRows(engine::Node* background, const std::vector<GiftTemplate>& messages) {
    // This sprite is made only to measure the row image; its height is the distance between row
    // centres.
    const float pitch = engine::Sprite::create(kRow)->getContentSize().height;
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll->setScrollBarEnabled(false);
    scroll->setBounceEnabled(true);
    scroll->setSwallowTouches(false);
    const engine::Size size(background->getContentSize().width * 0.95f, background->getContentSize().height * 0.95f);
    scroll->setContentSize(size);
    // The inner area is never smaller than the visible one, so a short list still starts at the
    // top. With a pitch of 200 and a height of 900, three rows give 900 and six rows give 1200.
    const float inner = std::max(size.height, pitch * static_cast<float>(messages.size()));
    scroll->setInnerContainerSize(engine::Size(size.width, inner));
    // From its lower-left corner: the list spans 0.025 to 0.975 of the background.
    scroll->setAnchorPoint(engine::Vec2(0, 0));
    scroll->setPositionNormalized(engine::Vec2(0.025f, 0.025f));
    background->addChild(scroll);
    ContactsManager* contacts = ContactsManager::getInstance();
    for (size_t i = 0; i < messages.size(); ++i) {
        const GiftTemplate message = messages[i];
        const int row = static_cast<int>(i);
        engine::Sprite* cell = engine::Sprite::create(kRow);
        // The y axis points up, so rows are counted down from the inner height. With an inner
        // height of 900 and a pitch of 200, row 0 is centred at 800 and row 2 at 400.
        cell->setPosition(engine::Vec2(size.width / 2, inner - pitch * (static_cast<float>(i) + 0.5f)));
        scroll->addChild(cell);
        m_rowBackgrounds.push_back(cell);

        engine::Sprite* pointer = engine::Sprite::create("map/nodes/Friend_Pointer_Leaderboard.png");
        pointer->setPositionNormalized(engine::Vec2(0.12f, 0.5f));
        cell->addChild(pointer, 1);
        engine::Sprite* face = FriendPicture::create(message.friendId, row);
        face->setPositionNormalized(engine::Vec2(0.47f, 0.57f));
        // The negative order draws the face behind the pointer image, which acts as its frame.
        pointer->addChild(face, -1);

        // The name is cut to the contact manager's byte limit before it reaches the label.
        const std::string name =
            java_query::bounded(contacts->getFBContactforFbId(message.friendId).name, ContactsManager::kMaxNameBytes);
        engine::Label* who = UIUtils::createLabel(name, Constants::UIFont, 40);
        who->setPositionNormalized(engine::Vec2(0.35f, 0.65f));
        cell->addChild(who, 1);
        engine::Label* what = UIUtils::createLabel(message.kind == 1 ? "Sent you a life" : "Is asking for a Life",
                                                   Constants::UIFont, 40);
        what->setPositionNormalized(engine::Vec2(0.35f, 0.35f));
        cell->addChild(what, 1);

        engine::ui::Button* button =
            UIUtils::generateButton(ButtonConfig(message.kind == 1 ? "Collect" : "Send", 80));
        button->setTag(kRowButtonTag);
        // The action tag carries the message kind, which is how refreshButtonStates tells Collect
        // buttons from Send buttons without the message.
        button->setActionTag(message.kind);
        button->setScale(0.5f);
        button->setPositionNormalized(engine::Vec2(0.82f, 0.5f));
        if (engine::Sprite* heart = engine::Sprite::createWithSpriteFrameName("icon_heart.png")) button->addChild(heart, 1);
        // The message is captured by value, since the vector it came from is gone once init
        // returns.
        button->addClickEventListener(
            [this, row, message](engine::Ref* sender) { giftButtonClick(sender, row, message); });
        cell->addChild(button, 1);
        m_rowButtons.push_back(button);
    }
}

// Disables the Collect buttons while the player's lives are full and leaves the Send buttons
// alone. It never enables a button again, so a row closed here stays closed for as long as this
// layer is open.
void LayerMessageBox::refreshButtonStates() {
    if (!GameManager::getInstance()->getPlayer()->isLifeFull()) return;
    for (engine::ui::Button* button : m_rowButtons)
        if (button->getTag() == kRowButtonTag && button->getActionTag() == 1) UIUtils::disableButton(button);
}

// Handles one answer per row: the button is hidden and disabled before the gift manager is called,
// so a second tap on the same row stops at the guard.
void LayerMessageBox::giftButtonClick(engine::Ref* sender, int rowIndex, const GiftTemplate& message) {
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (button == nullptr || !button->isEnabled() || !button->isVisible()) return;
    button->setVisible(false);
    button->setEnabled(false);
    // The index is checked against the built rows, so a call with an unknown row still handles the
    // gift and only skips the tick.
    if (rowIndex >= 0 && static_cast<size_t>(rowIndex) < m_rowBackgrounds.size()) {
        engine::Node* cell = m_rowBackgrounds[static_cast<size_t>(rowIndex)];
        // The heart takes the place of the hidden button, at the same position in the cell, with
        // the tick as its child.
        if (engine::Sprite* heart = engine::Sprite::createWithSpriteFrameName("icon_heart.png")) {
            heart->setScale(0.6f);
            heart->setPositionNormalized(engine::Vec2(0.82f, 0.5f));
            cell->addChild(heart, 1);
            engine::Sprite* tick = engine::Sprite::create("bg/GreenTickMark.png");
            tick->setScale(1.5f);
            tick->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
            heart->addChild(tick, 1);
        }
    }
    if (message.kind == 1) {
        GiftManager::getInstance()->acceptGift(message);
        // The life just accepted may have filled the player up, in which case the remaining
        // Collect buttons have to close too.
        refreshButtonStates();
    } else {
        GiftManager::getInstance()->sendGift(message);
    }
}

void LayerMessageBox::inviteFriends() { AuthManager::getInstance()->initiateFbInviteFriend(); }

void LayerMessageBox::login() { AuthManager::getInstance()->login(); }

// Adds an icon for a gift type as a child of the given sprite. Types 0 and below and 3 to 100
// match no branch and add nothing, as does an image that cannot be created.
void LayerMessageBox::getGiftIcon(engine::Sprite* sprite, int type) {
    if (sprite == nullptr) return;
    engine::Sprite* icon = nullptr;
    if (type == 1) {
        icon = engine::Sprite::create("Animations/sharing_garden/extra_life.png");
        if (icon != nullptr) icon->setScale(0.6f);
    } else if (type == 2) {
        icon = engine::Sprite::createWithSpriteFrameName("icon_heart.png");
    } else if (type >= 101) {
        // Item types are offset by 100: type 101 looks up item 1, type 105 item 5. An unknown item
        // leaves the icon null.
        if (const Item* item = ItemManager::getInstance()->getItem(type - 100))
            icon = engine::Sprite::create(item->imgPath);
    }
    if (icon != nullptr) sprite->addChild(icon);
}

void LayerMessageBox::onBackPressed() { UIUtils::handleChildLayerRemoval(this); }

void LayerMessageBox::onEnter() {
    PopupLayer::onEnter();
    if (SceneMap* map = runningMap()) map->showMsgAlert(false);
}

void LayerMessageBox::onExit() {
    // Scrolling is restored on the map that is running at this moment; if another scene has taken
    // over, there is nothing to restore.
    if (SceneMap* map = runningMap()) map->enableMapScroll(true);
    PopupLayer::onExit();
}
