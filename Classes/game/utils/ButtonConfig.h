#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/ui/Widget.h"

// What one generated button looks like: passed by value to
// UIUtils::generateButton, whose touch listener keeps its own copy.
struct ButtonConfig {
    using Callback = std::function<void(engine::Ref* sender, engine::ui::Widget::TouchEventType phase)>;

    std::string text;
    int fontSize = 80;
    // 0 green, 1 blue, 2 gold, 3 red, 4 Facebook blue; any other value draws green.
    int colorIndex = 0;
    // The button is this much wider than its label.
    int sizeValue = 100;
    // Called for every touch phase after the pressed look is updated.
    Callback callback;

    ButtonConfig() = default;
    explicit ButtonConfig(std::string label, int size = 80, int colour = 0, int extraWidth = 100,
                          Callback onTouch = nullptr)
        : text(std::move(label)), fontSize(size), colorIndex(colour), sizeValue(extraWidth),
          callback(std::move(onTouch)) {}
};
