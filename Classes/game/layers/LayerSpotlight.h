#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class ShaderProgram;
}

// A black layer with a round light in it: its shader darkens everything
// but a circle. Kept for screens that point at one spot; nothing creates it
// yet.
class LayerSpotlight : public engine::LayerColor {
public:
    static LayerSpotlight* create();

    bool init() override;
    void draw() override;

    void setLightPosition(const engine::Vec2& position) { lightPosition = position; }
    void setLightSize(float size) { lightSize = size; }
    void setDarkness(float value) { darkness = value; }

    engine::ShaderProgram* program = nullptr;
    engine::Vec2 lightPosition;
    float lightSize = 0.f;
    float darkness = 0.f;

private:
    LayerSpotlight() = default;
};
