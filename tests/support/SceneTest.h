#pragma once

#include "support/EngineTest.h"

namespace engine {
class Scene;
}

namespace velmora_test {

// A fresh engine with an empty scene running (one frame in), for tests that
// build their nodes straight into it.
class SceneTest : public EngineTest {
protected:
    void SetUp() override;

    engine::Scene* scene = nullptr;
};

}  // namespace velmora_test
