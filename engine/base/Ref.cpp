/*
 * Counts an object's owners and deletes it when the last one releases it, so a Ref must live on
 * the heap.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::Ref() : referenceCount_(1) {}

Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain on a released object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release on a released object");
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    // Leaves the count unchanged; the pool takes over the caller's reference.
    AutoreleasePool::current().addObject(this);
    return this;
}

}  // namespace engine
