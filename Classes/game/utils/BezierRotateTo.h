#pragma once

#include "engine/actions/ActionInterval.h"

// Moves a node along a cubic Bezier through absolute points and turns it to
// face its direction of travel (a picture that points up faces forward).
class BezierRotateTo : public engine::BezierTo {
public:
    static BezierRotateTo* create(float duration, const engine::BezierConfig& config);
    bool initWithDuration(float duration, const engine::BezierConfig& config);

    BezierRotateTo* clone() const override;
    BezierRotateTo* reverse() const override { return nullptr; }  // not reversible
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    // Clockwise heading in degrees of a step (dx, dy): up 0, right 90,
    // down 180, left 270.
    static float headingFor(float dx, float dy);

protected:
    BezierRotateTo() = default;

    engine::BezierConfig absoluteConfig_;
};
