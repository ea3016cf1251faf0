/*
 * Runs the curve as a relative one, with offsets worked out from the node's position at the start,
 * and at each update turns the node by the step it has just made.
 */
#include "game/utils/BezierRotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

BezierRotateTo* BezierRotateTo::create(float duration, const engine::BezierConfig& config) {
    auto* action = new BezierRotateTo();
    if (!action->initWithDuration(duration, config)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool BezierRotateTo::initWithDuration(float duration, const engine::BezierConfig& config) {
    if (!engine::BezierTo::initWithDuration(duration, config)) return false;
    absoluteConfig_ = config;
    return true;
}

BezierRotateTo* BezierRotateTo::clone() const { return create(duration_, absoluteConfig_); }

// The offsets are derived afresh from absoluteConfig_ at every start, so a rerun from elsewhere
// still ends at the same point: from (100, 50) to (300, 250) is (200, 200).
void BezierRotateTo::startWithTarget(engine::Node* target) {
    engine::BezierBy::startWithTarget(target);
    config_.endPosition = absoluteConfig_.endPosition - startPosition_;
    config_.controlPoint_1 = absoluteConfig_.controlPoint_1 - startPosition_;
    config_.controlPoint_2 = absoluteConfig_.controlPoint_2 - startPosition_;
}

float BezierRotateTo::headingFor(float dx, float dy) {
    constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
    return static_cast<float>(180.0 - std::atan2(double(dx), double(-dy)) * kDegreesPerRadian);
}

void BezierRotateTo::update(float t) {
    engine::Node* node = getTarget();
    if (node == nullptr) return;
    engine::Vec2 before = node->getPosition();
    engine::BezierBy::update(t);
    engine::Vec2 after = node->getPosition();
    float dx = after.x - before.x;
    float dy = after.y - before.y;
    // Without a step there is no direction, and headingFor(0, 0) would snap the node upright, so
    // the last rotation stays.
    if (dx != 0.0f || dy != 0.0f) node->setRotation(headingFor(dx, dy));
}
