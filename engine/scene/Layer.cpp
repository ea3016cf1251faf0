#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

Layer::Layer() {
    ignoreAnchor_ = true;
    anchorPoint_ = Vec2(0.5f, 0.5f);
}

Layer* Layer::create() {
    auto* l = new Layer();
    if (l->init()) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
