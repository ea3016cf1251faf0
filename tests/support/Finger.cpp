/*
 * Plays a single finger for tests and explains every failure in words. A tap on a node first works
 * out which part of it is visible, presses the centre of that part, and then asks the engine which
 * listeners claimed the touch to decide whether the node's own handler got it. tapText finds a
 * label and taps the control around it, waitUntilShown waits until a node has come to rest, and
 * tapAt and drag work on bare points. A touch that begins is lifted again before the function
 * returns, even when the verdict is a failure.
 */
#include "support/Finger.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/render/ScreenRegion.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Widget.h"

namespace velmora_test {

namespace {

using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Rect;
using engine::Vec2;
namespace et = engine::testing;
namespace render = engine::render;

// Presses, moves, claims and lifts share this id, so one gesture has to end before the next
// begins.
constexpr int kFinger = 0;

std::string typeName(const Node* node) {
    // Dereferencing gives the node's actual class rather than Node; the pointer must not be null.
    const char* raw = typeid(*node).name();
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free. If demangling fails, the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> pretty(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && pretty ? pretty.get() : raw;
    // The longer prefix is tried first: "engine::" would also match "engine::ui::Button" and leave
    // "ui::Button".
    for (const char* prefix : {"engine::ui::", "engine::"})
        if (name.rfind(prefix, 0) == 0) return name.substr(std::string(prefix).size());
    return name;
}

std::string point(const Vec2& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

std::string span(const Rect& r) {
    return point(r.origin) + "-" + point(Vec2(r.getMaxX(), r.getMaxY()));
}

bool hasArea(const Rect& r) { return r.size.width > 0 && r.size.height > 0; }

// A node without a size of its own (a holder) is touched where its shown
// children are.
Rect touchArea(const Node* node) {
    // A node with a size of its own answers for itself, and its children are not consulted.
    Rect own = render::worldRect(node);
    if (hasArea(own)) return own;
    Rect all;
    bool any = false;
    for (const Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        Rect r = touchArea(child);
        if (!hasArea(r)) continue;
        // The first child replaces the empty rectangle, whose origin might otherwise stretch the
        // union. Children spanning (100, 100)-(140, 120) and (160, 100)-(200, 120) give (100,
        // 100)-(200, 120).
        all = any ? all.unionWithRect(r) : r;
        any = true;
    }
    return all;
}

// When ok is false, why holds the reason and area is not to be used, as it may be only partly
// worked out.
struct Reach {
    bool ok = false;
    Rect area;  // the part on screen
    std::string why;
};

Reach reach(const Node* node) {
    Reach r;
    if (!node) {
        r.why = "the node is null";
        return r;
    }
    const std::string name = describe(node);
    // The checks run from the broadest cause to the narrowest and stop at the first failure, so
    // the message names the cause to look at first.
    if (!node->isRunning()) {
        r.why = name + " is not in the running scene";
        return r;
    }
    // A hidden ancestor hides everything below it, so the whole chain up to the root is checked.
    for (const Node* n = node; n; n = n->getParent()) {
        if (n->isVisible()) continue;
        r.why = n == node ? name + " is hidden" : name + " is hidden: its ancestor " + describe(n) + " is not visible";
        return r;
    }
    Rect area = touchArea(node);
    if (!hasArea(area)) {
        r.why = name + " has no area to touch";
        return r;
    }
    const Rect screen = render::screenRect();
    if (!render::intersect(area, screen, &r.area)) {
        r.why = name + " lies outside the screen: it spans " + span(area) + ", the screen " + span(screen);
        return r;
    }
    // Each clipping ancestor narrows the area left by the one before. A node spanning x 100 to 300
    // in a view from 0 to 200 keeps 100 to 200, so it is tapped at 150 and not at its own centre,
    // 200, on the view's edge.
    for (const Node* p = node->getParent(); p; p = p->getParent()) {
        Rect clip;
        if (!render::clipRectOf(p, &clip)) continue;
        if (!render::intersect(r.area, clip, &r.area)) {
            r.why = name + " is clipped out by " + describe(p) + ": it spans " + span(area) + ", the view " +
                    span(clip);
            return r;
        }
    }
    r.ok = true;
    return r;
}

std::string describeListener(const EventListenerTouchOneByOne* l) {
    if (Node* n = l->getAssociatedNode()) return describe(n);
    return "a listener of fixed priority " + std::to_string(l->getFixedPriority());
}

bool inputOn() {
    auto* d = engine::Director::getInstance()->getEventDispatcher();
    // A missing dispatcher counts as input being off.
    return d && d->isEnabled() && d->isInputEnabled();
}

// Whether a claim by this listener reaches the node's handler; `why` says
// otherwise when the listener is the node's own but picked something else.
bool reachesHandler(const Node* node, const EventListenerTouchOneByOne* l, std::string* why) {
    if (auto* item = dynamic_cast<const engine::MenuItem*>(node)) {
        auto* menu = dynamic_cast<const engine::Menu*>(node->getParent());
        // A menu listens on behalf of all its items, so its claim proves nothing until the
        // selected item is compared too.
        if (!menu || menu->getTouchListener() != l) return false;
        if (menu->getSelectedItem() == item) return true;
        *why = "its menu selected " + (menu->getSelectedItem() ? describe(menu->getSelectedItem()) : "nothing");
        return false;
    }
    auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
    // A widget with its own listener accepts only that one. A widget without one falls through to
    // the general rule below.
    if (widget && widget->getTouchListener()) return widget->getTouchListener() == l;
    const Node* owner = l->getAssociatedNode();
    // A listener on an ancestor or a descendant counts as the node's own, since either may handle
    // touches for it.
    return owner && (owner == node || node->isAncestorOf(owner) || owner->isAncestorOf(node));
}

::testing::AssertionResult judge(const Node* node, const Vec2& at) {
    const std::string name = describe(node);
    std::string why;
    // Must run while the finger is down, right after the press, because the claims asked for are
    // those of the current touch.
    const auto claimants = et::touchClaimants(kFinger);
    for (const EventListenerTouchOneByOne* l : claimants) {
        if (reachesHandler(node, l, &why)) return ::testing::AssertionSuccess();
        // A filled reason means that the node's menu took the touch but chose something else;
        // later claimants cannot change that.
        if (!why.empty()) break;
        // A claimant that does not swallow lets the search go on; one that swallows ends it and is
        // reported as the cover.
        if (l->isSwallowTouches())
            return ::testing::AssertionFailure()
                   << name << " is covered by " << describeListener(l) << ", which takes the touch at " << point(at);
    }
    // A node that left the scene as the touch began was taken out by a handler
    // that held the touch and has left with it (no listener in the scene did).
    if (!node->isRunning() && why.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "the touch at " << point(at) << " did not reach the handler of "
                                                 << name;
    // From here the most specific explanation wins: the menu's choice, a disabled widget, no
    // claimant at all, and last the first claimant.
    if (!why.empty()) return failure << ": " << why;
    auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
    if (widget && !widget->isEnabled()) return failure << ": it is disabled";
    if (claimants.empty()) return failure << ": nothing took it";
    return failure << ": " << describeListener(claimants.front()) << " took it";
}

::testing::AssertionResult offScreen(const Vec2& p, const char* what) {
    // Success means that the point is on the screen, in spite of the function's name.
    const Rect screen = render::screenRect();
    if (screen.containsPoint(p)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " " << point(p) << " lies outside the screen " << span(screen);
}

}  // namespace

std::string describe(const Node* node) {
    if (!node) return "a null node";
    // Builds text such as: Label "title" tag 7 showing "Play". Parts the node lacks are left out.
    std::string out = typeName(node);
    if (!node->getName().empty()) out += " \"" + node->getName() + "\"";
    if (node->getTag() != Node::INVALID_TAG) out += " tag " + std::to_string(node->getTag());
    std::string text = et::labelText(node);
    if (!text.empty()) {
        // Text over 40 bytes is cut to 37 plus three dots, which makes 40 again.
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        out += " showing \"" + text + "\"";
    }
    return out;
}

Rect onScreenRect(const Node* node) {
    Reach r = reach(node);
    // An empty rectangle stands for a node that cannot be touched.
    return r.ok ? r.area : Rect();
}

bool isOnScreen(const Node* node) { return reach(node).ok; }

::testing::AssertionResult tap(const Node* node) {
    Reach r = reach(node);
    // Both refusals come before the press, so a failed precondition sends no touch.
    if (!r.ok) return ::testing::AssertionFailure() << "cannot tap: " << r.why;
    if (!inputOn()) return ::testing::AssertionFailure() << "cannot tap " << describe(node) << ": touch input is off";
    const Vec2 at(r.area.getMidX(), r.area.getMidY());
    // Held: a handler may take the node out of the scene as the touch begins.
    engine::RefPtr<Node> held(const_cast<Node*>(node));
    et::touchDown(at, kFinger);
    ::testing::AssertionResult verdict = judge(node, at);
    // The verdict is already settled, since the frame and the lift may end the claims or remove
    // the node. The lift follows even a failed verdict.
    et::advanceFrames(1);
    et::touchUp(at, kFinger);
    return verdict;
}

::testing::AssertionResult tapText(const std::string& fragment) {
    // The topmost such label: the one a player sees where labels overlap.
    const std::vector<Node*> drawn = et::drawOrder();
    const Node* label = nullptr;
    // Later in draw order means nearer the top, so the search runs backwards and stops at the
    // first match that is on screen.
    for (auto it = drawn.rbegin(); it != drawn.rend() && !label; ++it) {
        auto* l = dynamic_cast<engine::Label*>(*it);
        if (l && l->getString().find(fragment) != std::string::npos && isOnScreen(l)) label = l;
    }
    if (!label) return ::testing::AssertionFailure() << "no label showing \"" << fragment << "\" is on screen";
    // The label usually only decorates a control, so the nearest ancestor that takes touches is
    // tapped, beginning with the label itself.
    for (const Node* n = label; n; n = n->getParent()) {
        auto* widget = dynamic_cast<const engine::ui::Widget*>(n);
        if ((widget && widget->getTouchListener()) || dynamic_cast<const engine::MenuItem*>(n)) return tap(n);
    }
    return tap(label);
}

::testing::AssertionResult waitUntilShown(const Node* node, double seconds) {
    if (!node) return ::testing::AssertionFailure() << "cannot wait for a null node";
    // Held: the node may leave the scene while frames run.
    engine::RefPtr<Node> held(const_cast<Node*>(node));
    // Still over two frames: an action's first tick does not move yet.
    Rect last;
    // -1 means that there is no earlier position to compare with. The first sighting gives 0, and
    // two unchanged checks after it give 1 and 2, which ends the wait.
    int stillFrames = -1;
    const bool settled = et::runUntil(
        [&]() {
            if (!reach(node).ok) {
                // Leaving the screen discards the count, so stillness is measured afresh after
                // each return.
                stillFrames = -1;
                return false;
            }
            // The full rectangle is compared, not the visible part, which could stay the same
            // while the node slides behind a clip.
            const Rect now = render::worldRect(node);
            stillFrames = stillFrames >= 0 && now == last ? stillFrames + 1 : 0;
            last = now;
            return stillFrames >= 2;
        },
        seconds);
    if (settled) return ::testing::AssertionSuccess();
    // Asked again after the timeout to tell a node that is not reachable from one that never came
    // to rest.
    Reach r = reach(node);
    if (!r.ok) return ::testing::AssertionFailure() << "waited " << seconds << " s: " << r.why;
    return ::testing::AssertionFailure() << "waited " << seconds << " s: " << describe(node) << " is still moving";
}

::testing::AssertionResult tapAt(const Vec2& p) {
    auto onScreen = offScreen(p, "the point");
    if (!onScreen) return onScreen;
    if (!inputOn()) return ::testing::AssertionFailure() << "cannot tap at " << point(p) << ": touch input is off";
    et::touchDown(p, kFinger);
    // Read before the lift, while the touch is still held. Any claimant will do, as no particular
    // node is meant.
    const bool taken = !et::touchClaimants(kFinger).empty();
    et::advanceFrames(1);
    et::touchUp(p, kFinger);
    if (taken) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "nothing took the touch at " << point(p);
}

::testing::AssertionResult drag(const Vec2& from, const Vec2& to, int steps) {
    // Both ends are checked before the finger goes down, so a bad end point does not leave half a
    // drag behind.
    for (auto check : {offScreen(from, "the drag's start"), offScreen(to, "the drag's end")})
        if (!check) return check;
    if (!inputOn()) return ::testing::AssertionFailure() << "cannot drag from " << point(from) << ": touch input is off";
    // With no steps the loop below would not run, and the finger would lift at the end point
    // without having moved.
    if (steps < 1) steps = 1;
    et::touchDown(from, kFinger);
    if (et::touchClaimants(kFinger).empty()) {
        et::touchUp(from, kFinger);
        return ::testing::AssertionFailure() << "nothing took the drag that starts at " << point(from);
    }
    for (int i = 1; i <= steps; ++i) {
        et::advanceFrames(1);
        // Four steps from x 0 to 100 visit 25, 50, 75 and 100, so the last move lands on the end
        // point.
        et::touchMove(from.lerp(to, float(i) / float(steps)), kFinger);
    }
    // One more frame with the finger at rest separates the last move from the lift, making steps +
    // 1 frames in all.
    et::advanceFrames(1);
    et::touchUp(to, kFinger);
    return ::testing::AssertionSuccess();
}

}  // namespace velmora_test
