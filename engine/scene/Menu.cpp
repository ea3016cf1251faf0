#include "engine/scene/Menu.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"

namespace engine {

std::vector<MenuItem*> Menu::listUpToNull(std::initializer_list<MenuItem*> items) {
    std::vector<MenuItem*> out;
    for (MenuItem* i : items) {
        if (!i) break;
        out.push_back(i);
    }
    return out;
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    if (m->initWithArray(items)) {
        m->autorelease();
        return m;
    }
    delete m;
    return nullptr;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Layer::init();
    ignoreAnchor_ = true;
    anchorPoint_ = Vec2(0.5f, 0.5f);
    cascadeColor_ = cascadeOpacity_ = true;
    // Items are laid out around the menu's origin, which starts at the centre.
    Size s = Director::getInstance()->getWinSize();
    setPosition(Vec2(s.width / 2.f, s.height / 2.f));
    int z = 0;
    for (MenuItem* item : items) addChild(item, z++);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        if (!enabled_ || !isVisible() || selectedItem_) return false;
        for (Node* p = parent_; p; p = p->getParent())
            if (!p->isVisible()) return false;
        selectedItem_ = itemForTouch(touch->getLocation());
        if (!selectedItem_) return false;
        selectedItem_->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        MenuItem* now = itemForTouch(touch->getLocation());
        if (now == selectedItem_) return;
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = now;
        if (selectedItem_) selectedItem_->selected();
    };
    listener_->onTouchEnded = [this](Touch*, Event*) {
        MenuItem* item = selectedItem_;
        selectedItem_ = nullptr;
        if (item) {
            item->unselected();
            item->activate();
        }
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(worldPoint);
        Size s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::alignItemsVertically(float padding) {
    float height = -padding;
    for (Node* child : children_) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.f;
    for (Node* child : children_) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0.f, y - h / 2.f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* child : children_) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.f;
    for (Node* child : children_) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2.f, 0.f));
        x += w + padding;
    }
}

void Menu::onExit() {
    if (selectedItem_) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
    Layer::onExit();
}

}  // namespace engine
