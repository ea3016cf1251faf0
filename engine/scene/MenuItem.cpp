#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItem* MenuItem::create() { return create(nullptr); }

MenuItem* MenuItem::create(const ccMenuCallback& callback) {
    auto* m = new MenuItem();
    m->initWithCallback(callback);
    m->autorelease();
    return m;
}

bool MenuItem::initWithCallback(const ccMenuCallback& callback) {
    anchorPoint_ = Vec2(0.5f, 0.5f);
    callback_ = callback;
    enabled_ = true;
    selected_ = false;
    cascadeColor_ = cascadeOpacity_ = true;
    return true;
}

Rect MenuItem::rect() const {
    Vec2 ap = getAnchorPointInPoints();
    return Rect(position_.x - ap.x, position_.y - ap.y, contentSize_.width, contentSize_.height);
}

void MenuItem::activate() {
    if (!enabled_) return;
    // Keep the item alive through a callback that removes it.
    retain();
    if (callback_) callback_(this);
    release();
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, nullptr);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const ccMenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback) {
    auto* m = new MenuItemSprite();
    m->initWithNormalSprite(normal, selected, disabled, callback);
    m->autorelease();
    return m;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const ccMenuCallback& callback) {
    initWithCallback(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (normal_) setContentSize(normal_->getContentSize());
    return true;
}

namespace {
void swapImage(Node* self, Node*& slot, Node* image, int tag) {
    if (image == slot) return;
    if (slot) self->removeChild(slot, true);
    slot = image;
    if (image) {
        self->addChild(image, 0, tag);
        image->setAnchorPoint(Vec2(0, 0));
    }
}
}  // namespace

void MenuItemSprite::setNormalImage(Node* image) {
    swapImage(this, normal_, image, 1);
    if (normal_) setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    swapImage(this, selectedImage_, image, 2);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    swapImage(this, disabled_, image, 3);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    if (!enabled_ && disabled_) {
        shown = disabled_;
    } else if (enabled_ && selected_ && selectedImage_) {
        shown = selectedImage_;
    }
    if (normal_) normal_->setVisible(shown == normal_);
    if (selectedImage_) selectedImage_->setVisible(shown == selectedImage_);
    if (disabled_) disabled_->setVisible(shown == disabled_);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const ccMenuCallback& callback) {
    return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const ccMenuCallback& callback) {
    auto* m = new MenuItemImage();
    m->initWithNormalSprite(normal.empty() ? nullptr : Sprite::create(normal),
                            selected.empty() ? nullptr : Sprite::create(selected),
                            disabled.empty() ? nullptr : Sprite::create(disabled), callback);
    m->autorelease();
    return m;
}

}  // namespace engine
