// The host demo's pop-up: built with the UI toolkit and the shared pop-up
// base, driven by a scripted tap, every step logged.
#include "DemoPopup.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/layers/PopupLayer.h"
#include "game/utils/UIUtils.h"

namespace {

// As long as the slide in: the press comes in the frame the pop-up arrives.
constexpr float kSlideInWait = 0.6f;

class DemoPopupLayer : public PopupLayer {
public:
    static DemoPopupLayer* create() { return PopupLayer::create<DemoPopupLayer>(); }

    bool init() override {
        if (!PopupLayer::init()) return false;
        engine::Node* content = engine::Node::create();
        content->setContentSize(engine::Size(900.f, 1200.f));
        play_ = UIUtils::generateButton("Play");
        const engine::Size& size = play_->getContentSize();
        play_->setPosition((900.f - size.width) / 2.f, 300.f);
        content->addChild(play_);
        listenTo(play_, kMainActionTag);
        engine::Node* panel = framePanel(content, true, true, true, "Velmora");
        engine::log("velmora: pop-up built: framed panel %.0f x %.0f with title and close button, button \"Play\" "
                    "%.0f x %.0f",
                    panel->getContentSize().width, panel->getContentSize().height, size.width, size.height);
        return true;
    }

    // Presses and releases the button where it shows, as a finger would.
    void pressPlay() {
        const engine::Vec2 at = engine::testing::worldCenter(play_);
        engine::testing::touchDown(at, kFinger);
        int shown = 0;
        for (engine::Node* n : play_->getChildren())
            if (n->getTag() == UIUtils::kPressedLookTag && n->isVisible()) ++shown;
        engine::log("velmora: button down at (%.0f, %.0f), %d pressed-look pieces shown", at.x, at.y, shown);
        engine::testing::touchUp(at, kFinger);
    }

    void onButtonReleased(engine::ui::Button* button) override {
        if (button != play_ || !takePress()) return;
        declined_ = false;
        engine::log("velmora: button \"Play\" released; the pop-up slides out");
        closeThen([]() { engine::log("velmora: next step runs while the pop-up slides out"); });
    }

    void onExit() override {
        // Its own removal happens while the scene still runs; otherwise the
        // whole scene is leaving.
        if (getParent() != nullptr && getParent()->isRunning()) {
            engine::log("velmora: pop-up slid out to x=%.0f and left the scene", getPositionX());
        } else {
            engine::log("velmora: pop-up left with its scene at x=%.0f", getPositionX());
        }
        PopupLayer::onExit();
    }

private:
    friend class PopupLayer;
    DemoPopupLayer() = default;
    static constexpr int kFinger = 7;
    engine::ui::Button* play_ = nullptr;
};

void slideIn(engine::Scene* scene) {
    // No sheets ship with the host: frames are made up at a placeholder size.
    engine::SpriteFrameCache::getInstance()->setPermissive(true);
    DemoPopupLayer* popup = DemoPopupLayer::create();
    popup->init();
    UIUtils::addSlidingChild(scene, popup, true, engine::Vec2::ZERO);
    engine::log("velmora: pop-up slides in from x=%.0f", popup->getPositionX());
    popup->runAction(engine::Sequence::create(engine::DelayTime::create(kSlideInWait),
                                              engine::CallFunc::create([popup]() {
                                                  engine::log("velmora: pop-up slid in to x=%.0f",
                                                              popup->getPositionX());
                                                  popup->pressPlay();
                                              }),
                                              nullptr));
}

}  // namespace

void addDemoPopup(engine::Scene* scene) {
    if (scene == nullptr) return;
    // Runs in the scene's first frame.
    scene->runAction(engine::CallFunc::create([scene]() { slideIn(scene); }));
}
