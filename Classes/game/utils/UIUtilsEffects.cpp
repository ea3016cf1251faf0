// UIUtils: delayed fades and the bounce of a screen's main button.
#include "game/utils/UIUtils.h"

#include <array>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"

namespace {

// Queues timed opacity and scale actions on a node and returns at once; the actions do the work
// while the scene runs. Both fades set the starting opacity before the delay, so the node waits
// fully hidden or fully shown. A null node is ignored in all three helpers.
constexpr float kFadeSeconds = 0.6f;

struct BounceStep {
    float seconds;
    float scale;
};

constexpr float kBounceWait = 0.78f;
// Scales are absolute, so a node ends at 1.0 whatever scale it had before. The swings die down and
// the steps add up to 0.91 s, which with the 0.78 s wait makes a cycle of 1.69 s.
constexpr std::array<BounceStep, 7> kBounceSteps{{
    {0.10f, 0.928f},
    {0.11f, 1.084f},
    {0.12f, 0.964f},
    {0.13f, 1.048f},
    {0.14f, 0.988f},
    {0.15f, 1.024f},
    {0.16f, 1.0f},
}};
// Repeated bounces stop after this many cycles, not never.
constexpr unsigned int kBounceRepeats = 9999;

}  // namespace

void UIUtils::fadeInAfterDelay(engine::Node* node, float delay) {
    if (node == nullptr) return;
    node->setOpacity(0);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(kFadeSeconds),
                                             nullptr));
}

void UIUtils::fadeOutAfterDelay(engine::Node* node, float delay) {
    if (node == nullptr) return;
    node->setOpacity(255);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeOut::create(kFadeSeconds),
                                             engine::DelayTime::create(kFadeSeconds), nullptr));
}

void UIUtils::addBounceToObject(engine::Node* node, bool repeat) {
    if (node == nullptr) return;
    std::vector<engine::FiniteTimeAction*> cycle{engine::DelayTime::create(kBounceWait)};
    for (const BounceStep& step : kBounceSteps) cycle.push_back(engine::ScaleTo::create(step.seconds, step.scale));
    engine::Sequence* once = engine::Sequence::create(cycle);
    // The cast gives both branches of the conditional one type; Repeat and Sequence pointers have
    // no common type of their own.
    node->runAction(repeat ? static_cast<engine::Action*>(engine::Repeat::create(once, kBounceRepeats)) : once);
}
