#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour; the colour's alpha is the layer's opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float w) { setContentSize(Size(w, contentSize_.height)); }
    void changeHeight(float h) { setContentSize(Size(contentSize_.width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
    // Colour and opacity together.
    Color4B getColor4B() const { return Color4B(realColor_, realOpacity_); }

protected:
    LayerColor() = default;
};

}  // namespace engine
