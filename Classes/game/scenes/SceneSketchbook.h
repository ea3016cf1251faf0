#pragma once

#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
class FiniteTimeAction;
class Label;
class Layer;
class SkeletonAnimation;
namespace ui {
class Button;
}
}  // namespace engine

class LayerSketchbookSwirlet;
class LayerSketchbookThumbs;

// The book of master patterns (scene tag 7): one page per master pattern, the
// pieces the player has earned in colour, a strip of thumbnails, and once per
// completed pattern a celebration that pays 1000 coins in five steps.
class SceneSketchbook : public engine::Scene {
public:
    static constexpr int kFadedTag = 9999;
    static constexpr int kViewerTag = 979;
    static constexpr int kCoinSteps = 5;
    static constexpr int kCoinsPerStep = 200;

    // Builds the scene with tag 7 and loads the book's sheet; the caller
    // calls init() and shows it.
    static SceneSketchbook* create(bool intro);
    ~SceneSketchbook() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    // The page shown for a level: the number of master patterns starting at
    // or below it, at least 1 (a level below the first pattern shows page 1,
    // locked).
    static int pageForLevel(int level);
    static int pageCount();

    void loadMasterSwirlet(bool forward);
    void toggleVisibility(bool visible);

    void previousPressed();
    void nextPressed();
    void backPressed();
    void backKeyPressed();

    int getCurrentPage() const { return currentPage_; }
    bool isBusy() const { return busy_; }
    bool isIntro() const { return intro_; }
    bool isInteractive() const { return interactive_; }
    bool isNavigationEnabled() const { return navigationEnabled_; }
    engine::ui::Button* getPreviousArrow() const { return previous_; }
    engine::ui::Button* getNextArrow() const { return next_; }
    engine::ui::Button* getBackButton() const { return back_; }
    engine::Label* getCoinLabel() const { return coinLabel_; }
    LayerSketchbookSwirlet* getPageLayer() const { return page_; }
    LayerSketchbookThumbs* getThumbsLayer() const { return thumbs_; }
    engine::Node* getIntroCard() const { return introCard_; }
    bool canOpenViewer() const;
    // The last page's celebration frees the back key at once.
    void clearBusy() { busy_ = false; }

private:
    SceneSketchbook() = default;

    void showPage();
    void addCelebration(std::vector<engine::FiniteTimeAction*>& steps, int page);
    void payCoinStep();
    void payOutstandingCoins();
    void setArrows();
    void showIntroCard();
    void dismissIntroCard();
    void leaveToMap(float fadeSeconds);
    static bool viewerOpen();

    engine::Node* container_ = nullptr;
    engine::SkeletonAnimation* book_ = nullptr;
    engine::Layer* content_ = nullptr;
    engine::ui::Button* back_ = nullptr;
    engine::ui::Button* previous_ = nullptr;
    engine::ui::Button* next_ = nullptr;
    engine::Label* coinLabel_ = nullptr;
    LayerSketchbookSwirlet* page_ = nullptr;
    LayerSketchbookThumbs* thumbs_ = nullptr;
    engine::Node* introCard_ = nullptr;
    int currentPage_ = 1;
    bool navigationEnabled_ = false;
    bool busy_ = false;
    bool intro_ = false;
    bool interactive_ = true;
    // The celebration's payments still owed: leaving pays them at once.
    int coinStepsOwed_ = 0;
    bool leaving_ = false;
};
