/*
 * Builds the framed layer around a level's intro or result: picture, level title, close button
 * and, when the leaderboard experiment is on, a strip below. init() requests the scores of a
 * logged-in player, and showLeaderboardData() later takes the raw answer through parsing and
 * ranking to one card per positive score. CoreLibrary::isLeaderboardAlive is raised with the
 * request and dropped in closeOverlay(). The close button and the back key both end there, and it
 * leads back to the map.
 */
#include "game/layers/LayerBigIntroOutroFrame.h"

#include <algorithm>
#include <functional>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/core/Constants.h"
#include "game/core/ContactsManager.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/layers/IntroOutroPieces.h"
#include "game/scenes/SceneChange.h"
#include "game/scenes/SceneMap.h"
#include "game/model/Player.h"
#include "game/utils/ButtonConfig.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/AuthManager.h"
#include "services/LeaderboardUtils.h"
#include "services/QAPIHelper.h"
#include "services/QXPManager.h"

namespace {

const engine::Size kFramePictureSize(1000.f, 1500.f);
const engine::Size kStripSize(900.f, 420.f);
// Each card's slot in the scroll view. Card i stands at x = 180 x i + 90, so the third one (i = 2)
// is at 450.
constexpr float kCardWidth = 180.f;
// Enlarges decoded pictures only; the placeholder avatars stay at scale 1.
constexpr float kAvatarScale = 2.64f;

Player* player() { return GameManager::getInstance()->getPlayer(); }

// The size serves only the untextured fallback; a file that loads keeps its own size.
engine::Sprite* plainSprite(const std::string& file, const engine::Size& size) {
    engine::Sprite* s = engine::Sprite::create(file);
    if (s == nullptr) {
        s = engine::Sprite::create();
        s->setContentSize(size);
    }
    return s;
}

// The sprite of a friend's picture bytes, or null when they do not decode.
engine::Sprite* pictureSprite(const std::string& bytes) {
    engine::Image image;
    if (!image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) return nullptr;
    // The key comes from the bytes themselves, so the same picture maps to the same cache key
    // whichever card or frame shows it.
    const std::string key = "leaderboard_picture_" + std::to_string(std::hash<std::string>()(bytes));
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(&image, key);
    return texture != nullptr ? engine::Sprite::createWithTexture(texture) : nullptr;
}

}  // namespace

// Does not run init(); until that is called the frame has no content, and framePicture is not
// there for the cards.
LayerBigIntroOutroFrame* LayerBigIntroOutroFrame::create() {
    auto* frame = new LayerBigIntroOutroFrame();
    frame->autorelease();
    return frame;
}

bool LayerBigIntroOutroFrame::leaderboardFetchOn() {
    return QXPManager::getInstance()->getExperimentVariableBool("LEADERBOARD_FETCH");
}

bool LayerBigIntroOutroFrame::init() {
    if (!engine::Layer::init()) return false;
    // Read once, so that the picture's position, the score request and the strip agree with each
    // other.
    const bool fetch = leaderboardFetchOn();
    const engine::Size area(UIUtils::kDesignWidth, UIUtils::kDesignHeight);
    setContentSize(area);

    framePicture = IntroOutroPieces::frameSprite("frame_outro.png", kFramePictureSize);
    framePicture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Raised by a tenth of the layer's height when the strip has to fit underneath.
    IntroOutroPieces::place(framePicture, this, engine::Vec2(0.5f, fetch ? 0.6f : 0.5f), 1);

    Player* p = player();
    const bool loggedIn = p->isAccountKitConnected() || p->isFbLoginConnected();
    // Without a login no scores are requested, and addStrip() offers the login button instead.
    if (fetch && loggedIn) {
        LeaderboardUtils::getLocalLeaderboardData(CoreLibrary::currentLevel);
        CoreLibrary::isLeaderboardAlive = true;
    }

    engine::Label* title = IntroOutroPieces::label("Level " + std::to_string(CoreLibrary::currentLevel), 95);
    title->setAnchorPoint(engine::Vec2(0.5f, 0.6f));
    title->enableOutline(engine::Color4B(87, 175, 123, 255), 5);
    IntroOutroPieces::place(title, framePicture, engine::Vec2(0.5f, 0.9575f), 2);

    if (fetch) addStrip();

    closeButton = engine::ui::Button::create("button_close.png", "button_close_pressed.png",
                                             "button_close_pressed.png", engine::ui::TextureResType::PLIST);
    closeButton->addClickEventListener([this](engine::Ref* sender) { exitButtonPressed(sender); });
    // On level 1 the member ends up null, so code that uses closeButton has to check it. The key
    // listener below does not look at the level and works there too.
    if (CoreLibrary::currentLevel != 1) {
        IntroOutroPieces::place(closeButton, framePicture, engine::Vec2(0.965f, 0.95f), 3);
    } else {
        closeButton = nullptr;  // level 1 has no close button
    }

    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        // Returning before stopPropagation() leaves other keys, and a disabled back key, to the
        // remaining listeners.
        if (code != engine::EventKeyboard::KeyCode::KEY_BACK || CoreLibrary::isBackButtonDisabled) return;
        event->stopPropagation();
        closeOverlay();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener, this);
    return true;
}

