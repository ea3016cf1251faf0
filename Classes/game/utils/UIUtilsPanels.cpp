// UIUtils: framed panels, the pulsing wait dots and the collect-goal icons.
#include "game/utils/UIUtils.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/SoundManager.h"

namespace {

// Builds framed panels out of stretched and mirrored pictures, plus two small widgets: waiting
// dots and goal icons with counts. The panel builders share the helpers below, which place pieces
// in panel coordinates with the origin at the bottom left, and a picture that fails to load is
// left out while the rest is still built. An overlay goes into the parent's tagged container when
// there is one, and its close button hands that same node to handleChildLayerRemoval, which slides
// the whole pop-up away.
const char* const kPanelBackground = "overlays/generic/bg.png";
const char* const kPanelCorner = "overlays/generic/corner_deco.png";
const char* const kLeftBorder = "overlays/generic/left_border.png";
const char* const kRightBorder = "overlays/generic/right_border.png";
const char* const kTopBorder = "overlays/generic/top_border.png";
const char* const kCoverPicture = "bg/blackOverlay.png";
const char* const kTitleBar = "buttons/common/title_bar.png";
constexpr engine::Color4B kTitleOutline{87, 175, 123, 255};
constexpr int kTitleOutlineWidth = 5;
constexpr engine::Color3B kGoalCountColour{200, 168, 104};
constexpr int kGoalCountSize = 50;
constexpr int kGoalIconZ = 12;
constexpr float kGoalIconScale = 1.2f;
constexpr size_t kTileColours = 6;

// Null when the file gives no sprite, so callers test the result before they flip, turn, scale or
// add it.
engine::Sprite* picture(const std::string& file, const engine::Vec2& anchor, const engine::Vec2& at) {
    engine::Sprite* s = engine::Sprite::create(file);
    if (s == nullptr) return nullptr;
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    return s;
}

// Scale that brings a length to the wanted one: 600 wanted from a 200 wide picture gives 3. A zero
// length gives 1, which avoids a division by zero.
float factor(float want, float have) { return have > 0.f ? want / have : 1.f; }

void stretch(engine::Sprite* s, float width, float height) {
    const engine::Size& own = s->getContentSize();
    s->setScale(factor(width, own.width), factor(height, own.height));
}

void addIfAny(engine::Node* parent, engine::Node* child) {
    if (child != nullptr) parent->addChild(child);
}

void addBackground(engine::Node* panel, const std::string& file, float w, float h) {
    engine::Sprite* bg = picture(file, engine::Vec2(0.f, 0.f), engine::Vec2(0.f, 0.f));
    if (bg == nullptr) return;
    stretch(bg, w, h);
    panel->addChild(bg);
}

// The corner art is used as it stands at the top left and mirrored at the top right, so one
// picture serves both. Anchors sit on the outer corner, which keeps the pieces inside the panel.
void addTopCorners(engine::Node* panel, const std::string& file, float w, float h) {
    addIfAny(panel, picture(file, engine::Vec2(0.f, 1.f), engine::Vec2(0.f, h)));
    if (engine::Sprite* mirrored = picture(file, engine::Vec2(1.f, 1.f), engine::Vec2(w, h))) {
        mirrored->setFlippedX(true);
        panel->addChild(mirrored);
    }
}

void addBottomCorners(engine::Node* panel, const std::string& file, float w) {
    // Rotation turns the sprite about its anchor. With the top right anchor at the origin it would
    // hang outside the panel, below and to the left; the half turn swings it inside, above and to
    // the right. Flip and half turn together amount to an upside-down copy of the top left corner.
    if (engine::Sprite* left = picture(file, engine::Vec2(1.f, 1.f), engine::Vec2(0.f, 0.f))) {
        left->setRotation(180.f);
        left->setFlippedX(true);
        panel->addChild(left);
    }
    // The same half turn about the top left anchor brings this piece in from beyond the right
    // edge. It needs no flip, because a half turn alone makes a top left corner into a bottom
    // right one.
    if (engine::Sprite* right = picture(file, engine::Vec2(0.f, 1.f), engine::Vec2(w, 0.f))) {
        right->setRotation(180.f);
        panel->addChild(right);
    }
}

// Left and right borders scaled to the height, top and bottom to the width.
void addBorders(engine::Node* panel, float w, float h) {
    for (auto side : {std::make_pair(kLeftBorder, 0.f), std::make_pair(kRightBorder, w)}) {
        if (engine::Sprite* s = picture(side.first, engine::Vec2(0.5f, 0.f), engine::Vec2(side.second, 0.f))) {
            s->setScaleY(factor(h, s->getContentSize().height));
            panel->addChild(s);
        }
    }
    // The top border art serves both edges, centred 10 units inside them: a panel 300 high gets
    // its strips at y 290 and y 10.
    for (float y : {h - 10.f, 10.f}) {
        if (engine::Sprite* s = picture(kTopBorder, engine::Vec2(0.f, 0.5f), engine::Vec2(0.f, y))) {
            s->setScaleX(factor(w, s->getContentSize().width));
            panel->addChild(s);
        }
    }
}

// Picks the node that overlays are attached to: the parent itself when it carries the container
// tag, else its direct child with that tag, else the parent unchanged. Deeper descendants are not
// searched. The parent must not be null.
engine::Node* containerOf(engine::Node* parent) {
    if (parent->getTag() == UIUtils::kContainerTag) return parent;
    engine::Node* container = parent->getChildByTag(UIUtils::kContainerTag);
    return container != nullptr ? container : parent;
}

}  // namespace

