#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

using ccMenuCallback = std::function<void(Ref*)>;

// A tappable entry of a Menu.
class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(const ccMenuCallback& callback);
    bool initWithCallback(const ccMenuCallback& callback);

    // The item's rectangle in its parent's space.
    Rect rect() const;
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(const ccMenuCallback& callback) { callback_ = callback; }

protected:
    MenuItem() = default;
    ccMenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A menu item shown by up to three nodes (normal, selected, disabled).
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const ccMenuCallback& callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    void updateImagesVisibility();
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// A menu item from image files.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const ccMenuCallback& callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const ccMenuCallback& callback);

protected:
    MenuItemImage() = default;
};

}  // namespace engine
