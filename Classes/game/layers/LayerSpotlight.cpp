/*
 * Draws an opaque black layer with a shader program attached and hands the stored light position,
 * size and darkness to that program as uniforms on each draw.
 */
#include "game/layers/LayerSpotlight.h"

#include <new>

#include "engine/scene/ShaderProgram.h"

LayerSpotlight* LayerSpotlight::create() {
    // The nothrow form yields null when memory runs out, so create() returns null instead of
    // throwing.
    auto* layer = new (std::nothrow) LayerSpotlight();
    if (!layer) return nullptr;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerSpotlight::init() {
    const bool ok = engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 255));
    program = engine::ShaderProgram::createWithFilenames("shaders/vertexShader.vert", "shaders/fragmentShader.frag");
    setShaderProgram(program);
    // init() resets all three values, so they have to be set after create().
    lightPosition = engine::Vec2::ZERO;
    lightSize = 0.f;
    darkness = 0.f;
    return ok;
}

void LayerSpotlight::draw() {
    engine::LayerColor::draw();
    if (!program) return;
    program->use();
    program->setUniformVec2("position", lightPosition);
    program->setUniformFloat("lightSize", lightSize);
    program->setUniformFloat("darkness", darkness);
}
