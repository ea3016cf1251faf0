#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows; as large as the design area.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithSize(const Size& size);
    bool init() override;
    bool initWithSize(const Size& size);

protected:
    Scene();
};

}  // namespace engine
