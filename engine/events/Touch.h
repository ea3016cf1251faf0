#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

// One finger, in world (design) coordinates.
class Touch : public Ref {
public:
    Touch() = default;
    Touch(int id, const Vec2& location) { setTouchInfo(id, location); }

    // Sets the first location (start, previous and current alike).
    void setTouchInfo(int id, const Vec2& location);
    // Moves the finger: the current location becomes the previous one.
    void moveTo(const Vec2& location);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Screen coordinates (origin top left) are the world ones here.
    Vec2 getLocationInView() const { return location_; }
    Vec2 getPreviousLocationInView() const { return previous_; }
    Vec2 getStartLocationInView() const { return start_; }

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