// Returns a panel that is not attached to anything, so the caller places and adds it. Its pieces
// are positioned from the given size and do not follow a later change of it.
engine::Sprite* UIUtils::getGenericSprite(const engine::Size& size, bool topCorners, bool bottomCorners) {
    engine::Sprite* panel = engine::Sprite::create();
    panel->setContentSize(size);
    addBackground(panel, kPanelBackground, size.width, size.height);
    if (topCorners) addTopCorners(panel, kPanelCorner, size.width, size.height);
    if (bottomCorners) addBottomCorners(panel, kPanelCorner, size.width);
    addBorders(panel, size.width, size.height);
    return panel;
}

// Returns the panel already attached, or null when parent or content is null. The cover and the
// panel become siblings in the container, while the content becomes a child of the panel and
// determines its size.
engine::Sprite* UIUtils::addGenericOverlay(engine::Node* parent, engine::Node* content,
                                           const std::string& background, float x, float y, bool showClose,
                                           const std::string& title, int titleFontSize, bool bottomCorners,
                                           bool topCorners, const std::string& cornerSprite) {
    if (parent == nullptr || content == nullptr) return nullptr;
    parent = containerOf(parent);
    // Fractions are dropped so that the frame is built on whole units: content 300.7 wide gets a
    // frame 300 wide.
    const float cw = static_cast<float>(static_cast<int>(content->getContentSize().width));
    const float ch = static_cast<float>(static_cast<int>(content->getContentSize().height));
    const engine::Size& area = parent->getContentSize();

    if (engine::Sprite* cover = picture(kCoverPicture, engine::Vec2(0.5f, 0.5f),
                                        engine::Vec2(area.width / 2.f, area.height / 2.f))) {
        stretch(cover, area.width, area.height);
        cover->setOpacity(0);
        parent->addChild(cover, 0);
    }

    engine::Sprite* panel = engine::Sprite::create();
    if (!background.empty()) {
        addBackground(panel, background, cw, ch);
    } else {
        // Corner pieces go only with the generic background.
        addBackground(panel, kPanelBackground, cw, ch);
        if (topCorners) addTopCorners(panel, cornerSprite, cw, ch);
        if (bottomCorners) addBottomCorners(panel, cornerSprite, cw);
    }
    addBorders(panel, cw, ch);

    if (!title.empty()) {
        if (engine::Sprite* bar = engine::Sprite::create(kTitleBar)) {
            bar->setPositionNormalized(engine::Vec2(0.5f, 1.f));
            panel->addChild(bar);
        }
        engine::Label* label = createLabel(title, Constants::UIFont, titleFontSize);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPositionNormalized(engine::Vec2(0.5f, 1.f));
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setVerticalAlignment(engine::TextVAlignment::CENTER);
        label->enableOutline(kTitleOutline, kTitleOutlineWidth);
        panel->addChild(label);
    }

    if (showClose) {
        engine::ui::Button* close =
            engine::ui::Button::create("button_close.png", "button_close_pressed.png", "button_close_pressed.png",
                                       engine::ui::TextureResType::PLIST);
        close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        close->setPosition(cw, ch);
        // The captured parent is the node containerOf chose, not necessarily the argument passed
        // in. A tagged container makes handleChildLayerRemoval move up to the pop-up holding it;
        // an untagged node is itself slid out. The button sits below that node in the tree.
        close->addClickEventListener([parent](engine::Ref*) {
            SoundManager::playEffects(EFFECT_BUTTON_CLICK);
            handleChildLayerRemoval(parent);
        });
        panel->addChild(close);
    }

    panel->addChild(content);
    // The title's normalized position (0.5, 1) is a fraction of this size, so it takes the title
    // to the middle of the top edge.
    panel->setContentSize(content->getContentSize());
    // Both zero asks for the centre of the container. Otherwise x and y are halved, so passing 800
    // and 600 puts the panel at (400, 300), and x 0 with y 600 gives (0, 300).
    if (x == 0.f && y == 0.f) {
        panel->setPosition(area.width / 2.f, area.height / 2.f);
    } else {
        panel->setPosition(x / 2.f, y / 2.f);
    }
    parent->addChild(panel, 0);
    return panel;
}

