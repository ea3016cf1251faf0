#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects handed over with autorelease() are released once when the pool is
// drained; the director drains it at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void addObject(Ref* object);
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> spare_;  // the last drained list, kept for its capacity
    bool clearing_ = false;
};

}  // namespace engine
