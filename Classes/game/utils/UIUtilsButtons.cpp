// UIUtils: framed, colour-coded buttons with a pressed look.
#include "game/utils/UIUtils.h"

#include <array>

#include "engine/base/Rect.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"

namespace {

using TouchPhase = engine::ui::Widget::TouchEventType;

// Pairs a body colour with the corner frame drawn to match it, so one index selects both.
struct ButtonColour {
    engine::Color3B body;
    const char* cornerFrame;
};

// By colour index; any index outside the table draws as the first row.
constexpr std::array<ButtonColour, 5> kButtonColours{{
    {{154, 221, 98}, "btn_green_edge.png"},
    {{81, 161, 231}, "btn_blue_edge.png"},
    {{237, 209, 113}, "btn_gold_edge.png"},
    {{210, 65, 65}, "btn_red_edge.png"},
    {{59, 87, 157}, "btn_fb_blue_edge.png"},
}};

const char* const kOuterEdgeFrame = "btn_blue_border_edge.png";
const char* const kGreyedEdgeFrame = "btn_greyed_edge.png";
constexpr engine::Color3B kRimColour{113, 191, 193};
constexpr uint8_t kPressedOpacity = 100;

// The range is tested before the cast, so -1 cannot turn into a huge index; -1 and 5 both give row
// 0. The reference points into the constant table and stays valid.
const ButtonColour& colourOf(const ButtonConfig& config) {
    const bool known = config.colorIndex >= 0 && config.colorIndex < static_cast<int>(kButtonColours.size());
    return kButtonColours[known ? static_cast<size_t>(config.colorIndex) : 0];
}

// Drops the fraction, so 153.9 gives 153; sizes and corner positions are kept on whole units this
// way.
int whole(float v) { return static_cast<int>(v); }

// An untextured rectangle anchored at its lower-left corner.
engine::Sprite* rectangle(float width, float height, float x, float y, const engine::Color3B& colour) {
    engine::Sprite* s = engine::Sprite::create();
    // With no picture to take a size from, the sprite gets its size from this rectangle.
    s->setTextureRect(engine::Rect(0.f, 0.f, width, height));
    s->setAnchorPoint(engine::Vec2(0.f, 0.f));
    s->setPosition(x, y);
    s->setColor(colour);
    return s;
}

// The piece builders return null for a missing frame or an unsuitable position; such a piece is
// simply left out.
void addIfAny(engine::Node* parent, engine::Node* child) {
    if (child != nullptr) parent->addChild(child);
}

// A frame stretched over the whole button.
void addStretchedFrame(engine::Node* button, const char* frame, float width, float height) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
    if (s == nullptr) return;
    s->setAnchorPoint(engine::Vec2(0.f, 0.f));
    s->setPosition(0.f, 0.f);
    const engine::Size& own = s->getContentSize();
    // Each axis is scaled on its own: a 100 x 50 frame on a 300 x 100 button gets 3 across and 2
    // up. A frame of zero size keeps its scale, which avoids a division by zero.
    if (own.width > 0.f && own.height > 0.f) s->setScale(width / own.width, height / own.height);
    button->addChild(s);
}

// Many pieces share the one tag, so the loop visits all direct children instead of stopping at the
// first match.
void showPressedLook(engine::Node* button, bool shown) {
    for (engine::Node* child : button->getChildren())
        if (child->getTag() == UIUtils::kPressedLookTag) child->setVisible(shown);
}

constexpr std::array<SpritePos, 4> kCornerOrder{SpritePos::TOP_LEFT, SpritePos::TOP_RIGHT,
                                                SpritePos::BOTTOM_RIGHT, SpritePos::BOTTOM_LEFT};

}  // namespace

engine::Color3B UIUtils::getButtonColorCode(const ButtonConfig& config) { return colourOf(config).body; }

std::string UIUtils::getButtonEdgeSpriteName(const ButtonConfig& config) { return colourOf(config).cornerFrame; }

