/*
 * Opens the meta screens from the map: the sketchbook replaces the scene, while the wheel,
 * settings and survey are laid over the map node. Settings and survey first stop the running map's
 * scrolling, and nothing here turns it back on.
 */
#include "game/scenes/MetaScreenOpeners.h"

#include "engine/base/Vec2.h"
#include "game/layers/LayerDailySpinWheel.h"
#include "game/layers/LayerFeedbackQuestion.h"
#include "game/layers/LayerSettings.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneSketchbook.h"
#include "game/scenes/SceneSwitch.h"
#include "game/utils/UIUtils.h"

namespace MetaScreenOpeners {

namespace {
constexpr int kOverMapTag = 1;
}

SceneSketchbook* openSketchbook(bool intro) {
    SceneSketchbook* book = SceneSketchbook::create(intro);
    // A failed init() returns before the fade starts, so the current scene stays and the caller
    // gets null.
    if (book == nullptr || !book->init()) return nullptr;
    SceneSwitch::replaceWithBlackFade(book, 1.0f);
    return book;
}

LayerDailySpinWheel* showDailySpinWheel(engine::Node* map, bool autoOpened) {
    return LayerDailySpinWheel::showOver(map, autoOpened);
}

LayerSettings* openSettings(engine::Node* map) {
    // Scrolling is stopped only if a map is running; the layer opens on `map` either way.
    if (SceneMap* running = SceneMap::running()) running->enableMapScroll(false);
    LayerSettings* settings = LayerSettings::create();
    settings->init();
    settings->setTag(kOverMapTag);
    UIUtils::addSlidingChild(map, settings, true, engine::Vec2::ZERO);
    return settings;
}

LayerFeedbackQuestion* showFeedback(engine::Node* map) {
    LayerFeedbackQuestion* survey = LayerFeedbackQuestion::create();
    if (SceneMap* running = SceneMap::running()) running->enableMapScroll(false);
    // Initialised and tagged before it is attached, so it slides in fully built.
    survey->init();
    survey->setTag(kOverMapTag);
    UIUtils::addSlidingChild(map, survey, true, engine::Vec2::ZERO);
    return survey;
}

}  // namespace MetaScreenOpeners
