/*
 * Keeps a stencil node beside the children and passes it the same life cycle calls that the
 * clipping node receives. The stencil is retained and has this node as its parent, but is not in
 * the child list, so each override must forward to it by hand. setStencil brings a stencil swapped
 * in mid-scene to the state its owner is already in.
 */
#include "engine/scene/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    if (c->init(stencil)) {
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

ClippingNode::~ClippingNode() {
    if (stencil_) {
        // The stencil may outlive this node if others retain it, so its parent pointer is cleared
        // before the release.
        stencil_->setParent(nullptr);
        stencil_->release();
    }
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    alphaThreshold_ = 1.f;
    inverted_ = false;
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // The new stencil is retained before the old one is released, in case the old one held the
    // last reference to it.
    if (stencil) stencil->retain();
    if (stencil_) {
        // A running stencil must leave the scene while it still has its parent, so both exit calls
        // come before setParent(nullptr).
        if (running_) {
            stencil_->onExitTransitionDidStart();
            stencil_->onExit();
        }
        stencil_->setParent(nullptr);
        stencil_->release();
    }
    stencil_ = stencil;
    if (stencil_) {
        // The stencil lives in the clipping node's space without being a child.
        stencil_->setParent(this);
        if (running_) {
            stencil_->onEnter();
            // If the transition is already over, onEnterTransitionDidFinish will not be forwarded
            // for this entry, so the new stencil gets it now.
            if (transitionFinished_) stencil_->onEnterTransitionDidFinish();
        }
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // On the way out the stencil goes before the node, the reverse of entering.
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit() {
    // An invisible node skips its stencil as well as its children.
    if (!visible_) return;
    if (stencil_) stencil_->visit();
    Node::visit();
}

}  // namespace engine