// Fills the strip by state: logged out gives the login button, logged in but offline a message.
// Logged in and online it stays bare, since the cards arrive with showLeaderboardData().
void LayerBigIntroOutroFrame::addStrip() {
    strip = IntroOutroPieces::frameSprite("frame_local_leaderboard.png", kStripSize);
    strip->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    // Anchored by its top edge just above the picture's bottom edge, so it hangs below. With the
    // fallback sizes the top is at 0.027 x 1500 = 40.5 and the bottom at 40.5 - 420 = -379.5.
    IntroOutroPieces::place(strip, framePicture, engine::Vec2(0.5f, 0.027f), 2);

    Player* p = player();
    if (!p->isAccountKitConnected() && !p->isFbLoginConnected()) {
        loginButton = UIUtils::generateButton(ButtonConfig("       Login    ", 60, 4, 100));
        if (engine::Node* text = loginButton->getChildByTag(UIUtils::kButtonLabelTag)) text->setScale(1.4f);
        loginButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        loginButton->setCascadeOpacityEnabled(true);
        loginButton->addClickEventListener([this](engine::Ref* sender) { loginButtonPressed(sender); });
        QXPManager* xp = QXPManager::getInstance();
        // ACCOUNTKIT_CONNECT wins when both experiments are on; with neither, the button has no
        // login icon.
        if (xp->getExperimentVariableBool("ACCOUNTKIT_CONNECT")) {
            engine::Sprite* icon = plainSprite("overlays/settings/LoginIcon.png", engine::Size(60.f, 60.f));
            icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            icon->setColor(engine::Color3B(210, 179, 130));
            IntroOutroPieces::place(icon, loginButton, engine::Vec2(0.15f, 0.57f), 10);
        } else if (xp->getExperimentVariableBool("FBLOGIN_CONNECT")) {
            // A missing sheet frame just leaves the icon out, here and for the coins below; the
            // button does not depend on either.
            if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("fb_white_icon")) {
                icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                icon->setScale(1.5f);
                IntroOutroPieces::place(icon, loginButton, engine::Vec2(0.25f, 0.5f), 10);
            }
        }
        if (engine::Sprite* coins = engine::Sprite::createWithSpriteFrameName("icon_coin_stack")) {
            coins->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            coins->setScale(0.9f);
            IntroOutroPieces::place(coins, loginButton, engine::Vec2(0.96f, 0.2f), 0);
        }
        IntroOutroPieces::place(loginButton, strip, engine::Vec2(0.5f, 0.5f), 0);
    } else if (!Utilities::hasInternetConnection()) {
        engine::Label* offline =
            IntroOutroPieces::label("Please connect \nto the Internet", 65, engine::Color3B(194, 159, 91));
        IntroOutroPieces::place(offline, strip, engine::Vec2(0.5f, 0.5f), 12);
    }
}

// Updates run only between onEnter() and onExit(), which undoes the two steps in reverse order.
void LayerBigIntroOutroFrame::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

void LayerBigIntroOutroFrame::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

void LayerBigIntroOutroFrame::update(float) {}

void LayerBigIntroOutroFrame::loginButtonPressed(engine::Ref*) {
    // The button goes before the login starts, so a second tap cannot start another. The pointer
    // is cleared because the removed node may no longer exist.
    if (loginButton != nullptr) {
        loginButton->removeFromParent();
        loginButton = nullptr;
    }
    AuthManager::getInstance()->login();
}

