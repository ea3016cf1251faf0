/*
 * Gives store pop-ups their building blocks and their way out. A subclass calls init, then
 * makeContent, then the add helpers, and finally frame, which puts the filled content into the
 * overlay. The helpers all work on content_, so makeContent has to come before them. Button clicks
 * arrive in onButtonReleased, and closeThenOnScene or close ends the pop-up.
 */
#include "game/layers/StorePopupLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/layers/GameStoreHost.h"
#include "game/layers/MapStoreHost.h"
#include "game/utils/UIUtils.h"

namespace {
const char* const kTitleBar = "buttons/common/title_bar.png";
const char* const kPlainFrame = "";
constexpr int kTitleOutlineWidth = 5;
}  // namespace

const engine::Color3B StorePopupLayer::kBodyColour{97, 190, 198};
const engine::Color4B StorePopupLayer::kTitleOutline{132, 176, 136, 255};

bool StorePopupLayer::init() {
    if (initialised_) return true;
    if (!PopupLayer::init()) return false;
    // Set only once the base init has succeeded, so a failed call leaves it false and a later one
    // starts over.
    initialised_ = true;
    addContainer();
    return true;
}

void StorePopupLayer::onBackPressed() {
    // Mid-slide, or once a press has started the pop-up's way out.
    if (pressed_ || getNumberOfRunningActions() > 0) return;
    PopupLayer::onBackPressed();
}

// Looked up on each call, so the result should not be kept across a scene change.
GameStoreHost* StorePopupLayer::gameHost() {
    return dynamic_cast<GameStoreHost*>(engine::Director::getInstance()->getRunningScene());
}

MapStoreHost* StorePopupLayer::mapHost() {
    return dynamic_cast<MapStoreHost*>(engine::Director::getInstance()->getRunningScene());
}

std::string StorePopupLayer::creditKindFor(const std::string& spendKind) {
    if (spendKind == "paid_spend") return "paid_credit";
    if (spendKind == "mixed_spend") return "mixed_credit";
    // Any kind other than the two above counts as free.
    return "free_credit";
}

engine::Layer* StorePopupLayer::makeContent(const engine::Size& size, const std::string& title, int titleSize,
                                            const engine::Color4B& outline) {
    addContainer();
    // A second call would replace content_, and the helpers would then fill the new layer. The
    // layer has no parent until frame is called.
    content_ = engine::Layer::create();
    content_->setContentSize(size);
    if (title.empty()) return content_;
    engine::Label* label = UIUtils::createLabel(title, Constants::UIFont, titleSize);
    label->setName("title");
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->enableOutline(outline, kTitleOutlineWidth);
    // Without the bar picture, the title goes straight onto the content, at the spot the bar would
    // have taken.
    if (engine::Sprite* bar = engine::Sprite::create(kTitleBar)) {
        bar->setPositionNormalized(engine::Vec2(0.5f, 0.98f));
        content_->addChild(bar);
        // Normalized positions are fractions of the parent, so this centres the title on the bar
        // rather than on the content.
        label->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
        bar->addChild(label);
    } else {
        label->setPositionNormalized(engine::Vec2(0.5f, 0.98f));
        content_->addChild(label);
    }
    return content_;
}

engine::Label* StorePopupLayer::addText(const std::string& text, int size, engine::Vec2 at, engine::Color3B colour,
                                        float width) {
    engine::Label* label = UIUtils::createLabel(text, Constants::UIFont, size);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    // A positive width wraps the text, and the height of 0 lets the label grow with its lines; a
    // width of 0 leaves the text unwrapped.
    if (width > 0.f) label->setDimensions(width, 0.f);
    label->setTextColor(engine::Color4B(colour));
    label->setPositionNormalized(at);
    content_->addChild(label);
    return label;
}

engine::Sprite* StorePopupLayer::addPicture(const std::string& name, engine::Vec2 at, float scale, bool frame,
                                            int z) {
    engine::Sprite* picture =
        frame ? engine::Sprite::createWithSpriteFrameName(name) : engine::Sprite::create(name);
    if (picture == nullptr) return nullptr;
    picture->setPositionNormalized(at);
    picture->setScale(scale);
    content_->addChild(picture, z);
    return picture;
}

engine::ui::Button* StorePopupLayer::addButton(const ButtonConfig& config, engine::Vec2 at, int actionTag) {
    engine::ui::Button* button = UIUtils::generateButton(config);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setPositionNormalized(at);
    content_->addChild(button);
    // The tag is what lets one onButtonReleased tell the buttons apart.
    listenTo(button, actionTag);
    return button;
}

void StorePopupLayer::frame(bool closeButton, bool bottomCorners, bool topCorners) {
    framePanel(content_, closeButton, bottomCorners, topCorners, kPlainFrame);
}

void StorePopupLayer::closeThenOnScene(std::function<void()> next, float delay) {
    // Running on the scene lets the sequence outlast the pop-up. With no running scene, closeThen
    // gets null and uses the pop-up instead.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    closeThen(
        [scene, next]() {
            // The captured scene is only compared, not dereferenced, so the check holds even if
            // that scene is gone.
            if (next && engine::Director::getInstance()->getRunningScene() == scene) next();
        },
        delay, scene);
}

// Leaves declined_ untouched, so a pop-up closed this way with the flag still set goes through
// onLeftDeclined.
void StorePopupLayer::close() { UIUtils::removeSlidingChild(this, true, nullptr); }
