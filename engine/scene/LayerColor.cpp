#include "engine/scene/LayerColor.h"

#include "engine/director/Director.h"

namespace engine {

namespace {
LayerColor* finish(LayerColor* l, bool ok) {
    if (ok) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}
}  // namespace

LayerColor* LayerColor::create() {
    auto* l = new LayerColor();
    return finish(l, l->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    return finish(l, l->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    return finish(l, l->initWithColor(color, width, height));
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    realColor_ = Color3B(color.r, color.g, color.b);
    realOpacity_ = color.a;
    setContentSize(Size(width, height));
    return true;
}

}  // namespace engine