// One corner picture serves all four corners, turned in quarter turns from the top-left. It is
// anchored at its centre so that turning does not shift it. A 24 x 24 frame on a button 300 wide
// and 100 high sits at (289, 88) for the top right and (12, 12) for the bottom left.
engine::Sprite* UIUtils::getEdgeSprite(SpritePos pos, const ButtonConfig& config, int height, int width,
                                       bool greyed) {
    float rotation = 0.f;
    bool top = false, right = false;
    switch (pos) {
        case SpritePos::TOP_LEFT: top = true; rotation = 0.f; break;
        case SpritePos::TOP_RIGHT: top = right = true; rotation = 90.f; break;
        case SpritePos::BOTTOM_RIGHT: right = true; rotation = 180.f; break;
        case SpritePos::BOTTOM_LEFT: rotation = 270.f; break;
        default: return nullptr;
    }
    const std::string frame = greyed ? std::string(kGreyedEdgeFrame) : getButtonEdgeSpriteName(config);
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
    if (s == nullptr) return nullptr;
    const float w = s->getContentSize().width;
    const float h = s->getContentSize().height;
    const float W = static_cast<float>(width);
    const float H = static_cast<float>(height);
    s->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const int x = right ? whole(W - w / 2.f + 1.f) : whole(w / 2.f);
    const int y = top ? whole(H - h / 2.f + 0.5f) : whole(h / 2.f + 0.5f);
    s->setPosition(static_cast<float>(x), static_cast<float>(y));
    s->setRotation(rotation);
    return s;
}

// Bands are 24 thick and run from 22 to 24 short of the far end, leaving the ends to the corner
// pieces. At 300 x 100 the top band is 254 x 24 at (22, 76) and the left one 24 x 54 at (0, 22).
engine::Sprite* UIUtils::getEdgeLineSprites(SpritePos pos, const ButtonConfig& config, int height, int width) {
    const float W = static_cast<float>(width);
    const float H = static_cast<float>(height);
    const engine::Color3B colour = getButtonColorCode(config);
    switch (pos) {
        case SpritePos::TOP: return rectangle(W - 46.f, 24.f, 22.f, H - 24.f, colour);
        case SpritePos::BOTTOM: return rectangle(W - 46.f, 24.f, 22.f, 0.f, colour);
        case SpritePos::LEFT: return rectangle(24.f, H - 46.f, 0.f, 22.f, colour);
        case SpritePos::RIGHT: return rectangle(24.f, H - 46.f, W - 24.f, 22.f, colour);
        default: return nullptr;
    }
}

// The ornament is the same for every button colour, so the config is not read. The offsets are
// tied to the frame's artwork and to the rim strips in generateButton; change them together.
engine::Sprite* UIUtils::getOuterEdgeSprite(SpritePos pos, const ButtonConfig&, int height, int width) {
    const float W = static_cast<float>(width);
    const float H = static_cast<float>(height);
    engine::Vec2 anchor(0.5f, 0.5f);
    engine::Vec2 at;
    float rotation = 0.f;
    switch (pos) {
        // The top-left ornament alone hangs from its lower-left corner.
        case SpritePos::TOP_LEFT: anchor = engine::Vec2(0.f, 0.f); at = engine::Vec2(-11.f, H - 20.f); break;
        case SpritePos::TOP_RIGHT: at = engine::Vec2(W - 4.f, H - 4.f); rotation = 90.f; break;
        case SpritePos::BOTTOM_LEFT: at = engine::Vec2(4.f, 5.f); rotation = 270.f; break;
        case SpritePos::BOTTOM_RIGHT: at = engine::Vec2(W - 3.f, 6.f); rotation = 180.f; break;
        default: return nullptr;
    }
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(kOuterEdgeFrame);
    if (s == nullptr) return nullptr;
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    s->setRotation(rotation);
    return s;
}

engine::ui::Button* UIUtils::generateButton(const std::string& text) { return generateButton(ButtonConfig(text)); }