void LayerBigIntroOutroFrame::exitButtonPressed(engine::Ref*) {
    // While a child pop-up is open, a tap on the close button must not take the frame away beneath
    // it.
    if (!childPopupOpen) closeOverlay();
}

// Drops the leaderboard flag first, so code that tests it no longer counts on this frame while it
// is being removed.
void LayerBigIntroOutroFrame::closeOverlay() {
    CoreLibrary::isLeaderboardAlive = false;
    UIUtils::removeSlidingChild(this, true, nullptr);
    // Over the map only the intro has to go. With no current scene, or one with another tag, a new
    // map is built and faded in.
    if (Constants::_currentScene != nullptr && Constants::_currentScene->getTag() == ESceneTags::MAP) {
        GameIntroOutroUIUtils::removeLevelIntro();
        return;
    }
    // An intro over a game scene: the scene built for it is not shown.
    GameIntroOutroUIUtils::releaseNextScreen();
    SceneChange::fadeTo(SceneMap::create());
}

// Walks down from "data" to the level's board, "perm---level-7" for level 7, whose members map a
// player id to an object with a score. Entries are appended to `out`, which is not cleared first.
// False means a wrong shape or at least one skipped entry; in the second case the good entries are
// still in `out`.
bool LayerBigIntroOutroFrame::parseLeaderboardEntries(const std::string& data, int level,
                                                      std::vector<Entry>& out) {
    rapidjson::Document doc;
    if (!QAPIHelper::parseAnswer(data, doc) || !doc.IsObject()) {
        engine::log("LayerBigIntroOutroFrame: the leaderboard answer is not a JSON object");
        return false;
    }
    auto root = doc.FindMember("data");
    if (root == doc.MemberEnd() || !root->value.IsObject()) {
        engine::log("LayerBigIntroOutroFrame: the leaderboard answer has no \"data\" object");
        return false;
    }
    const std::string board = "perm---level-" + std::to_string(level);
    auto levelBoard = root->value.FindMember(board.c_str());
    if (levelBoard == root->value.MemberEnd() || !levelBoard->value.IsObject()) {
        engine::log("LayerBigIntroOutroFrame: the leaderboard answer has no object for level %d", level);
        return false;
    }
    int skipped = 0;
    for (auto& member : levelBoard->value.GetObject()) {
        if (!member.value.IsObject()) {
            ++skipped;
            continue;
        }
        auto score = member.value.FindMember("score");
        // IsInt() also turns down fractions, numbers in quotes and values beyond the range of int.
        if (score == member.value.MemberEnd() || !score->value.IsInt()) {
            ++skipped;
            continue;
        }
        // Passing the length keeps an id whole even if it contains a null character.
        out.emplace_back(std::string(member.name.GetString(), member.name.GetStringLength()),
                         score->value.GetInt());
    }
    if (skipped > 0) {
        engine::log("LayerBigIntroOutroFrame: %d leaderboard entries without an integer score skipped", skipped);
        return false;
    }
    return true;
}

// Sorts by falling score, after replacing the player's entry with the local high score. With A
// 500, B 300 and the player 200 in the answer but 300 locally, the result is A, B, player. When
// the local score is 0, the player's entry from the answer stays as it is.
std::vector<LayerBigIntroOutroFrame::Entry> LayerBigIntroOutroFrame::rankEntries(std::vector<Entry> entries,
                                                                                 const std::string& ownId,
                                                                                 int ownScore) {
    if (ownScore > 0) {
        // The player's own card once, with the local high score.
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&ownId](const Entry& e) { return e.first == ownId; }),
                      entries.end());
        entries.emplace_back(ownId, ownScore);
    }
    // Stable, so equal scores keep their order; the player's entry, appended last, ranks behind
    // those it ties with.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.second > b.second; });
    return entries;
}

