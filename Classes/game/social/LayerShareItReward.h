#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// Shows what a friend's install paid: the drawn items or infinite-life time
// and the opened chest of the reward table.
class LayerShareItReward : public engine::Layer {
public:
    static LayerShareItReward* create();
    bool init() override;
    // Builds the content in a later frame, from copies of both arguments.
    bool init(const std::vector<std::map<int, int>>& results, const std::string& tableName);
    void onExit() override;
    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // Horizontal positions of n reward icons (empty when n is 0).
    static std::vector<float> iconColumns(size_t n);
    // The icon picture of one granted entry (item id or non-item key, value).
    static std::string iconFor(int key, int value);

private:
    void build(const std::vector<std::map<int, int>>& results, const std::string& tableName);
    bool m_pressed = false;
};