// The label is made first because its measured size decides the button's size. Children are then
// added from back to front: ornaments, rim, bands, body, corners, stretched frames, label and
// finally the hidden pressed look, which therefore also darkens the label when shown. Changing the
// order changes what covers what.
engine::ui::Button* UIUtils::generateButton(ButtonConfig config) {
    engine::Label* label = createLabel(config.text, Constants::UIFont, config.fontSize);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setTag(kButtonLabelTag);
    // Slightly above the middle: on a button 100 high the label's centre is at 57.
    label->setPositionNormalized(engine::Vec2(0.5f, 0.57f));
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setVerticalAlignment(engine::TextVAlignment::TOP);

    // A label 153.9 wide with a size value of 100 gives a width of 253.
    const int width = whole(static_cast<float>(config.sizeValue) + label->getContentSize().width);
    const int height = whole(label->getContentSize().height + 50.f);
    const float W = static_cast<float>(width);
    const float H = static_cast<float>(height);

    engine::ui::Button* button = engine::ui::Button::create();
    button->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // Turned off before the size is set, so that the button keeps the computed size rather than
    // one taken from its own content.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(engine::Size(W, H));
    button->setCascadeOpacityEnabled(true);

    for (SpritePos pos : {SpritePos::TOP_LEFT, SpritePos::TOP_RIGHT, SpritePos::BOTTOM_LEFT, SpritePos::BOTTOM_RIGHT})
        addIfAny(button, getOuterEdgeSprite(pos, config, height, width));

    // The four rim strips are 10 thick and lie around the content area, so the drawn button is
    // larger than its content size. At a width of 300 the top strip runs from 12 to 288, leaving
    // the ends to the ornaments.
    button->addChild(rectangle(W - 24.f, 10.f, 12.f, H, kRimColour));
    button->addChild(rectangle(W - 24.f, 10.f, 12.f, -9.f, kRimColour));
    button->addChild(rectangle(10.f, H - 24.f, -10.f, 12.f, kRimColour));
    button->addChild(rectangle(10.f, H - 24.f, W, 11.f, kRimColour));

    for (SpritePos pos : {SpritePos::TOP, SpritePos::BOTTOM, SpritePos::LEFT, SpritePos::RIGHT})
        addIfAny(button, getEdgeLineSprites(pos, config, height, width));

    // Fills the area inside the four 24-thick bands.
    button->addChild(rectangle(W - 48.f, H - 48.f, 24.f, 24.f, getButtonColorCode(config)));

    for (SpritePos pos : kCornerOrder) addIfAny(button, getEdgeSprite(pos, config, height, width, false));

    addStretchedFrame(button, "button_bg.png", W, H);
    addStretchedFrame(button, "button_bg_lower.png", W, H);

    button->addChild(label);

    // The pressed look: darkened body and bands, grey corners.
    const engine::Color3B black = engine::Color3B::BLACK;
    // Top, bottom, left, right and body, in that order. The pieces meet edge to edge, since
    // translucent black laid over itself would show as darker strips; the corners are left to the
    // grey pieces below.
    engine::Sprite* shade[] = {
        rectangle(W - 48.f, 24.f, 24.f, H - 24.f, black), rectangle(W - 47.f, 24.f, 23.f, 0.f, black),
        rectangle(24.f, H - 48.f, 0.f, 24.f, black), rectangle(24.f, H - 48.f, W - 24.f, 24.f, black),
        rectangle(W - 48.f, H - 48.f, 24.f, 24.f, black)};
    for (engine::Sprite* s : shade) {
        s->setOpacity(kPressedOpacity);
        // The tag is how showPressedLook finds the piece; without it the piece would stay hidden.
        s->setTag(kPressedLookTag);
        s->setVisible(false);
        button->addChild(s);
    }
    for (SpritePos pos : kCornerOrder) {
        engine::Sprite* corner = getEdgeSprite(pos, config, height, width, true);
        // A missing grey frame costs only that corner; the tag must not be set on null.
        if (corner == nullptr) continue;
        corner->setTag(kPressedLookTag);
        corner->setVisible(false);
        button->addChild(corner);
    }

    // The config is captured by copy, because the parameter is gone by the time a touch arrives.
    // The look changes before the callback runs, so a callback that calls disableButton on release
    // keeps the pressed look it sets. Every phase reaches the callback, including those that leave
    // the look alone.
    button->addTouchEventListener([config](engine::Ref* sender, TouchPhase phase) {
        auto* node = static_cast<engine::Node*>(sender);
        if (phase == TouchPhase::BEGAN) showPressedLook(node, true);
        if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELED) showPressedLook(node, false);
        if (config.callback) config.callback(sender, phase);
    });
    return button;
}

// Null is ignored. The look stays because a disabled button gets no later release that would hide
// it.
void UIUtils::disableButton(engine::ui::Button* button) {
    if (button == nullptr) return;
    showPressedLook(button, true);
    button->setEnabled(false);
}
