/*
 * Lets the player pick friends to ask for a life. init reads the contacts and, for a connected
 * player, buildCells keeps those who can receive a request and lays them out in two columns.
 * userTapped flips a friend's mark, and giftingSendAsk turns the marks into one batch of requests
 * and slides the layer away. The friend list, marks and two button lists share one index, so they
 * must grow together. On leaving, onExit gives control back to a running game scene.
 */
#include "game/social/LayerMultiFriendSelector.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/core/Constants.h"
#include "game/core/ContactsManager.h"
#include "game/core/GameManager.h"
#include "game/core/GiftManager.h"
#include "game/layers/PendingReturnScene.h"
#include "game/model/Player.h"
#include "game/scenes/SceneGame.h"
#include "game/social/FriendPicture.h"
#include "game/social/LoginButton.h"
#include "game/utils/UIUtils.h"
#include "services/AuthManager.h"

namespace {
constexpr const char kBackground[] = "bg/mfs/beige_container.png";
constexpr const char kCell[] = "bg/mfs/Container_name.png";
constexpr const char kCornerDecoration[] = "overlays/generic/corner_deco.png";
}  // namespace

// Only constructs the picker and puts it in the autorelease pool. This function does not call init
// itself, so it reports no init failure.
LayerMultiFriendSelector* LayerMultiFriendSelector::create(MfsInfo info) {
    auto* picker = new LayerMultiFriendSelector(info);
    picker->autorelease();
    return picker;
}

// Builds one of three panels: friend cells with Ask, Invite alone when no friend can be asked, or
// Login when the player is not connected.
bool LayerMultiFriendSelector::init() {
    if (!PopupLayer::init()) return false;
    const std::vector<FBContact> contacts = ContactsManager::getInstance()->getAllFacebookContacts();
    engine::log("MFS FriendListSize: %lu", static_cast<unsigned long>(contacts.size()));
    for (const FBContact& c : contacts) engine::log("MFS Name: %s, snuid: %s", c.name.c_str(), c.fbId.c_str());

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Node* panel = engine::Node::create();
    panel->setContentSize(engine::Size(visible.width * 0.9f, visible.height * 0.7f));
    engine::Sprite* background = engine::Sprite::create(kBackground);
    background->setPositionNormalized(engine::Vec2(0.5f, 0.56f));
    panel->addChild(background);
    engine::Label* title = UIUtils::createLabel("Friends", Constants::UIFont, 70);
    title->setPositionNormalized(engine::Vec2(0.5f, 0.85f));
    title->enableOutline(engine::Color4B(169, 93, 36, 180), 5);
    panel->addChild(title, 1);

    if (GameManager::getInstance()->getPlayer()->isFbLoginConnected()) {
        // Must come before the test below, because it fills m_friends. Contacts may exist and
        // still leave the list empty once they are filtered.
        buildCells(background, contacts);
        if (!m_friends.empty()) {
            m_ask = UIUtils::generateButton(ButtonConfig("Ask", 60));
            m_ask->setPositionNormalized(engine::Vec2(0.5f, 0.12f));
            m_ask->addClickEventListener([this](engine::Ref* sender) { giftingSendAsk(sender); });
            panel->addChild(m_ask, 1);
        } else {
            m_invite = UIUtils::generateButton(ButtonConfig("Invite", 60, 1));
            m_invite->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
            m_invite->addClickEventListener([this](engine::Ref*) { inviteFriends(); });
            panel->addChild(m_invite, 1);
        }
    } else {
        engine::ui::Button* button = LoginButton::create();
        button->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
        button->addClickEventListener([this](engine::Ref*) { login(); });
        panel->addChild(button, 1);
    }
    UIUtils::addGenericOverlay(this, panel, "", 0.f, 0.f, true, " Ask Lives ", 70, true, true, kCornerDecoration);
    return true;
}

