#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
    if (clearing_) return;
    clearing_ = true;
    // A release may destroy objects whose destructors autorelease others; those
    // land in the fresh list and wait for the next drain.
    // The fresh list reuses the last drained one's storage: a frame's
    // autoreleases do not regrow it from nothing.
    std::vector<Ref*> releasing;
    releasing.swap(spare_);
    releasing.swap(objects_);
    for (Ref* obj : releasing) obj->release();
    releasing.clear();
    spare_.swap(releasing);
    clearing_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