// The outer label has no text; it holds three one-dot labels. Its own action drives them through
// TargetedAction, so the pulse belongs to the returned node and the caller needs to add just that
// one. The size is cut to a whole number for the font.
engine::Label* UIUtils::getPulsingDots(const std::string& font, float size) {
    engine::Label* dots = engine::Label::create();
    dots->setContentSize(engine::Size(50.f, 10.f));
    dots->setCascadeColorEnabled(true);
    dots->setCascadeOpacityEnabled(true);
    engine::Label* dot[3];
    const float xs[3] = {10.f, 30.f, 50.f};
    for (int i = 0; i < 3; ++i) {
        dot[i] = createLabel(".", font, static_cast<int>(size));
        dot[i]->setPosition(xs[i], 5.f);
        dots->addChild(dot[i]);
    }
    auto fadeIn = [](engine::Node* n) { return engine::TargetedAction::create(n, engine::FadeIn::create(0.1f)); };
    auto fadeOut = [](engine::Node* n) { return engine::TargetedAction::create(n, engine::FadeOut::create(0.15f)); };
    // One round lasts 1.95 s: three times 0.1 s fade and 0.25 s wait, then 0.15 s for all dots to
    // fade together and a 0.75 s pause.
    dots->runAction(engine::RepeatForever::create(engine::Sequence::create(
        fadeIn(dot[0]), engine::DelayTime::create(0.25f), fadeIn(dot[1]), engine::DelayTime::create(0.25f),
        fadeIn(dot[2]), engine::DelayTime::create(0.25f),
        engine::Spawn::create(fadeOut(dot[0]), fadeOut(dot[1]), fadeOut(dot[2]), nullptr),
        engine::DelayTime::create(0.75f), nullptr)));
    return dots;
}

// Goals are placed from the last colour to the first, and each non-zero count takes the next
// position. With counts {5, 0, 3} and positions {A, B}, the third tile goes to A and the first to
// B. The vectors are copies, so using up positions leaves the caller's list alone.
void UIUtils::addCollectObjectiveGoal(engine::Node* parent, std::vector<int> counts,
                                      std::vector<engine::Vec2> positions, int globalZ) {
    if (parent == nullptr) return;
    const std::string* tiles[kTileColours] = {&Constants::AssetTile01, &Constants::AssetTile02,
                                               &Constants::AssetTile03, &Constants::AssetTile04,
                                               &Constants::AssetTile05, &Constants::AssetTile06};
    for (size_t i = counts.size(); i-- > 0;) {
        if (counts[i] == 0) continue;
        if (positions.empty()) return;  // more goals than places: the rest are not shown
        const engine::Vec2 at = positions.front();
        positions.erase(positions.begin());
        // Checked after the position is taken: a non-zero count beyond the sixth colour uses up a
        // place but shows nothing, and the check keeps the index inside tiles.
        if (i >= kTileColours) continue;
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(*tiles[i]);
        if (icon == nullptr) continue;
        icon->setScale(kGoalIconScale);
        if (globalZ != 0) icon->setGlobalZOrder(static_cast<float>(globalZ));
        parent->addChild(icon, kGoalIconZ);
        icon->setPositionNormalized(at);
        engine::Label* count = createLabel(std::to_string(counts[i]), Constants::UIFont, kGoalCountSize);
        count->setTextColor(engine::Color4B(kGoalCountColour));
        // A negative fraction places the count below the icon's bottom edge, by 0.4 of the icon's
        // height. As a child of the icon it is also enlarged by the icon's scale.
        count->setPositionNormalized(engine::Vec2(0.5f, -0.4f));
        if (globalZ != 0) count->setGlobalZOrder(static_cast<float>(globalZ));
        icon->addChild(count);
    }
}
