#pragma once

#include "engine/scene/Layer.h"

class SceneSketchbook;

// One page of the sketchbook: the title, the pattern's outline with the
// pieces the player has earned, the description, and the tap that opens the
// pattern viewer.
class LayerSketchbookSwirlet : public engine::Layer {
public:
    static constexpr int kTextTag = 9988;

    // Null (after the error event) when the running scene is not the book.
    static LayerSketchbookSwirlet* create(int page);
    ~LayerSketchbookSwirlet() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool init() override;

    void showText(bool visible);
    // The touch on the pattern: began arms it, ended inside opens the viewer.
    bool patternTouchBegan(const engine::Vec2& world);
    void patternTouchEnded(const engine::Vec2& world);

    int getPage() const { return page_; }
    engine::Node* getFrame() const { return frame_; }
    // Pieces drawn in colour, and whether the page shows as locked.
    int getPiecesShown() const { return piecesShown_; }
    bool isLocked() const { return locked_; }

private:
    explicit LayerSketchbookSwirlet(int page) : page_(page) {}
    bool frameContains(const engine::Vec2& world) const;
    void addPieces(bool celebrating);
    void addCelebrationLights();

    engine::Node* container_ = nullptr;
    int page_ = 1;
    SceneSketchbook* scene_ = nullptr;
    engine::Node* frame_ = nullptr;
    bool armed_ = false;
    int piecesShown_ = 0;
    bool locked_ = false;
};
