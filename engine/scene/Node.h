#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/AffineTransform.h"
#include "engine/scene/NodeMemory.h"

// The engine's two-phase constructor: allocate, init(), autorelease; null when
// init() fails.
#ifndef CREATE_FUNC
#define CREATE_FUNC(__TYPE__)                 \
    static __TYPE__* create() {               \
        __TYPE__* obj = new __TYPE__();       \
        if (obj->init()) {                    \
            obj->autorelease();               \
            return obj;                       \
        }                                     \
        delete obj;                           \
        return nullptr;                       \
    }
#endif

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class ShaderProgram;
class Touch;

using SchedulerFunc = std::function<void(float)>;
// Repeat count that never ends.
constexpr unsigned int REPEAT_FOREVER = 0xfffffffeu;

// A scene-graph node: transform, children ordered by local Z and arrival,
// opacity and colour (optionally cascading to children), scheduled callbacks
// and actions that run only while the node is part of the running scene.
class Node : public Ref {
public:
    static const int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;
    virtual bool init();

    // Every node type's memory is recycled by size (see NodeMemory).
    static void* operator new(std::size_t size) { return NodeMemory::allocate(size); }
    static void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept {
        return NodeMemory::allocate(size, tag);
    }
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* block) noexcept { NodeMemory::release(block); }
    static void operator delete(void* block, const std::nothrow_t&) noexcept { NodeMemory::release(block); }
    static void operator delete(void*, void*) noexcept {}

    // --- children -------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Orders the children by local Z, then arrival (done lazily before use).
    virtual void sortAllChildren();

    Node* getChildByTag(int tag) const;
    template <typename T>
    T getChildByTag(int tag) const { return static_cast<T>(getChildByTag(tag)); }
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByName(const std::string& name) const { return static_cast<T>(getChildByName(name)); }
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void setParent(Node* parent) { parent_ = parent; }
    // The scene this node is in (walking up), or null.
    Scene* getScene() const;
    bool isAncestorOf(const Node* other) const;

    // --- geometry -------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const { *x = position_.x; *y = position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Position as a fraction of the parent's content size (applied now).
    virtual void setPositionNormalized(const Vec2& normalized);
    Vec2 getPositionNormalized() const;

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    // Layers and scenes place their origin at their position whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The X scale (as the engine answers when X and Y differ).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the content origin.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- look -----------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    // Opacity after the cascading parents' opacity is applied.
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    Color3B getDisplayedColor() const;
    virtual void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void setOpacityModifyRGB(bool v) { opacityModifyRGB_ = v; }
    bool isOpacityModifyRGB() const { return opacityModifyRGB_; }
    // The program a draw would use (retained); null for the default one.
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return shaderProgram_; }

    // --- order ----------------------------------------------------------
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    virtual void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // --- identity -------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- life cycle -----------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Pauses / resumes this node's actions, timers and updates.
    virtual void pause();
    virtual void resume();

    // Headless drawing: visit sorts children and calls draw for visible nodes.
    virtual void visit();
    virtual void draw() {}

    // --- scheduling -----------------------------------------------------
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateScheduled_; }
    virtual void update(float dt);

    // Keys are views (a literal key builds no string).
    void schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                  std::string_view key);
    void schedule(const SchedulerFunc& callback, float interval, std::string_view key);
    void schedule(const SchedulerFunc& callback, std::string_view key);
    void scheduleOnce(const SchedulerFunc& callback, float delay, std::string_view key);
    void unschedule(std::string_view key);
    void unscheduleAllCallbacks();
    bool isScheduled(std::string_view key) const;

    // --- actions --------------------------------------------------------
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    size_t getNumberOfRunningActionsByTag(int tag) const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    Node();
    void insertChild(Node* child, int z);
    void detachChild(Node* child, size_t index, bool cleanup);
    // Where the child is in children_ (children_.size() when it is not).
    size_t indexOfChild(const Node* child) const;
    void applyNormalizedPosition();

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool reorderDirty_ = false;
    // Index in the parent's children when last placed; earlier siblings
    // leaving only move it down (see indexOfChild).
    size_t indexHint_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    float skewX_ = 0.f, skewY_ = 0.f;
    bool ignoreAnchor_ = false;
    bool usingNormalized_ = false;
    Vec2 normalizedPosition_;

    bool visible_ = true;
    uint8_t realOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool opacityModifyRGB_ = false;

    int localZOrder_ = 0;
    float globalZOrder_ = 0.f;
    uint64_t orderOfArrival_ = 0;

    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    ShaderProgram* shaderProgram_ = nullptr;

    bool running_ = false;
    bool transitionFinished_ = false;
    bool updateScheduled_ = false;

private:
    friend class ActionManager;
    friend class EventDispatcher;
    // Set for good once the action manager, the event dispatcher or (through
    // this node's own schedule calls) the scheduler took this node as a
    // target: most nodes never are, and skip asking them when they enter,
    // leave, clean up or go.
    bool mayHaveActions_ = false;
    bool mayHaveListeners_ = false;
    bool mayBeScheduled_ = false;
};

}  // namespace engine
