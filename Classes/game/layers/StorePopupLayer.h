#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "game/layers/PopupLayer.h"
#include "game/utils/ButtonConfig.h"

class GameStoreHost;
class MapStoreHost;

namespace engine {
class Label;
class Layer;
class Sprite;
}  // namespace engine

// The store pop-ups' shared shape: a content layer of a fixed size with a
// title on the title bar, framed by the generic overlay; a back key that
// does nothing while the pop-up slides or after its first press; follow-ups
// run on the scene after the pop-up has gone, and only while that scene
// still runs.
class StorePopupLayer : public PopupLayer {
public:
    static const engine::Color3B kBodyColour;
    static const engine::Color4B kTitleOutline;
    static constexpr float kFollowUpDelay = 0.55f;

    // Only the pattern's listeners, once: a second call (an opener's after
    // a typed init) builds nothing more.
    bool init() override;
    void onBackPressed() override;

    // The pop-up's content layer (null before init).
    engine::Layer* getContent() const { return content_; }

    // The running scene as game or map, or null.
    static GameStoreHost* gameHost();
    static MapStoreHost* mapHost();
    // The credit kind that matches a spend kind.
    static std::string creditKindFor(const std::string& spendKind);

protected:
    // A plain content layer of that size; with a title, the title bar at
    // (0.5, 0.98) holding the title.
    engine::Layer* makeContent(const engine::Size& size, const std::string& title, int titleSize,
                               const engine::Color4B& outline = kTitleOutline);
    engine::Label* addText(const std::string& text, int size, engine::Vec2 at,
                           engine::Color3B colour = kBodyColour, float width = 0.f);
    // A picture file, or a sprite frame with frame set; null when missing.
    engine::Sprite* addPicture(const std::string& name, engine::Vec2 at, float scale = 1.f, bool frame = false,
                               int z = 0);
    engine::ui::Button* addButton(const ButtonConfig& config, engine::Vec2 at, int actionTag);
    void frame(bool closeButton, bool bottomCorners, bool topCorners);
    // Slides out, then after the delay runs next on the scene that was
    // running, if it still is.
    void closeThenOnScene(std::function<void()> next, float delay = kFollowUpDelay);
    void close();

    engine::Layer* content_ = nullptr;

private:
    bool initialised_ = false;
};
