/*
 * Keeps up to three pictures and a title centred in the button, and shows the picture that fits
 * the current look. The press-state callbacks lead to showLook(), which sets visibility and scale
 * together. Loading a picture replaces the old sprite, centres the children again and reapplies
 * the look, so pictures can change in the middle of a press. The title label is made on demand
 * from the stored font, size and colour.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace ui {

namespace {
// Both are negative, so the pictures draw first, the title over them, and children at zero or
// above on top.
constexpr int kPictureZ = -2;
constexpr int kTitleZ = -1;
}  // namespace

Button* Button::create() {
    auto* b = new Button();
    b->init();
    b->autorelease();
    return b;
}

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType texType) {
    auto* b = new Button();
    b->init(normalImage, selectedImage, disableImage, texType);
    b->autorelease();
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normalImage, const std::string& selectedImage,
                  const std::string& disableImage, TextureResType texType) {
    if (!init()) return false;
    loadTextures(normalImage, selectedImage, disableImage, texType);
    return true;
}

// Removing the old sprite can destroy it, so the caller must store the result over its old
// pointer, even when it is null.
Sprite* Button::replacePicture(Sprite* old, const std::string& name, TextureResType type) {
    if (old) removeChild(old, true);
    Sprite* s = makePicture(name, type);
    if (s) addChild(s, kPictureZ);
    return s;
}

void Button::loadTextures(const std::string& normal, const std::string& selected,
                          const std::string& disabled, TextureResType texType) {
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

void Button::loadTextureNormal(const std::string& normal, TextureResType texType) {
    normalName_ = normal;
    resType_ = texType;
    normal_ = replacePicture(normal_, normal, texType);
    // Only the normal picture affects the button's size; the pressed and disabled ones are just
    // centred in it.
    if (normal_) adaptSizeTo(normal_->getContentSize());
    layoutChildren();
    // A new sprite knows nothing of the current look; this hides it or shows it at the right
    // scale.
    showLook(look_);
}

void Button::loadTexturePressed(const std::string& selected, TextureResType texType) {
    pressedName_ = selected;
    pressed_ = replacePicture(pressed_, selected, texType);
    layoutChildren();
    showLook(look_);
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType texType) {
    disabledName_ = disabled;
    disabled_ = replacePicture(disabled_, disabled, texType);
    layoutChildren();
    showLook(look_);
}

Label* Button::getTitleRenderer() {
    if (!title_) {
        title_ = Label::createWithSystemFont("", titleFontName_, titleFontSize_);
        title_->setTextColor(Color4B(titleColor_));
        addChild(title_, kTitleZ);
        layoutChildren();
    }
    return title_;
}

void Button::setTitleLabel(Label* label) {
    // Setting the same label again must stop here, because removing it first could destroy the
    // label about to be added.
    if (title_ == label) return;
    if (title_) removeChild(title_, true);
    // The given label keeps its own font and colour. After a null, the next getTitleRenderer()
    // call creates a fresh title.
    title_ = label;
    if (title_) {
        addChild(title_, kTitleZ);
        layoutChildren();
    }
}

void Button::setTitleText(const std::string& text) { getTitleRenderer()->setString(text); }

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

// Like the other title setters, this creates an empty title if there is none. getTitleText() does
// not.
void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    getTitleRenderer()->setTextColor(Color4B(color));
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    getTitleRenderer()->setSystemFontSize(size);
}

void Button::setTitleFontName(const std::string& font) {
    titleFontName_ = font;
    getTitleRenderer()->setSystemFontName(font);
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    layoutChildren();
}

// A 200 by 80 button puts its pictures and title at (100, 40).
void Button::layoutChildren() {
    const Size& size = getContentSize();
    Vec2 centre(size.width / 2.f, size.height / 2.f);
    for (Node* n : {static_cast<Node*>(normal_), static_cast<Node*>(pressed_),
                    static_cast<Node*>(disabled_), static_cast<Node*>(title_)})
        if (n) n->setPosition(centre);
}

const std::string& Button::getShownTextureName() const {
    switch (look_) {
        case Look::PRESSED: return pressedName_.empty() ? normalName_ : pressedName_;
        case Look::DISABLED: return disabledName_.empty() ? normalName_ : disabledName_;
        case Look::NORMAL: break;
    }
    return normalName_;
}

void Button::showLook(Look look) {
    look_ = look;
    Sprite* shown = normal_;
    if (look == Look::PRESSED && pressed_) shown = pressed_;
    if (look == Look::DISABLED && disabled_) shown = disabled_;
    for (Sprite* s : {normal_, pressed_, disabled_})
        if (s) s->setVisible(s == shown);
    // With the pressed action on and the default zoom scale of 0.1, a press gives 1.1. Changes to
    // either setting take effect the next time a look is shown.
    pictureScale_ = (look == Look::PRESSED && pressedActionEnabled_) ? 1.f + zoomScale_ : 1.f;
    if (shown) shown->setScale(pictureScale_);
    if (title_) title_->setScale(pictureScale_);
}

void Button::onPressStateChangedToNormal() { showLook(Look::NORMAL); }
void Button::onPressStateChangedToPressed() { showLook(Look::PRESSED); }
void Button::onPressStateChangedToDisabled() { showLook(Look::DISABLED); }

}  // namespace ui
}  // namespace engine
