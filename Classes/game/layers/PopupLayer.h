#pragma once

#include <functional>
#include <string>

#include "engine/scene/Layer.h"

class PendingReturnScene;

namespace engine {
class EventListenerKeyboard;
namespace ui {
class Button;
}
}  // namespace engine

// What every pop-up of the game has in common. Built in two phases: the
// subclass's static create() only allocates (create<T>() below: declined
// flag set, pressed flag clear, nothing built) and the opener then calls
// init(), which builds the content. The opener slides it in with
// UIUtils::addSlidingChild(scene, popup, true, (0, 0)).
class PopupLayer : public engine::Layer {
public:
    // The wait between the slide-out starting and the next step: the next
    // step starts while the pop-up is still sliding (0.6 s).
    static constexpr float kNextStepDelay = 0.55f;
    // Store pop-ups run the sequence on their scene, with a shorter wait.
    static constexpr float kStoreNextStepDelay = 0.5f;
    static constexpr int kMainActionTag = 0;

    // Swallows touches, listens for the back key.
    bool init() override;
    void onExit() override;

    // True until the pop-up's main action clears it.
    bool isDeclined() const { return declined_; }
    void setDeclined(bool declined) { declined_ = declined; }
    bool isPressed() const { return pressed_; }
    // For a handler that ends the pop-up: true on the first call only, so a
    // second tap during the slide-out does nothing.
    bool takePress();

    // Slides the pop-up out, waits, then runs next (if any). The sequence
    // runs on runner, the pop-up itself when null.
    void closeThen(std::function<void()> next, float delay = kNextStepDelay, engine::Node* runner = nullptr);

    // The back key's action (while the back key is enabled): the pop-up's
    // close action.
    virtual void onBackPressed();

    // The running scene's pending-return code holder, or null.
    static PendingReturnScene* pendingReturnScene();

protected:
    PopupLayer() = default;

    template <typename T>
    static T* create() {
        T* popup = new T();
        popup->autorelease();
        return popup;
    }
    // Named as the scenes and tests find it (the class name).
    template <typename T>
    static T* create(const char* name) {
        T* popup = create<T>();
        popup->setName(name);
        return popup;
    }

    // The design container, added as the pop-up's child.
    engine::Node* addContainer();
    engine::Node* getContainer() const { return container_; }
    // Frames the content in the container with the generic background and
    // the corner decoration; the frame's own close button with showClose.
    engine::Node* framePanel(engine::Node* content, bool showClose, bool bottomCorners, bool topCorners,
                             const std::string& title = "", const std::string& background = "");
    // Gives the button its action tag and sends its click to onButtonReleased.
    void listenTo(engine::ui::Button* button, int actionTag);
    virtual void onButtonReleased(engine::ui::Button* /*button*/) {}
    // Runs when the pop-up leaves the stage with its declined flag still set
    // (store and offer pop-ups reopen what their scene's code names).
    virtual void onLeftDeclined() {}
    // Runs when the pop-up itself leaves the stage (not when its scene goes):
    // the declined step by default.
    virtual void onLeftStage();

    bool declined_ = true;
    bool pressed_ = false;

private:
    engine::Node* container_ = nullptr;
    engine::EventListenerKeyboard* keyListener_ = nullptr;
};
