#pragma once

namespace engine {
class Node;
}

class LayerDailySpinWheel;
class LayerFeedbackQuestion;
class LayerSettings;
class SceneSketchbook;

// How the map opens the meta screens (its book, spin, settings and feedback
// controls and the after-level sequence call these).
namespace MetaScreenOpeners {

// The book replaces the running scene through a 1.0 s black fade.
SceneSketchbook* openSketchbook(bool intro);
// SceneMap::showDailySpinWheel(autoOpened)
LayerDailySpinWheel* showDailySpinWheel(engine::Node* map, bool autoOpened);
// The settings over the map: scrolling off, init, tag 1, slid in over the
// black overlay.
LayerSettings* openSettings(engine::Node* map);
// SceneMap::showFeedback(): the survey over the map, the same way.
LayerFeedbackQuestion* showFeedback(engine::Node* map);

}  // namespace MetaScreenOpeners
