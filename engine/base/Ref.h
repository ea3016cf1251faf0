#pragma once

namespace engine {

// Intrusive reference count shared by every engine object. A new object starts
// at 1; autorelease() hands that first reference to the pool, which drops it at
// the end of the frame unless someone retained the object meanwhile.
class Ref {
public:
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref();
    Ref(const Ref&) : referenceCount_(1) {}
    Ref& operator=(const Ref&) { return *this; }

private:
    unsigned int referenceCount_;
};

// Keeps a Ref alive for the lifetime of the handle (for locals and members that
// must own, unlike parent/child links, which the scene graph manages).
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) { T* t = p_; p_ = o.p_; o.p_ = t; return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { if (p_) p_->release(); p_ = nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace engine
