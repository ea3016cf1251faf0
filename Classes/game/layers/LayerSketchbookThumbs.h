#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class SceneSketchbook;

// The sketchbook page's strip of thumbnails, one per piece, each labelled
// with the level that earns it; earned ones open the pattern viewer.
class LayerSketchbookThumbs : public engine::Layer {
public:
    static constexpr int kBoxZ = 100;

    static LayerSketchbookThumbs* create(int page);
    ~LayerSketchbookThumbs() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool init() override;

    // Normalized position of thumbnail i (1-based) in the strip.
    engine::Vec2 getThumbPosition(int i) const;
    void loadThumbs();
    // A tap on the thumbnail of that milestone level.
    void thumbPressed(int milestone);

    engine::Node* getStrip() const { return strip_; }

private:
    explicit LayerSketchbookThumbs(int page) : page_(page) {}

    engine::Node* container_ = nullptr;
    int page_ = 1;
    engine::Node* strip_ = nullptr;
    SceneSketchbook* scene_ = nullptr;
};
