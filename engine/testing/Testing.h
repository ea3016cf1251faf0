#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Label;

// Drivers and probes for tests and tools: run frames on the virtual clock,
// inject input through the director's event dispatcher, look nodes up.
namespace testing {

constexpr double kFrameSeconds = 1.0 / 60.0;

// --- time ---------------------------------------------------------------
void advanceFrames(int frames, double frameSeconds = kFrameSeconds);
// Whole frames at 60 per second (rounded to the nearest frame).
void advanceSeconds(double seconds);
// Runs frames until pred() holds (checked before each frame) or the time
// limit passes; answers whether it held.
bool runUntil(const std::function<bool()>& pred, double timeLimitSeconds);
// For answers made on another thread (the HTTP worker, a local server):
// frames with a real pause of a millisecond after each, until pred() holds
// or `realSeconds` of real time pass; answers whether it held.
bool pumpUntil(const std::function<bool()>& pred, double realSeconds);

// --- touches (world points) ---------------------------------------------
// One finger per id; the same Touch object goes through began, moved and
// ended, as on a device.
void touchDown(const Vec2& worldPoint, int id = 0);
void touchMove(const Vec2& worldPoint, int id = 0);
void touchUp(const Vec2& worldPoint, int id = 0);
void touchUp(int id = 0);  // where the finger is
void touchCancel(int id = 0);
bool isTouchDown(int id = 0);
// The listeners that took the finger's touch while it is down, in delivery
// order (the first is the one a player's touch reached).
std::vector<EventListenerTouchOneByOne*> touchClaimants(int id = 0);
// Down and up at one point, a frame apart.
void tap(const Vec2& worldPoint, int id = 0);
// The world point at the centre of a node's content rectangle.
Vec2 worldCenter(const Node* node);
// Taps the centre of a node.
void tapNode(const Node* node, int id = 0);
// Down at from, `steps` moves towards to with a frame between each, up at to.
void swipe(const Vec2& from, const Vec2& to, int steps = 5, int id = 0);
// Several fingers at once (all-at-once listeners see them together).
void touchesDown(const std::vector<std::pair<int, Vec2>>& fingers);
void touchesMove(const std::vector<std::pair<int, Vec2>>& fingers);
void touchesUp(const std::vector<int>& ids);
// Forgets every finger (cancelling those still down).
void releaseAllTouches();

// --- keys and events ----------------------------------------------------
void pressKey(EventKeyboard::KeyCode code);  // pressed, then released
void keyDown(EventKeyboard::KeyCode code);
void keyUp(EventKeyboard::KeyCode code);
// The Android back key (code 6).
void pressBack();
void fireCustomEvent(const std::string& name, void* userData = nullptr);

// --- finding nodes (depth first, in child order; root null = the running scene)
Node* findByTag(int tag, Node* root = nullptr);
Node* findByName(const std::string& name, Node* root = nullptr);
std::vector<Node*> findAllByTag(int tag, Node* root = nullptr);
std::vector<Node*> findAll(const std::function<bool(Node*)>& pred, Node* root = nullptr);
Node* findFirst(const std::function<bool(Node*)>& pred, Node* root = nullptr);
template <typename T>
T* findByType(Node* root = nullptr) {
    return static_cast<T*>(findFirst([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }, root));
}
template <typename T>
std::vector<T*> findAllByType(Node* root = nullptr) {
    std::vector<T*> out;
    for (Node* n : findAll([](Node* x) { return dynamic_cast<T*>(x) != nullptr; }, root))
        out.push_back(static_cast<T*>(n));
    return out;
}

// --- labels -------------------------------------------------------------
// The text of a label, or of the first label under the node; "" if none.
std::string labelText(const Node* node);
std::vector<std::string> allLabelTexts(Node* root = nullptr);
// The first label under root whose text contains the fragment.
Label* findLabelContaining(const std::string& fragment, Node* root = nullptr);

// The visible nodes under root in the order they are drawn: by global Z,
// then scene-graph order (children below zero, the node, the others).
std::vector<Node*> drawOrder(Node* root = nullptr);

// Whether the node and all its ancestors are visible and it is in the
// running scene.
bool isShown(const Node* node);

}  // namespace testing
}  // namespace engine
