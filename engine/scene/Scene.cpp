/*
 * Builds scenes in two steps: the constructor sets the anchor, then init or initWithSize sets the
 * size, and the factories return the result autoreleased.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene::Scene() {
    ignoreAnchor_ = true;
    anchorPoint_ = Vec2(0.5f, 0.5f);
}

Scene* Scene::create() {
    auto* s = new Scene();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    // Not yet autoreleased at this point, so it is deleted directly.
    delete s;
    return nullptr;
}

Scene* Scene::createWithSize(const Size& size) {
    auto* s = new Scene();
    if (s->initWithSize(size)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool Scene::init() { return initWithSize(Director::getInstance()->getWinSize()); }

bool Scene::initWithSize(const Size& size) {
    setContentSize(size);
    return true;
}

}  // namespace engine
