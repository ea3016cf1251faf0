#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen grouping node (as large as the design area); its position is
// its lower-left corner whatever the anchor.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer();
};

}  // namespace engine
