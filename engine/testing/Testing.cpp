/*
 * Runs the director's main loop in fixed steps, turns finger, key and custom input into calls on
 * the director's event dispatcher, and searches the node tree. The touch functions share one
 * process-wide map from finger id to Touch: a down adds an entry, a move looks it up, and a lift
 * or cancel takes it out, dispatches, then releases the Touch. Moves, lifts and cancels for an id
 * not in the map do nothing. The searches treat a null root as the running scene and find nothing
 * when there is none.
 */
#include "engine/testing/Testing.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace testing {

namespace {

// Owns the reference that new gives to each Touch in begin(). Whoever erases an entry must
// therefore release its Touch, after the last dispatch that uses it.
std::map<int, Touch*>& fingers() {
    static std::map<int, Touch*> f;
    return f;
}

// The event lives on the stack, so a listener must not keep a pointer to it. An empty list sends
// nothing, which is what a group move or lift comes to when none of its ids is down.
void dispatchTouches(EventTouch::EventCode code, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    EventTouch event;
    event.setEventCode(code);
    event.setTouches(touches);
    if (auto* d = Director::getInstance()->getEventDispatcher()) d->dispatchEvent(&event);
}

Node* rootOr(Node* root) { return root ? root : Director::getInstance()->getRunningScene(); }

// Tests a node before its children, so the root itself can match. With firstOnly, the non-empty
// out list stops the search at every level on the way back up, so out must be empty when the
// search starts.
void collect(Node* node, const std::function<bool(Node*)>& pred, std::vector<Node*>& out, bool firstOnly) {
    if (pred(node)) {
        out.push_back(node);
        if (firstOnly) return;
    }
    for (Node* child : node->getChildren()) {
        collect(child, pred, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

// Registers the finger but does not dispatch BEGAN; the caller does that, so that several fingers
// can share one event.
Touch* begin(int id, const Vec2& p) {
    auto& f = fingers();
    auto it = f.find(id);
    if (it != f.end()) {
        // A finger that never lifted: cancel it first.
        Touch* old = it->second;
        // Erased before the dispatch, so a listener that cancels the same id finds nothing and the
        // Touch is not released twice.
        f.erase(it);
        dispatchTouches(EventTouch::EventCode::CANCELLED, {old});
        old->release();
    }
    Touch* t = new Touch(id, p);
    f[id] = t;
    return t;
}

}  // namespace

void advanceFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(frameSeconds);
}

// The added 0.5 makes the cast round: 0.02 s is 1.2 frames and runs 1, while 0.005 s is 0.3 frames
// and runs none.
void advanceSeconds(double seconds) {
    int frames = int(seconds / kFrameSeconds + 0.5);
    advanceFrames(frames);
}

bool runUntil(const std::function<bool()>& pred, double timeLimitSeconds) {
    int frames = int(timeLimitSeconds / kFrameSeconds + 0.5);
    // One more check than there are frames, so the result of the last frame still counts. A limit
    // of 0.05 s gives 3 frames and 4 checks; a limit of 0 checks once and runs no frame.
    for (int i = 0; i <= frames; ++i) {
        if (pred()) return true;
        if (i < frames) Director::getInstance()->mainLoop(kFrameSeconds);
    }
    return false;
}

// pred() is tested before the deadline, so a condition met during a last, slow frame still answers
// true. The virtual clock moves 1/60 s per round however long the round really takes, so timers on
// it can run far ahead of real time.
bool pumpUntil(const std::function<bool()>& pred, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        Director::getInstance()->mainLoop(kFrameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void touchDown(const Vec2& p, int id) { dispatchTouches(EventTouch::EventCode::BEGAN, {begin(id, p)}); }

void touchMove(const Vec2& p, int id) {
    auto it = fingers().find(id);
    if (it == fingers().end()) return;
    it->second->moveTo(p);
    dispatchTouches(EventTouch::EventCode::MOVED, {it->second});
}

void touchUp(const Vec2& p, int id) {
    auto it = fingers().find(id);
    if (it == fingers().end()) return;
    Touch* t = it->second;
    // Moves the Touch without a MOVED event; listeners learn of the new point from ENDED.
    if (t->getLocation() != p) t->moveTo(p);
    // Once erased, the finger counts as up inside the ENDED listeners, and one of them may put the
    // same id down again without cancelling this Touch.
    fingers().erase(it);
    dispatchTouches(EventTouch::EventCode::ENDED, {t});
    t->release();
}

void touchUp(int id) {
    auto it = fingers().find(id);
    if (it == fingers().end()) return;
    touchUp(it->second->getLocation(), id);
}

void touchCancel(int id) {
    auto it = fingers().find(id);
    if (it == fingers().end()) return;
    Touch* t = it->second;
    fingers().erase(it);
    dispatchTouches(EventTouch::EventCode::CANCELLED, {t});
    t->release();
}

bool isTouchDown(int id) { return fingers().count(id) != 0; }

std::vector<EventListenerTouchOneByOne*> touchClaimants(int id) {
    auto it = fingers().find(id);
    auto* d = Director::getInstance()->getEventDispatcher();
    if (it == fingers().end() || !d) return {};
    return d->claimantsOf(it->second);
}

// The frame in between lets per-frame code see the finger down.
void tap(const Vec2& p, int id) {
    touchDown(p, id);
    advanceFrames(1);
    touchUp(p, id);
}

Vec2 worldCenter(const Node* node) {
    if (!node) return Vec2();
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2.f, s.height / 2.f));
}

void tapNode(const Node* node, int id) {
    if (node) tap(worldCenter(node), id);
}

// Going from x = 0 to x = 100 in 5 steps moves to 20, 40, 60, 80 and 100, and runs 6 frames: one
// before each move and one before the lift. A step count below 1 becomes 1, so there is at least
// one move.
void swipe(const Vec2& from, const Vec2& to, int steps, int id) {
    if (steps < 1) steps = 1;
    touchDown(from, id);
    for (int i = 1; i <= steps; ++i) {
        advanceFrames(1);
        touchMove(from.lerp(to, float(i) / float(steps)), id);
    }
    advanceFrames(1);
    touchUp(to, id);
}

void touchesDown(const std::vector<std::pair<int, Vec2>>& list) {
    std::vector<Touch*> touches;
    for (const auto& f : list) touches.push_back(begin(f.first, f.second));
    dispatchTouches(EventTouch::EventCode::BEGAN, touches);
}

void touchesMove(const std::vector<std::pair<int, Vec2>>& list) {
    std::vector<Touch*> touches;
    for (const auto& f : list) {
        auto it = fingers().find(f.first);
        if (it == fingers().end()) continue;
        it->second->moveTo(f.second);
        touches.push_back(it->second);
    }
    dispatchTouches(EventTouch::EventCode::MOVED, touches);
}

// All fingers leave the map before the single ENDED event, and the Touches are released only after
// it because the event carries them all. An id listed twice is skipped the second time.
void touchesUp(const std::vector<int>& ids) {
    std::vector<Touch*> touches;
    for (int id : ids) {
        auto it = fingers().find(id);
        if (it == fingers().end()) continue;
        touches.push_back(it->second);
        fingers().erase(it);
    }
    dispatchTouches(EventTouch::EventCode::ENDED, touches);
    for (Touch* t : touches) t->release();
}

void releaseAllTouches() {
    std::vector<int> ids;
    // The ids are copied first because touchCancel() erases from the map, which would invalidate
    // an iterator walking it.
    for (auto& kv : fingers()) ids.push_back(kv.first);
    for (int id : ids) touchCancel(id);
}

void keyDown(EventKeyboard::KeyCode code) {
    EventKeyboard event(code, true);
    if (auto* d = Director::getInstance()->getEventDispatcher()) d->dispatchEvent(&event);
}

void keyUp(EventKeyboard::KeyCode code) {
    EventKeyboard event(code, false);
    if (auto* d = Director::getInstance()->getEventDispatcher()) d->dispatchEvent(&event);
}

// Both events go out with no frame between them, unlike tap().
void pressKey(EventKeyboard::KeyCode code) {
    keyDown(code);
    keyUp(code);
}

void pressBack() { pressKey(EventKeyboard::KeyCode::KEY_BACK); }

void fireCustomEvent(const std::string& name, void* userData) {
    if (auto* d = Director::getInstance()->getEventDispatcher()) d->dispatchCustomEvent(name, userData);
}

std::vector<Node*> findAll(const std::function<bool(Node*)>& pred, Node* root) {
    std::vector<Node*> out;
    if (Node* r = rootOr(root)) collect(r, pred, out, false);
    return out;
}

Node* findFirst(const std::function<bool(Node*)>& pred, Node* root) {
    std::vector<Node*> out;
    if (Node* r = rootOr(root)) collect(r, pred, out, true);
    return out.empty() ? nullptr : out.front();
}

Node* findByTag(int tag, Node* root) {
    return findFirst([tag](Node* n) { return n->getTag() == tag; }, root);
}

Node* findByName(const std::string& name, Node* root) {
    return findFirst([&name](Node* n) { return n->getName() == name; }, root);
}

std::vector<Node*> findAllByTag(int tag, Node* root) {
    return findAll([tag](Node* n) { return n->getTag() == tag; }, root);
}

std::string labelText(const Node* node) {
    // Without this check a null node would reach findByType() as a null root and search the whole
    // running scene.
    if (!node) return "";
    if (auto* l = dynamic_cast<const Label*>(node)) return l->getString();
    Label* inner = findByType<Label>(const_cast<Node*>(node));
    return inner ? inner->getString() : "";
}

std::vector<std::string> allLabelTexts(Node* root) {
    std::vector<std::string> out;
    for (Label* l : findAllByType<Label>(root)) out.push_back(l->getString());
    return out;
}

// The cast is sound because the predicate accepts only labels, and a null result stays null. An
// empty fragment matches the first label found.
Label* findLabelContaining(const std::string& fragment, Node* root) {
    return static_cast<Label*>(findFirst(
        [&fragment](Node* n) {
            auto* l = dynamic_cast<Label*>(n);
            return l && l->getString().find(fragment) != std::string::npos;
        },
        root));
}

namespace {
// A hidden node drops its whole subtree. The children must be sorted first, since the first loop
// stops at the first Z that is not negative: children at -1, 0 and 2 give the -1 child, the node,
// then the 0 and 2 children.
void visitInDrawOrder(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitInDrawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) visitInDrawOrder(children[i], out);
}
}  // namespace

std::vector<Node*> drawOrder(Node* root) {
    std::vector<Node*> out;
    if (Node* r = rootOr(root)) visitInDrawOrder(r, out);
    // The sort must be stable so that nodes with equal global Z keep their scene-graph order:
    // A(0), B(1), C(0) becomes A, C, B.
    std::stable_sort(out.begin(), out.end(),
                     [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
    return out;
}

// Looks only at the running state and the visible flags up the parent chain; opacity, size and
// position play no part.
bool isShown(const Node* node) {
    if (!node || !node->isRunning()) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace testing
}  // namespace engine
