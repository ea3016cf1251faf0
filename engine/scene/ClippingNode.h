#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Shows its children only inside (or, inverted, outside) its stencil node's
// shape; headless, it keeps the settings. The stencil enters and leaves the
// scene with the clipping node.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    bool init() override;
    bool init(Node* stencil);

    Node* getStencil() const { return stencil_; }
    void setStencil(Node* stencil);
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    bool hasContent() const { return !children_.empty(); }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit() override;

protected:
    ClippingNode() = default;
    Node* stencil_ = nullptr;  // retained
    bool inverted_ = false;
    float alphaThreshold_ = 1.f;
};

}  // namespace engine
