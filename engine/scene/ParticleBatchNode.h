#pragma once

#include <string>

#include "engine/scene/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that groups particle systems drawn from one texture. Headless: it
// keeps its texture and capacity; children are ordinary children.
class ParticleBatchNode : public Node {
public:
    static constexpr int kDefaultCapacity = 500;

    static ParticleBatchNode* create(const std::string& textureFile,
                                     int capacity = kDefaultCapacity);
    bool initWithFile(const std::string& textureFile, int capacity);

    const std::string& getTextureFile() const { return textureFile_; }
    int getCapacity() const { return capacity_; }
    void setBlendFunc(const BlendFunc& b) { blendFunc_ = b; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

protected:
    ParticleBatchNode() = default;

private:
    std::string textureFile_;
    int capacity_ = kDefaultCapacity;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
