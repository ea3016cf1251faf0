#pragma once

#include <string>

#include "engine/scene/Layer.h"

class PanZoomLayer;

namespace engine {
class LayerColor;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// One pattern full screen on black, panned with a finger and pinch-zoomed;
// on API level 25 and lower it also shares the pattern as a JPEG.
class LayerSwirletFocused : public engine::Layer {
public:
    static constexpr int kLastShareApiLevel = 25;
    static constexpr const char* kShareFile = "swirlet.jpg";

    static LayerSwirletFocused* create(bool master, int id);
    ~LayerSwirletFocused() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool init() override;

    // Renders the pattern on its background into "swirlet.jpg" and asks the
    // Java side to share it. False when the picture could not be written.
    bool shareImage();
    void logName();
    void close();

    PanZoomLayer* getPanZoom() const { return panZoom_; }
    engine::Sprite* getShareBackground() const { return shareBg_; }
    engine::ui::Button* getShareButton() const { return share_; }
    engine::ui::Button* getBackButton() const { return back_; }
    // Pattern pictures drawn on the background.
    int getPictureCount() const;

private:
    LayerSwirletFocused(bool master, int id) : id_(id), master_(master) {}
    void addMasterPictures();
    void addLevelPictures();
    void addPicture(const std::string& path, float x, float y, float scale, int z);

    engine::Node* container_ = nullptr;
    engine::LayerColor* black_ = nullptr;
    engine::Sprite* shareBg_ = nullptr;
    PanZoomLayer* panZoom_ = nullptr;
    engine::ui::Button* share_ = nullptr;
    engine::ui::Button* back_ = nullptr;
    int id_ = 0;
    bool master_ = false;
};
