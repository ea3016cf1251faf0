/*
 * Brings up the engine, then runs an empty scene for one frame before each test.
 */
#include "support/SceneTest.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace velmora_test {

void SceneTest::SetUp() {
    EngineTest::SetUp();
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    frame();
}

}  // namespace velmora_test
