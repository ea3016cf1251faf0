#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "game/utils/ButtonConfig.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/SpritePos.h"

namespace engine {
class Label;
class Layer;
class Node;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// The UI toolkit every screen builds its controls with: a static class with
// no state of its own. Screens lay their content out in design units inside a
// 1080 x 1920 container node, so a layout shows centred and fitted on any
// screen. Pictures described as frames come from the sprite-frame cache, the
// others from image files; a missing frame leaves its piece out (one log line
// from the cache).
class UIUtils {
public:
    static constexpr float kDesignWidth = 1080.f;
    static constexpr float kDesignHeight = 1920.f;
    static constexpr int kContainerTag = 500;
    // A button's label.
    static constexpr int kButtonLabelTag = 10;
    // A generated button's pressed-look and greyed pieces.
    static constexpr int kPressedLookTag = 987;
    // The darkening covers of a sliding pop-up and of a fading child.
    static constexpr int kSlidingCoverTag = 1234;
    static constexpr int kFadingCoverTag = 1235;
    // Drawing order of pop-ups and their covers.
    static constexpr int kCoverLocalZ = 200;
    static constexpr int kPopupLocalZ = 1000;
    static constexpr float kPopupGlobalZ = 250.f;
    // The action that slides a pop-up out: while it runs, another removal of
    // the same pop-up does nothing.
    static constexpr int kSlideOutActionTag = 0x5100;
    // The pale yellow of notice panels.
    static constexpr engine::Color3B NoticeYellow{251, 223, 174};

    // ---- labels, scale and container (UIUtils.cpp) ----
    // A system-font label of the text in the font (the font file's path) at
    // the size; no fixed dimensions, the engine's default alignment. The
    // caller positions, colours and adds it.
    static engine::Label* createLabel(const std::string& text, const std::string& font, int size);
    // The scale from the design to the visible screen: by width on screens
    // taller than 1.8 (height over width), by height otherwise.
    static float getScaleFactor();
    // A new empty 1080 x 1920 node, scaled by getScaleFactor, anchored at its
    // centre and placed at its parent's centre, tagged 500.
    static engine::Node* getContainerNode();

    // ---- buttons (UIUtilsButtons.cpp) ----
    // The framed, colour-coded button: as wide as its label plus the size
    // value, 50 taller than the label; its pressed look shows while a touch
    // is down.
    static engine::ui::Button* generateButton(ButtonConfig config);
    static engine::ui::Button* generateButton(const std::string& text);
    static engine::Color3B getButtonColorCode(const ButtonConfig& config);
    static std::string getButtonEdgeSpriteName(const ButtonConfig& config);
    // One coloured (or grey) corner of a button of that size, placed and
    // turned; null for a side position or a missing frame.
    static engine::Sprite* getEdgeSprite(SpritePos pos, const ButtonConfig& config, int height, int width,
                                         bool greyed);
    // One coloured edge band; null for a corner position.
    static engine::Sprite* getEdgeLineSprites(SpritePos pos, const ButtonConfig& config, int height, int width);
    // One outer corner ornament; null for a side position or a missing frame.
    static engine::Sprite* getOuterEdgeSprite(SpritePos pos, const ButtonConfig& config, int height, int width);
    // Shows the pressed look for good and turns the button off.
    static void disableButton(engine::ui::Button* button);

    // ---- panels (UIUtilsPanels.cpp) ----
    // A framed panel picture of that size.
    static engine::Sprite* getGenericSprite(const engine::Size& size, bool topCorners, bool bottomCorners);
    // Frames the content as a pop-up panel (inside the parent's container
    // child when it has one), adds it with an invisible cover behind and
    // returns it. x and y both 0 centre it; otherwise it sits at (x/2, y/2).
    static engine::Sprite* addGenericOverlay(engine::Node* parent, engine::Node* content,
                                             const std::string& background, float x, float y, bool showClose,
                                             const std::string& title, int titleFontSize, bool bottomCorners,
                                             bool topCorners, const std::string& cornerSprite);
    // A three-dot wait indicator that animates by itself.
    static engine::Label* getPulsingDots(const std::string& font, float size);
    // One tile icon with its count per non-zero colour, from the last colour
    // down, each on the next unused position; positions are normalized in
    // the parent (fractions of its size), as the intro and banner give them.
    static void addCollectObjectiveGoal(engine::Node* parent, std::vector<int> counts,
                                        std::vector<engine::Vec2> positions, int globalZ);

    // ---- sliding pop-ups and fades (UIUtilsPopups.cpp) ----
    // Slides the child in from the left over the running scene (it is added
    // to the running scene, not to parent, which only gives the distance).
    static void addSlidingChild(engine::Node* parent, engine::Node* child, bool withCover, engine::Vec2 offset);
    // Slides the child out to the left and removes it; removeCover also
    // fades out the cover (coverOwner's when given, else the scene's).
    static void removeSlidingChild(engine::Node* child, bool removeCover, engine::Layer* coverOwner);
    // A pop-up's close action; a container stands for its pop-up.
    static void handleChildLayerRemoval(engine::Node* node);
    static bool hasOverlayElems();
    // The pop-up slid in last over the scene and not on its way out; null
    // when none is open.
    static engine::Node* topSlidingChild(engine::Node* scene);
    // Runs the layer's exit handler, then removes it.
    static void removeLayer(engine::Layer* layer);
    static void FadeInChild(engine::Node* parent, engine::Node* child, bool withCover);
    static void FadeOutChild(engine::Node* child, bool removeCover, engine::Layer* coverOwner);

    // ---- fades and bounce (UIUtilsEffects.cpp) ----
    static void fadeInAfterDelay(engine::Node* node, float delay);
    static void fadeOutAfterDelay(engine::Node* node, float delay);
    // A wait then seven scale steps settling on 1; 9999 times with repeat.
    static void addBounceToObject(engine::Node* node, bool repeat);

    // ---- preloading (UIUtilsPreload.cpp) ----
    // The sprite sheets a scene needs, in loading order.
    static const std::vector<std::string>& frameAssetsFor(ESceneTags::Tag tag);
    static void preloadFrameAssets(ESceneTags::Tag tag);
    // The map's grey-scale shader texts into CoreLibrary; other tags do nothing.
    static void preloadShaders(ESceneTags::Tag tag);

    UIUtils() = delete;
};