// Only the first call builds cards, as a second would lay another scroll view over the first. The
// flag is set before parsing, so an unreadable answer counts as that call. Needs init() to have
// made framePicture.
void LayerBigIntroOutroFrame::showLeaderboardData(std::string data, std::string) {
    if (leaderboardShown) return;
    leaderboardShown = true;

    std::vector<Entry> entries;
    // The result can be ignored: whatever was parsed is shown, and the player's own card can come
    // from the local high score alone.
    parseLeaderboardEntries(data, CoreLibrary::currentLevel, entries);
    Player* p = player();
    const std::string ownId = p->getQid();
    entries = rankEntries(std::move(entries), ownId, p->getHighScore(CoreLibrary::currentLevel));

    scrollView = engine::ui::ScrollView::create();
    scrollView->setSwallowTouches(false);
    scrollView->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scrollView->setScrollBarEnabled(false);
    scrollView->setTouchEnabled(true);
    scrollView->setBounceEnabled(true);
    scrollView->setAnchorPoint(engine::Vec2(0.f, 0.f));
    scrollView->setContentSize(engine::Size(690.f, 248.f));
    // Five entries make 900, wider than the 690 view, so the row scrolls sideways.
    scrollView->setInnerContainerSize(engine::Size(kCardWidth * static_cast<float>(entries.size()), 340.f));
    IntroOutroPieces::place(scrollView, framePicture, engine::Vec2(0.173f, 0.098f), 5);

    for (size_t i = 0; i < entries.size(); ++i) {
        // Scores of 0 or less sort to the end, so skipping them leaves no gap between cards and no
        // hole in the ranks.
        if (entries[i].second <= 0) continue;
        addCard(static_cast<int>(i), entries[i], entries[i].first == ownId);
    }
}

// The avatar is the root of the card: badge, name, score and border are its children, placed
// relative to its size. `index` is the rank counted from 0 and also sets the slot and the tag.
void LayerBigIntroOutroFrame::addCard(int index, const Entry& entry, bool own) {
    // The player's picture comes from the local profile. A friend's takes two lookups, from the
    // entry's id to the social id and from that to the bytes.
    const std::string bytes = own ? player()->getPicBuffer()
                                  : ContactsManager::getFbContactPicture(
                                        ContactsManager::getInstance()->getSnUidForQid(entry.first));
    // Fewer than two bytes counts as no picture; that and bytes that do not decode both lead to a
    // placeholder.
    engine::Sprite* avatar = bytes.size() >= 2 ? pictureSprite(bytes) : nullptr;
    float e = kAvatarScale;
    if (avatar == nullptr) {
        e = 1.f;
        // Rotates through five placeholder files: index 0 gives btn_2, index 3 btn_5 and index 4
        // btn_1.
        avatar = plainSprite("bg/leaderboard/btn_" + std::to_string((index + 1) % 5 + 1) + ".png",
                             engine::Size(150.f, 150.f));
    }
    avatar->setScale(e);
    avatar->setTag(kCardTagBase + index);
    avatar->setPosition(kCardWidth * static_cast<float>(index) + 90.f, 240.f);
    scrollView->getInnerContainer()->addChild(avatar, 15);

    if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("leaderBoard_Circle.png")) {
        // The avatar's scale also reaches its children, so each is scaled by the inverse: 2.64 x 1
        // / 2.64 = 1. Badge, texts and border thus look the same size on a picture and on a
        // placeholder. The rank number inherits this from the badge.
        badge->setScale(1.f / e);
        IntroOutroPieces::place(badge, avatar, engine::Vec2(0.05f, 0.95f), 20);
        IntroOutroPieces::place(IntroOutroPieces::label(std::to_string(index + 1), 35), badge,
                                engine::Vec2(0.5f, 0.5f), 10);
    }
    std::string name = "You";
    if (!own) {
        name = ContactsManager::getInstance()->getNameForQid(entry.first);
        if (name.empty()) name = "User";
    }
    engine::Label* nameLabel = IntroOutroPieces::label(name, 30, engine::Color3B(155, 104, 54));
    nameLabel->setScale(1.f / e);
    // A negative y lies below the avatar's bottom edge; the score goes further down, at -0.45.
    IntroOutroPieces::place(nameLabel, avatar, engine::Vec2(0.5f, -0.2f), 10);
    engine::Label* score = IntroOutroPieces::label(std::to_string(entry.second), 35);
    score->setScale(1.f / e);
    IntroOutroPieces::place(score, avatar, engine::Vec2(0.5f, -0.45f), 10);
    engine::Sprite* border = plainSprite("bg/leaderboard/Profile_WhiteBorder.png", engine::Size(150.f, 150.f));
    border->setScale(1.f / e);
    border->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The negative order puts the border behind the avatar instead of over it.
    IntroOutroPieces::place(border, avatar, engine::Vec2(0.5f, 0.5f), -1);
}
