/*
 * Shows the stored neighbours as numbered text lines with an exit button that leads to the map.
 * The labels are built on the first entry, from a sorted copy of the store, so later changes to
 * the store don't appear in a scene already built. The exit button reports to buttonPressed, which
 * swaps the scene.
 */
#include "game/social/SceneNeighbors.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/scenes/SceneMap.h"
#include "game/core/NeighborManager.h"

namespace {

// The stored neighbours as (id, level), highest level first, then by id.
std::vector<std::pair<std::string, int>> neighboursByLevel() {
    std::vector<std::pair<std::string, int>> all;
    for (const auto& entry : NeighborManager::InitList()->getAllNeighbors())
        all.emplace_back(entry.first, entry.second.getLevel());
    // Comparing ids on equal levels gives every pair of distinct ids a fixed order, so std::sort
    // needn't be stable.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return all;
}

}  // namespace

SceneNeighbors* SceneNeighbors::create() {
    auto* scene = new SceneNeighbors();
    // Until autorelease is called the scene belongs to this function, so a failed init has to
    // delete it here.
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void SceneNeighbors::onEnter() {
    engine::Scene::onEnter();
    // A scene can be entered more than once, and without this check the second time would add all
    // labels and the button again.
    if (m_built) return;
    m_built = true;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto add = [this, &visible](const std::string& text, int size, float y) {
        engine::Label* label = engine::Label::createWithSystemFont(text, "", static_cast<float>(size));
        label->setName("line");
        label->setPosition(engine::Vec2(visible.width / 2, y));
        addChild(label);
        return label;
    };
    add("Velmora", 140, visible.height * 23 / 24);
    add("Neighbors List", 100, visible.height * 21 / 24);
    const auto neighbours = neighboursByLevel();
    engine::log("Total Friends Count: %lu", static_cast<unsigned long>(neighbours.size()));
    if (neighbours.empty()) {
        add("So sad! You are all alone here!\nTry to get some friends..", 40, visible.height * 19 / 24);
    }
    // On a visible height of 2400 the first row is at 1900 - 60 = 1840 and the second at 1780.
    float y = visible.height * 19 / 24 - 60;
    int n = 1;
    for (const auto& [id, level] : neighbours) {
        add(std::to_string(n++) + ". " + id + " - Level: " + std::to_string(level), 40, y);
        y -= 60;
    }
    engine::ui::Button* exit = engine::ui::Button::create("buttons/common/exit_btn.png");
    exit->setName("exit");
    exit->setActionTag(kExitTag);
    exit->setScale(1.25f);
    exit->setPosition(engine::Vec2(visible.width - 30, 110));
    exit->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buttonPressed(sender, type); });
    addChild(exit);
}

void SceneNeighbors::buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    // Reacts only to a finished press on the widget tagged kExitTag; the began, moved and canceled
    // events of the same touch are ignored.
    if (type != engine::ui::Widget::TouchEventType::ENDED || widget == nullptr || widget->getActionTag() != kExitTag)
        return;
    SceneMap* map = SceneMap::create();
    // Both globals are set before the replacement starts, so code reading them during the fade
    // already finds the map as current.
    Constants::_previousScene = this;
    Constants::_currentScene = map;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, map));
}
