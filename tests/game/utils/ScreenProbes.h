#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/utils/UIUtils.h"

// What screen tests look up on the screen: buttons by the text they read,
// the world rectangle a node covers, and a pop-up shown as its opener shows it.
namespace screen_probes {

// The first button under root whose label reads exactly the text (or, with
// `prefix`, begins with it).
inline engine::ui::Button* buttonLabelled(engine::Node* root, const std::string& text, bool prefix = false) {
    return static_cast<engine::ui::Button*>(engine::testing::findFirst(
        [&text, prefix](engine::Node* n) {
            if (dynamic_cast<engine::ui::Button*>(n) == nullptr) return false;
            const std::string label = engine::testing::labelText(n);
            return prefix ? label.rfind(text, 0) == 0 : label == text;
        },
        root));
}

// The node's content rectangle in world points.
inline engine::Rect worldBox(const engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return node->getNodeToWorldTransform().applyRect(engine::Rect(0, 0, s.width, s.height));
}

// Whether inner lies within outer (half a point of slack for rounding).
inline bool within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
           inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
}

// The world rectangle of the background (the parent) of the first scroll
// view under root; fails the test when the list is missing or drawn off it.
inline engine::Rect listBackground(engine::Node* root) {
    auto* list = engine::testing::findByType<engine::ui::ScrollView>(root);
    EXPECT_NE(list, nullptr) << "no list";
    if (list == nullptr) return engine::Rect();
    const engine::Rect background = worldBox(list->getParent());
    EXPECT_TRUE(within(worldBox(list), background)) << "the list is drawn off its background";
    return background;
}

// A plain scene made the running one, the pop-up slid in over it as the
// pattern slides pop-ups in, and a second for the slide to settle.
inline void slideInOverAScene(engine::Node* popup) {
    // Held while the first frame drains the pool the pop-up was made in.
    const engine::RefPtr<engine::Node> held(popup);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    engine::testing::advanceFrames(1);
    UIUtils::addSlidingChild(engine::Director::getInstance()->getRunningScene(), popup, true, engine::Vec2::ZERO);
    engine::testing::advanceSeconds(1.0);
}

}  // namespace screen_probes
