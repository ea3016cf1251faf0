/*
 * Checks which listeners hear a touch, key or custom event, and in what order. The fixture puts a
 * scene on stage, touchLayer() hangs logging listeners on its layers, and the et:: helpers feed
 * input in; delivery is done when a helper returns, so a test can compare results right away.
 * Listeners are asked in the order of negative fixed priorities, the scene graph from the top
 * down, then positive ones. Claiming decides who gets the rest of a touch, while swallowing or
 * stopPropagation() keeps an event from those further down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
namespace et = engine::testing;

class EventDispatcherTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The scene is running from here on; listeners on nodes outside it would hear nothing.
        frame();
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A listener on a new layer of the scene that notes every call.
    EventListenerTouchOneByOne* touchLayer(const std::string& name, int z, bool claim, bool swallow,
                                           Node** layerOut = nullptr) {
        Layer* layer = Layer::create();
        scene->addChild(layer, z);
        auto* l = EventListenerTouchOneByOne::create();
        // Swallowing works together with a claim: a touch that onTouchBegan declines goes on to
        // the next listener even when this is set.
        l->setSwallowTouches(swallow);
        // name and claim are copied because the callbacks run after this function has returned;
        // this is needed to reach calls.
        l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
            calls.push_back(name + ".began#" + std::to_string(t->getId()));
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + ".cancelled"); };
        // Ties the listener to the layer, which gives it both its place in the order and its
        // lifetime.
        dispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
        if (layerOut) *layerOut = layer;
        return l;
    }

    Scene* scene = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(EventDispatcherTest, OnlyAClaimedTouchIsMovedAndEnded) {
    touchLayer("a", 0, false, false);
    touchLayer("b", 1, true, false);
    // The 2 asks for two moves on the way, hence "b.moved" twice.
    et::swipe(Vec2(10, 10), Vec2(50, 10), 2);
    // b is drawn on top, so it is asked first; a declines and hears no more.
    EXPECT_EQ(calls, (Calls{"b.began#0", "a.began#0", "b.moved", "b.moved", "b.ended"}));
}

TEST_F(EventDispatcherTest, TopmostListenerFirstAndASwallowedTouchStopsThere) {
    struct Case {
        bool topSwallows;
        Calls expected;
    };
    const Case cases[] = {
        {false, {"top.began#0", "under.began#0", "top.ended", "under.ended"}},
        {true, {"top.began#0", "top.ended"}},
    };
    for (const Case& c : cases) {
        // Takes the last case's listeners away with their layers; otherwise they would be asked
        // too and add to calls.
        scene->removeAllChildren();
        calls.clear();
        // Added top first, so arrival order alone would get it wrong.
        touchLayer("top", 5, true, c.topSwallows);
        touchLayer("under", 2, true, false);
        et::tap(Vec2(100, 100));
        EXPECT_EQ(calls, c.expected) << "swallow " << c.topSwallows;
    }
}

TEST_F(EventDispatcherTest, GlobalZOrderOutranksTheSceneGraph) {
    Node* low = nullptr;
    touchLayer("low", 0, true, false, &low);
    touchLayer("high", 9, true, false);
    // Set after both listeners are in place, so the order must be worked out anew before the next
    // touch. It puts low first although high has the greater local z, 9 against 0.
    low->setGlobalZOrder(100.f);
    et::touchDown(Vec2(1, 1));
    EXPECT_EQ(calls, (Calls{"low.began#0", "high.began#0"}));
    et::touchUp();
}

TEST_F(EventDispatcherTest, FixedPrioritiesGoAroundTheSceneGraph) {
    touchLayer("graph", 0, true, false);
    // Added out of order, so that sorting has to put -7 before -2 and 1 before 3. These four
    // decline and graph claims without swallowing, so the touch gets to all five.
    for (int p : {3, -2, -7, 1}) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, p](Touch*, Event*) {
            calls.push_back("fixed" + std::to_string(p));
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(l, p);
    }
    et::touchDown(Vec2(1, 1));
    EXPECT_EQ(calls, (Calls{"fixed-7", "fixed-2", "graph.began#0", "fixed1", "fixed3"}));
    et::touchUp();
}

TEST_F(EventDispatcherTest, BackKeyReachesOnlyTheTopmostListenerThatStopsIt) {
    std::vector<std::string> heard;
    auto keyLayer = [&](const std::string& name, int z, bool stop) {
        Layer* layer = Layer::create();
        scene->addChild(layer, z);
        auto* l = EventListenerKeyboard::create();
        l->onKeyReleased = [&heard, name, stop](EventKeyboard::KeyCode code, Event* e) {
            if (code != EventKeyboard::KeyCode::KEY_BACK) return;
            heard.push_back(name);
            // A key has no claim to return, so the listener ends the event itself. Without this
            // call "scene" would be heard after "popup".
            if (stop) e->stopPropagation();
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
        return layer;
    };
    keyLayer("scene", 0, false);
    Layer* popup = keyLayer("popup", 10, true);
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), 6);
    et::pressBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"popup"}));
    popup->removeFromParent();
    heard.clear();
    et::pressBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"scene"}));
}

TEST_F(EventDispatcherTest, ListenersOfNodesOffTheSceneOrDisabledHearNothing) {
    Layer* loose = Layer::create();
    // The pool would free the layer at the end of a frame while it has no parent. The test holds
    // it until the scene does.
    loose->retain();
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](Touch*, Event*) {
        calls.push_back("loose");
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, loose);
    et::tap(Vec2(1, 1));
    EXPECT_TRUE(calls.empty());
    scene->addChild(loose);
    loose->release();
    et::tap(Vec2(1, 1));
    EXPECT_EQ(calls, Calls{"loose"});
    // The list must stay as the last tap left it: a disabled listener gets no call, though its
    // layer is still on the scene.
    l->setEnabled(false);
    et::tap(Vec2(1, 1));
    EXPECT_EQ(calls, Calls{"loose"});
    // Removing the node drops its listeners.
    l->setEnabled(true);
    loose->removeFromParent();
    frame();
    EXPECT_EQ(dispatcher()->getListenerCount(EventListenerTouchOneByOne::LISTENER_ID), 0u);
}

TEST_F(EventDispatcherTest, CustomEventsCarryTheirDataAndListenersComeAndGoSafely) {
    int payload = 41;
    std::vector<std::string> heard;
    EventListenerCustom* second = nullptr;
    // The event carries a bare pointer to payload, so a listener has to know which type goes with
    // the event name before it casts.
    EventListenerCustom* first = dispatcher()->addCustomEventListener("coinPurchaseResult", [&](EventCustom* e) {
        heard.push_back("first:" + std::to_string(*static_cast<int*>(e->getUserData())));
        // Added during the dispatch: hears the next one only.
        if (!second) {
            second = dispatcher()->addCustomEventListener("coinPurchaseResult",
                                                          [&](EventCustom* e2) { heard.push_back("second:" + e2->getEventName()); });
        }
    });
    dispatcher()->addCustomEventListener("other", [&](EventCustom*) { heard.push_back("other"); });
    et::fireCustomEvent("coinPurchaseResult", &payload);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:41"}));
    payload = 42;
    heard.clear();
    et::fireCustomEvent("coinPurchaseResult", &payload);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:42", "second:coinPurchaseResult"}));

    // Removal may drop the last other reference, so the test holds its own in order to pass first
    // in again and read isRegistered().
    first->retain();
    dispatcher()->removeEventListener(first);
    dispatcher()->removeEventListener(first);  // twice is harmless
    EXPECT_FALSE(first->isRegistered());
    first->release();
    heard.clear();
    et::fireCustomEvent("coinPurchaseResult", &payload);
    EXPECT_EQ(heard, (std::vector<std::string>{"second:coinPurchaseResult"}));

    dispatcher()->removeAllEventListeners();
    heard.clear();
    et::fireCustomEvent("coinPurchaseResult", &payload);
    et::fireCustomEvent("other");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, AllAtOnceListenerSeesTheFingersNoOneSwallowed) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    std::vector<std::string> seen;
    auto* multi = EventListenerTouchAllAtOnce::create();
    multi->onTouchesBegan = [&](const std::vector<Touch*>& ts, Event*) {
        for (Touch* t : ts) seen.push_back("began" + std::to_string(t->getId()));
    };
    // The previous location must be where the last event left that same finger: finger 2 went down
    // at 30 and moves to 40, so it reads "moved2 from 30 to 40".
    multi->onTouchesMoved = [&](const std::vector<Touch*>& ts, Event*) {
        for (Touch* t : ts) {
            seen.push_back("moved" + std::to_string(t->getId()) + " from " +
                           std::to_string(int(t->getPreviousLocation().x)) + " to " +
                           std::to_string(int(t->getLocation().x)));
        }
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(multi, layer);
    // A one-by-one listener that swallows finger 1 only.
    auto* picky = EventListenerTouchOneByOne::create();
    picky->setSwallowTouches(true);
    picky->onTouchBegan = [](Touch* t, Event*) { return t->getId() == 1; };
    // Priority -1 puts picky ahead of multi. It claims, and so swallows, finger 1; for 0 and 2 it
    // returns false, and they pass on to multi.
    dispatcher()->addEventListenerWithFixedPriority(picky, -1);

    et::touchesDown({{0, Vec2(10, 0)}, {1, Vec2(20, 0)}, {2, Vec2(30, 0)}});
    et::touchesMove({{0, Vec2(15, 0)}, {2, Vec2(40, 0)}});
    // multi has no ended callback, so this adds nothing to seen; it lifts the fingers so that none
    // stays down.
    et::touchesUp({0, 1, 2});
    EXPECT_EQ(seen, (std::vector<std::string>{"began0", "began2", "moved0 from 10 to 15", "moved2 from 30 to 40"}));
}

}  // namespace

namespace {

// Removing every listener while some removed ones still wait to be dropped:
// a drop in the middle must not free a listener the sweep then reads (seen
// under AddressSanitizer); every remaining listener goes and none fires.
TEST_F(EventDispatcherTest, RemovingAllWhileRemovedOnesWaitToBeDroppedRemovesEachOnce) {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    int fired = 0;
    std::vector<engine::EventListenerCustom*> listeners;
    for (int i = 0; i < 8; ++i)
        listeners.push_back(events->addCustomEventListener("tick", [&fired](engine::EventCustom*) { ++fired; }));
    // Shows that all eight are registered and fire once each, so a count still at 8 later means no
    // listener was called.
    events->dispatchCustomEvent("tick");
    ASSERT_EQ(fired, 8);
    // Leaves five registered and three waiting, the mix the sweep has to get through. The stored
    // pointers may dangle from here on and are not used again after the loop.
    for (int i = 0; i < 3; ++i) events->removeEventListener(listeners[i]);  // waiting to be dropped
    events->removeAllEventListeners();
    events->dispatchCustomEvent("tick");
    EXPECT_EQ(fired, 8);
    auto* later = events->addCustomEventListener("tick", [&fired](engine::EventCustom*) { ++fired; });
    events->dispatchCustomEvent("tick");
    EXPECT_EQ(fired, 9) << "the dispatcher still works after the sweep";
    // The callback refers to the local fired, so the listener has to go before the test ends.
    events->removeEventListener(later);
}

}  // namespace
