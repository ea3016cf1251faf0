/*
 * Turns finger gestures into touch events and dispatches them through the director's event
 * dispatcher. A gesture is down, any moves, then up or cancel, and one touch object is carried
 * through all of them.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"

namespace widget_test {

// One finger driven through the engine's event dispatcher, as the platform
// would deliver it.
class Finger {
public:
    // The RefPtr keeps its own reference, so release() gives up the one that came with new.
    explicit Finger(int id = 0) : touch_(new engine::Touch()), id_(id) { touch_->release(); }

    void down(const engine::Vec2& at) {
        touch_->setTouchInfo(id_, at);
        send(engine::EventTouch::EventCode::BEGAN);
    }
    void move(const engine::Vec2& to) {
        touch_->moveTo(to);
        send(engine::EventTouch::EventCode::MOVED);
    }
    void up() { send(engine::EventTouch::EventCode::ENDED); }
    void cancel() { send(engine::EventTouch::EventCode::CANCELLED); }
    void tap(const engine::Vec2& at) {
        down(at);
        up();
    }
    // Moves in steps of at most 5 points, as a real drag reports.
    void drag(const engine::Vec2& from, const engine::Vec2& to) {
        down(from);
        engine::Vec2 d = to - from;
        // The added one keeps the count above zero and each step under 5 points: a 12-point drag
        // gives int(2.4) + 1 = 3 moves of 4 points. The last fraction is 1, so the drag ends at
        // its target.
        int steps = int(d.length() / 5.f) + 1;
        for (int i = 1; i <= steps; ++i) move(from + d * (float(i) / float(steps)));
        up();
    }

private:
    void send(engine::EventTouch::EventCode code) {
        engine::EventTouch event;
        event.setEventCode(code);
        event.setTouches({touch_.get()});
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    }

    engine::RefPtr<engine::Touch> touch_;
    int id_;
};

}  // namespace widget_test
