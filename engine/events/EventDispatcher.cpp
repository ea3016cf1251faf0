/*
 * Routes touch, keyboard and custom events to registered listeners, synchronously and in a set
 * order. Listeners are matched by a string ID; sortedListeners puts negative fixed priorities
 * first, then scene-graph listeners from the topmost node down, then positive priorities.
 * Callbacks may add and remove listeners in mid-dispatch: while dispatching_ is above zero,
 * additions wait in pendingAdd_ and removals just clear registered_, until commitChanges applies
 * both. The dispatcher holds a reference per registration and gives it up there or on destruction,
 * while byNode_ finds a node's listeners for pausing and removal.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Draw order of the nodes under root: children below zero, the node, the
// other children; larger means drawn later (on top).
void numberNodes(Node* node, std::unordered_map<const Node*, size_t>& order, size_t& counter) {
    // The split below relies on sorted children: the first loop stops at the first one that is not
    // below zero, and the second takes the rest.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberNodes(children[i], order, counter);
    // Counts from 1, which leaves 0 for nodes outside the tree. A root with children at -1 and 2
    // gets 2, its children 1 and 3.
    order[node] = ++counter;
    for (; i < children.size(); ++i) numberNodes(children[i], order, counter);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

// Removed listeners not yet swept are still in the lists, so their references are released here
// too. Clearing registered_ lets a listener held elsewhere be added to another dispatcher.
EventDispatcher::~EventDispatcher() {
    for (EventListener* l : listeners_) {
        l->registered_ = false;
        l->release();
    }
    for (EventListener* l : pendingAdd_) {
        l->registered_ = false;
        l->release();
    }
}

// Takes the reference that commitChanges or the destructor later releases. order_ grows with each
// registration and settles ties when listeners are sorted.
void EventDispatcher::registerListener(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    if (listener->node_) {
        listener->node_->mayHaveListeners_ = true;
        byNode_[listener->node_].push_back(listener);
    }
    // A listener added during a dispatch waits, so it gets neither the current event nor one sent
    // from inside a callback. byNode_ knows it at once, so pausing or removing by node already
    // works.
    if (dispatching_ > 0) {
        pendingAdd_.push_back(listener);
        dirty_ = true;
    } else {
        listeners_.push_back(listener);
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        log("EventDispatcher: listener already registered; add ignored");
        return;
    }
    // Only a warning: the listener is registered all the same.
    if (!listener->checkAvailable()) log("EventDispatcher: listener has no callback");
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A new registration starts unpaused, even if the node's other listeners are paused.
    listener->paused_ = false;
    registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) return;
    if (listener->registered_) {
        log("EventDispatcher: listener already registered; add ignored");
        return;
    }
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners; using 1");
        fixedPriority = 1;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    listener->paused_ = false;
    registerListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* l = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(l, 1);
    // Pass the result to removeEventListener to drop just this listener;
    // removeCustomEventListeners drops all under the name.
    return l;
}

// Stops delivery at once, but the reference may be held until a later commit. It may also be
// released before this returns, so a caller that still needs the listener must hold its own
// reference.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    if (listener->node_) {
        auto it = byNode_.find(listener->node_);
        if (it != byNode_.end()) {
            auto& v = it->second;
            v.erase(std::remove(v.begin(), v.end(), listener), v.end());
            if (v.empty()) byNode_.erase(it);
        }
    }
    dirty_ = true;
    ++dead_;
    // Dropped in batches so that tearing down many nodes stays linear.
    if (dead_ * 2 > listeners_.size()) commitChanges();
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    auto it = byNode_.find(target);
    if (it != byNode_.end()) {
        // Copied because removeEventListener edits this vector and erases it from byNode_ once it
        // is empty.
        std::vector<EventListener*> of = it->second;
        for (EventListener* l : of) removeEventListener(l);
    }
    if (recursive)
        for (Node* child : target->getChildren()) removeEventListenersForTarget(child, true);
}

// The registered listeners, picked before any is removed: a removal may drop
// (and free) the listeners already removed, so none of those is kept.
std::vector<EventListener*> EventDispatcher::registeredListeners() const {
    std::vector<EventListener*> all;
    for (EventListener* l : listeners_)
        if (l->registered_) all.push_back(l);
    for (EventListener* l : pendingAdd_)
        if (l->registered_) all.push_back(l);
    return all;
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    // Listeners not reached yet are still registered, so a sweep set off by an earlier removal
    // cannot release them.
    for (EventListener* l : registeredListeners())
        if (l->type_ == EventListener::Type::CUSTOM && l->listenerID_ == name) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : registeredListeners()) removeEventListener(l);
}

// Marks the listeners the node has now; one added later is not paused by this call.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    auto it = byNode_.find(target);
    if (it != byNode_.end())
        for (EventListener* l : it->second) l->paused_ = true;
    if (recursive)
        for (Node* child : target->getChildren()) pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    auto it = byNode_.find(target);
    if (it != byNode_.end())
        for (EventListener* l : it->second) l->paused_ = false;
    if (recursive)
        for (Node* child : target->getChildren()) resumeEventListenersForTarget(child, true);
}

// Applies the waiting removals and additions in one pass. It does nothing while a dispatch is
// under way, because the loops there hold plain pointers to listeners; the outermost dispatch
// calls it again when done.
void EventDispatcher::commitChanges() {
    if (dispatching_ > 0 || !dirty_) return;
    dirty_ = false;
    dead_ = 0;
    std::vector<EventListener*> gone;
    auto keep = std::remove_if(listeners_.begin(), listeners_.end(), [&](EventListener* l) {
        if (l->registered_) return false;
        gone.push_back(l);
        return true;
    });
    listeners_.erase(keep, listeners_.end());
    // A listener added and removed within the same dispatch goes straight to release.
    for (EventListener* l : pendingAdd_) {
        if (l->registered_) {
            listeners_.push_back(l);
        } else {
            gone.push_back(l);
        }
    }
    pendingAdd_.clear();
    // Released last: this may destroy a listener and whatever its callbacks captured, and those
    // destructors may call the dispatcher, so the lists must be settled by then.
    for (EventListener* l : gone) l->release();
}

// Checked when the order is built and again right before a call, since an earlier callback can
// change each of these. Fixed listeners have no node and skip the running test.
bool EventDispatcher::isDeliverable(const EventListener* l) const {
    if (!l->registered_ || !l->enabled_ || l->paused_) return false;
    if (l->node_ && !l->node_->isRunning()) return false;
    return true;
}

// Returns a snapshot of the deliverable listeners for one ID, in calling order. The pointers are
// not retained, so they hold good only until the next commit that takes effect; callers raise
// dispatching_ before running callbacks.
std::vector<EventListener*> EventDispatcher::sortedListeners(const std::string& id) {
    commitChanges();
    std::vector<EventListener*> below, graph, above;
    for (EventListener* l : listeners_) {
        if (l->listenerID_ != id || !isDeliverable(l)) continue;
        if (l->node_) {
            graph.push_back(l);
        } else if (l->fixedPriority_ < 0) {
            below.push_back(l);
        } else {
            above.push_back(l);
        }
    }
    // Lower values come first, and equal ones go in order of registration.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);
    // Numbering walks the whole scene tree, so it is skipped when there is nothing to order.
    if (graph.size() > 1) {
        std::unordered_map<const Node*, size_t> order;
        size_t counter = 0;
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            // During a transition both scenes are drawn, the incoming on top.
            if (auto* t = dynamic_cast<TransitionScene*>(scene)) {
                if (t->getOutScene()) numberNodes(t->getOutScene(), order, counter);
                if (t->getInScene()) numberNodes(t->getInScene(), order, counter);
            }
            // The running scene is numbered last. In a transition that puts its own nodes above
            // both scenes, matching the order in TransitionScene::visit.
            numberNodes(scene, order, counter);
        }
        // A node outside the numbered trees gets 0 and so comes after the drawn ones of equal
        // global z.
        auto drawIndex = [&order](const Node* n) {
            auto it = order.find(n);
            return it == order.end() ? size_t(0) : it->second;
        };
        // Topmost first: the higher global z wins, then the later drawn node, then the newer
        // listener. At equal global z, draw index 7 hears the event before 3; with a higher global
        // z, 3 goes first.
        std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            float za = a->node_->getGlobalZOrder(), zb = b->node_->getGlobalZOrder();
            if (za != zb) return za > zb;
            size_t ia = drawIndex(a->node_), ib = drawIndex(b->node_);
            if (ia != ib) return ia > ib;
            return a->order_ > b->order_;
        });
    }
    below.insert(below.end(), graph.begin(), graph.end());
    below.insert(below.end(), above.begin(), above.end());
    return below;
}

// Calls fn on the snapshot until it returns false or the event is stopped. An event nobody listens
// to returns early, untouched.
void EventDispatcher::forEachListener(const std::string& id, Event* event,
                                      const std::function<bool(EventListener*)>& fn) {
    std::vector<EventListener*> ordered = sortedListeners(id);
    if (ordered.empty()) return;
    // A counter and not a flag, because a callback may dispatch another event; the inner call must
    // not free listeners the outer loop still holds.
    ++dispatching_;
    for (EventListener* l : ordered) {
        // Removed or switched off by an earlier listener of this event.
        if (!isDeliverable(l)) continue;
        event->setCurrentTarget(l->node_);
        bool goOn = fn(l);
        if (!goOn || event->isStopped()) break;
    }
    // The target is valid only during a callback, so it is cleared before the event goes back to
    // the sender.
    event->setCurrentTarget(nullptr);
    --dispatching_;
    commitChanges();
}

// Counts waiting additions and leaves out removed listeners still to be swept, so the result is
// right in mid-dispatch too.
size_t EventDispatcher::getListenerCount() const {
    size_t n = 0;
    for (EventListener* l : listeners_)
        if (l->registered_) ++n;
    for (EventListener* l : pendingAdd_)
        if (l->registered_) ++n;
    return n;
}

size_t EventDispatcher::getListenerCount(const std::string& id) const {
    size_t n = 0;
    for (EventListener* l : listeners_)
        if (l->registered_ && l->listenerID_ == id) ++n;
    for (EventListener* l : pendingAdd_)
        if (l->registered_ && l->listenerID_ == id) ++n;
    return n;
}

bool EventDispatcher::hasEventListener(const std::string& id) const { return getListenerCount(id) > 0; }

// Lists the holders of a touch in delivery order. A listener that is paused, disabled or off the
// running scene is left out, even if it has claimed the touch.
std::vector<EventListenerTouchOneByOne*> EventDispatcher::claimantsOf(const Touch* touch) {
    std::vector<EventListenerTouchOneByOne*> out;
    for (EventListener* base : sortedListeners(EventListenerTouchOneByOne::LISTENER_ID)) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (std::find(l->claimed_.begin(), l->claimed_.end(), touch) != l->claimed_.end()) out.push_back(l);
    }
    return out;
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    // The event lives on the stack and is gone when this returns, so a listener must copy what it
    // needs and not keep the pointer.
    EventCustom event(name);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchEvent(Event* event) {
    // enabled_ stops every type, while inputEnabled_ below holds back touches and keys alone. That
    // is how custom events still pass during a TransitionScene.
    if (!event || !enabled_) return;
    // Events live on the caller's stack; keep the count balanced for them.
    switch (event->getType()) {
        case Event::Type::TOUCH:
            if (inputEnabled_) dispatchTouchEvent(static_cast<EventTouch*>(event));
            break;
        case Event::Type::KEYBOARD: {
            if (!inputEnabled_) break;
            auto* key = static_cast<EventKeyboard*>(event);
            forEachListener(EventListenerKeyboard::LISTENER_ID, event, [key](EventListener* l) {
                auto* kl = static_cast<EventListenerKeyboard*>(l);
                if (key->isPressed()) {
                    if (kl->onKeyPressed) kl->onKeyPressed(key->getKeyCode(), key);
                } else if (kl->onKeyReleased) {
                    kl->onKeyReleased(key->getKeyCode(), key);
                }
                // Going on is the default; a listener ends the round by calling stopPropagation on
                // the event.
                return true;
            });
            break;
        }
        case Event::Type::CUSTOM: {
            auto* custom = static_cast<EventCustom*>(event);
            // The event's name serves as the listener ID, so a name without listeners costs little
            // more than the search.
            forEachListener(custom->getEventName(), event, [custom](EventListener* l) {
                static_cast<EventListenerCustom*>(l)->invoke(custom);
                return true;
            });
            break;
        }
        default:
            break;
    }
}

// Works in two stages. One-by-one listeners see the touches singly and may claim or swallow them;
// what is left then goes to the all-at-once listeners as a group. A listener gets moves and
// endings only for touches it claimed on BEGAN.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    std::vector<Touch*> remaining;
    // A copy, so the loops and the final clean-up work on the same touches even if a callback
    // changes the event.
    const std::vector<Touch*> touches = event->getTouches();
    // Listeners must not vanish while a touch passes through them.
    std::vector<EventListener*> oneByOne = sortedListeners(EventListenerTouchOneByOne::LISTENER_ID);
    for (EventListener* l : oneByOne) l->retain();
    ++dispatching_;
    bool stopped = false;
    for (Touch* touch : touches) {
        bool swallowed = false;
        for (EventListener* base : oneByOne) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            auto claimedIt = std::find(l->claimed_.begin(), l->claimed_.end(), touch);
            bool claimed = claimedIt != l->claimed_.end();
            // A claimed touch still ends or is cancelled on a listener that
            // has since been switched off or left the scene.
            if (code == Code::BEGAN) {
                if (!isDeliverable(l)) continue;
                event->setCurrentTarget(l->getAssociatedNode());
                if (l->onTouchBegan && l->onTouchBegan(touch, event)) {
                    // The callback may have removed its own listener; then no claim is stored, yet
                    // the touch still counts as claimed for the swallow test below.
                    if (l->isRegistered()) l->claimed_.push_back(touch);
                    claimed = true;
                }
            } else if (claimed) {
                if (!l->isRegistered()) continue;
                event->setCurrentTarget(l->getAssociatedNode());
                if (code == Code::MOVED) {
                    if (l->onTouchMoved) l->onTouchMoved(touch, event);
                } else {
                    // Forget the touch first: the callback may re-enter.
                    auto it = std::find(l->claimed_.begin(), l->claimed_.end(), touch);
                    // Looked up again because the callbacks can change claimed_, and erasing needs
                    // an iterator that is valid now.
                    if (it != l->claimed_.end()) l->claimed_.erase(it);
                    if (code == Code::ENDED) {
                        if (l->onTouchEnded) l->onTouchEnded(touch, event);
                    } else if (l->onTouchCancelled) {
                        l->onTouchCancelled(touch, event);
                    }
                }
            }
            // Stopping ends the whole event: later listeners, the touches still to come and the
            // all-at-once stage are skipped.
            if (event->isStopped()) {
                stopped = true;
                break;
            }
            // Swallowing takes a claim as well. If a swallowing listener claims touch A but
            // refuses B, later listeners see B alone, and remaining holds just B. The same test
            // keeps A's moves and ending from them.
            if (claimed && l->isSwallowTouches()) {
                swallowed = true;
                break;
            }
        }
        if (stopped) break;
        if (!swallowed) remaining.push_back(touch);
    }
    --dispatching_;
    if (code == Code::ENDED || code == Code::CANCELLED) {
        // A finished touch is forgotten everywhere, also by listeners that
        // were not reachable this time.
        for (EventListener* base : listeners_) {
            if (base->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
            auto& claimed = static_cast<EventListenerTouchOneByOne*>(base)->claimed_;
            // Without this, a stale pointer could match a later Touch at the same address and pass
            // for a claim.
            for (Touch* touch : touches) claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
        }
    }
    // Comes after the clean-up above, since these releases and the commit may free listeners.
    for (EventListener* l : oneByOne) l->release();
    commitChanges();
    if (stopped || remaining.empty()) {
        event->setCurrentTarget(nullptr);
        return;
    }
    // Each listener gets the leftover touches in one call, with the snapshot, re-checks and stop
    // rule of forEachListener.
    forEachListener(EventListenerTouchAllAtOnce::LISTENER_ID, event, [&](EventListener* base) {
        auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
        switch (code) {
            case Code::BEGAN:
                if (l->onTouchesBegan) l->onTouchesBegan(remaining, event);
                break;
            case Code::MOVED:
                if (l->onTouchesMoved) l->onTouchesMoved(remaining, event);
                break;
            case Code::ENDED:
                if (l->onTouchesEnded) l->onTouchesEnded(remaining, event);
                break;
            case Code::CANCELLED:
                if (l->onTouchesCancelled) l->onTouchesCancelled(remaining, event);
                break;
        }
        return true;
    });
}

}  // namespace engine