// Filters the contacts, then builds one cell per remaining friend. It appends to the member lists
// without clearing them, so it expects to run once per layer.
void LayerMultiFriendSelector::buildCells(engine::Node* background, const std::vector<FBContact>& contacts) {
    // The position in m_friends, not in the contact list, is the index used from here on. If the
    // second of three contacts is dropped, the third becomes index 1.
    for (const FBContact& c : contacts)
        if (GiftManager::canSendGift(c, 1)) m_friends.push_back(c);
    // Sized after filtering, with nobody marked at first; userTapped takes its valid index range
    // from this vector.
    m_selected.assign(m_friends.size(), false);
    const engine::Size cellSize = engine::Sprite::create(kCell)->getContentSize();
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll->setScrollBarEnabled(false);
    scroll->setBounceEnabled(true);
    scroll->setSwallowTouches(false);
    const engine::Size size(background->getContentSize().width * 0.95f, background->getContentSize().height * 0.95f);
    scroll->setContentSize(size);
    // Every selectable friend has a row: an odd count rounds up.
    const size_t rows = (m_friends.size() + 1) / 2;
    // Five friends need (5 + 1) / 2 = 3 rows and four friends need 2; no friends give a height of
    // 0.
    m_innerHeight = cellSize.height * static_cast<float>(rows);
    // Stretched to at least the visible height, so that a few rows sit at the top instead of the
    // bottom.
    const float inner = std::max(size.height, m_innerHeight);
    scroll->setInnerContainerSize(engine::Size(size.width, inner));
    // From its lower-left corner: the list spans 0.025 to 0.975 of the background.
    scroll->setAnchorPoint(engine::Vec2(0, 0));
    scroll->setPositionNormalized(engine::Vec2(0.025f, 0.025f));
    background->addChild(scroll);
    for (size_t i = 0; i < m_friends.size(); ++i) {
        const int index = static_cast<int>(i);
        // Even indices go to the left column and odd ones to the right, so friends read left to
        // right and then down.
        const float column = i % 2 == 0 ? 0.25f : 0.75f;
        engine::Sprite* cell = engine::Sprite::create(kCell);
        // Both friends of a pair share i / 2 and therefore the same height. Index 4 lands in row 2
        // on the left, 2.5 cell heights below the top of the inner area.
        cell->setPosition(engine::Vec2(size.width * column, inner - cellSize.height * (static_cast<float>(i / 2) + 0.5f)));
        scroll->addChild(cell);
        engine::Sprite* face = FriendPicture::create(m_friends[i].fbId, index);
        face->setPositionNormalized(engine::Vec2(0.15f, 0.5f));
        cell->addChild(face, 1);
        engine::Label* name = UIUtils::createLabel(m_friends[i].name, Constants::UIFont, 40);
        name->setColor(engine::Color3B(255, 255, 255));
        name->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
        cell->addChild(name, 1);
        engine::ui::Button* add = engine::ui::Button::create("buttons/common/add_button.png");
        engine::ui::Button* selected = engine::ui::Button::create("buttons/common/selected_button.png");
        // Both buttons sit on the same spot and call the same handler; which one is visible shows
        // the state of the mark.
        for (engine::ui::Button* b : {add, selected}) {
            b->setScale(1.1f);
            b->setPositionNormalized(engine::Vec2(0.88f, 0.5f));
            b->addClickEventListener([this, index](engine::Ref* sender) { userTapped(sender, index); });
            cell->addChild(b, 1);
        }
        selected->setVisible(false);
        m_addButtons.push_back(add);
        m_selectedButtons.push_back(selected);
    }
}

// Flips one friend's mark and swaps the visible button to match. An index outside the list is
// ignored, and the sender is not used because both buttons mean toggle.
void LayerMultiFriendSelector::userTapped(engine::Ref*, int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_selected.size()) return;
    const size_t i = static_cast<size_t>(index);
    m_selected[i] = !m_selected[i];
    m_selectedButtons[i]->setVisible(m_selected[i]);
    m_addButtons[i]->setVisible(!m_selected[i]);
}

// Sends the requests at most once per accepted press: when takePress refuses, nothing is sent and
// the layer stays as it is.
void LayerMultiFriendSelector::giftingSendAsk(engine::Ref*) {
    if (!takePress()) return;
    setDeclined(false);
    std::vector<GiftTemplate> requests;
    // Collects the marked friends in list order. With nobody marked the vector stays empty, and it
    // is still passed on and the layer still closes.
    for (size_t i = 0; i < m_friends.size(); ++i)
        if (m_selected[i]) requests.emplace_back(0, 1, m_friends[i].fbId, 0);
    GiftManager::getInstance()->batchRequestGifts(requests);
    UIUtils::removeSlidingChild(this, true, nullptr);
}

void LayerMultiFriendSelector::inviteFriends() { AuthManager::getInstance()->initiateFbInviteFriend(); }

void LayerMultiFriendSelector::login() { AuthManager::getInstance()->login(); }

void LayerMultiFriendSelector::onBackPressed() { UIUtils::handleChildLayerRemoval(this); }

void LayerMultiFriendSelector::onEnter() { PopupLayer::onEnter(); }

// Decides what a running game scene does once the picker is gone: return to buying lives if the
// pending return code asks for it, otherwise show the board again. In other scenes only the base
// class step runs.
void LayerMultiFriendSelector::onExit() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* game = dynamic_cast<SceneGame*>(scene)) {
        PendingReturnScene* pending = pendingReturnScene();
        if (pending != nullptr && pending->getPendingReturnCode() == PendingReturnScene::kReturnBuyLives) {
            // Run on the scene rather than on this layer, which is leaving and could not be relied
            // on to carry a delayed action.
            scene->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                      engine::CallFunc::create([] {
                                                          // The running scene is looked up again after the
                                                          // delay, so the callback holds no pointer to the
                                                          // scene or the layer and does nothing if the game
                                                          // scene has been replaced.
                                                          auto* now = dynamic_cast<SceneGame*>(
                                                              engine::Director::getInstance()->getRunningScene());
                                                          if (now != nullptr) now->purchaseLifeOverlay();
                                                      }),
                                                      nullptr));
        } else {
            // Also covers the case with no pending return scene at all, so the board does not stay
            // disabled behind a closed picker.
            game->enableGameGridAndBottomButtons();
        }
    }
    PopupLayer::onExit();
}
