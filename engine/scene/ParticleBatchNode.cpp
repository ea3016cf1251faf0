/*
 * Builds a batch node that only records its texture file name and capacity, without opening the
 * file; a negative capacity is stored as zero.
 */
#include "engine/scene/ParticleBatchNode.h"

#include <algorithm>

namespace engine {

ParticleBatchNode* ParticleBatchNode::create(const std::string& textureFile, int capacity) {
    auto* node = new ParticleBatchNode();
    node->initWithFile(textureFile, capacity);
    node->autorelease();
    return node;
}

bool ParticleBatchNode::initWithFile(const std::string& textureFile, int capacity) {
    Node::init();
    textureFile_ = textureFile;
    capacity_ = std::max(0, capacity);
    return true;
}

}  // namespace engine
