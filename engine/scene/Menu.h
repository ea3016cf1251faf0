#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class EventListenerTouchOneByOne;

// Holds menu items and turns a touch that begins and ends on an enabled,
// visible item into its activation. Swallows the touches it claims.
class Menu : public Layer {
public:
    static const int HANDLER_PRIORITY = -128;

    template <typename... A>
    static Menu* create(A... items) {
        return createWithArray(listUpToNull({static_cast<MenuItem*>(items)...}));
    }
    static Menu* create() { return createWithArray({}); }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item) { return createWithArray({item}); }
    bool initWithArray(const std::vector<MenuItem*>& items);

    void alignItemsVertically(float padding = 5.f);
    void alignItemsHorizontally(float padding = 5.f);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    MenuItem* getSelectedItem() const { return selectedItem_; }
    EventListenerTouchOneByOne* getTouchListener() const { return listener_; }

    void onExit() override;

protected:
    Menu() = default;
    static std::vector<MenuItem*> listUpToNull(std::initializer_list<MenuItem*> items);
    MenuItem* itemForTouch(const Vec2& worldPoint) const;

    bool enabled_ = true;
    MenuItem* selectedItem_ = nullptr;
    EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace engine
