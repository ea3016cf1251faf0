/*
 * Builds a row of thumbnail boxes for one page and opens the viewer for the earned ones. init()
 * checks the page number, creates the strip and calls loadThumbs(), which places each box with
 * getThumbPosition(). The milestone level links the parts: it decides whether a box is covered,
 * appears in the label and is what a tap passes to thumbPressed(). Taps also need scene_, which is
 * found in onEnter().
 */
#include "game/layers/LayerSketchbookThumbs.h"

#include <climits>
#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/model/MasterSwirlet.h"
#include "game/core/GameManager.h"
#include "game/layers/LayerSwirletFocused.h"
#include "game/layers/MetaPictures.h"
#include "game/model/Player.h"
#include "game/scenes/SceneSketchbook.h"
#include "game/utils/UIUtils.h"
#include "services/StatsManager.h"

namespace {
Player* player() { return GameManager::getInstance()->getPlayer(); }
}  // namespace

LayerSketchbookThumbs* LayerSketchbookThumbs::create(int page) {
    auto* layer = new LayerSketchbookThumbs(page);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerSketchbookThumbs::~LayerSketchbookThumbs() = default;

void LayerSketchbookThumbs::onEnter() {
    engine::Layer::onEnter();
    // Looked up on each entry and not in init(). Until then, or when another kind of scene is
    // running, scene_ is null and taps do nothing.
    scene_ = dynamic_cast<SceneSketchbook*>(engine::Director::getInstance()->getRunningScene());
}

void LayerSketchbookThumbs::onExit() { engine::Layer::onExit(); }
void LayerSketchbookThumbs::update(float dt) { engine::Layer::update(dt); }

bool LayerSketchbookThumbs::init() {
    if (!engine::Layer::init()) return false;
    // loadThumbs() and getThumbPosition() index the records with page_ - 1 unchecked and rely on
    // this test.
    if (page_ < 1 || page_ > static_cast<int>(CoreLibrary::masterSwirlets.size())) return false;
    container_ = UIUtils::getContainerNode();
    addChild(container_);
    strip_ = MetaPictures::sprite("book_thumbContainer.png");
    strip_->setCascadeOpacityEnabled(true);
    strip_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    strip_->setPositionNormalized(engine::Vec2(0.5f, 0.1f));
    container_->addChild(strip_);
    loadThumbs();
    return true;
}

// Spreads the boxes evenly and symmetrically about the middle. With 4 pieces the step is 1.15 / 5
// = 0.23, so the x values are 0.155, 0.385, 0.615 and 0.845. For another count the first and last
// x still add up to 1.
engine::Vec2 LayerSketchbookThumbs::getThumbPosition(int i) const {
    const int count = CoreLibrary::masterSwirlets[static_cast<size_t>(page_ - 1)].swirlet_count;
    const float step = static_cast<float>(i) * (1.15f / static_cast<float>(count + 1));
    return engine::Vec2(static_cast<float>(static_cast<double>(step) - 0.075), 0.57f);
}

// Adds boxes without removing earlier ones, so a second call would stack another set on the strip.
// Each piece is judged by its own milestone, so an unearned one doesn't stop the loop.
void LayerSketchbookThumbs::loadThumbs() {
    const MasterSwirlet& record = CoreLibrary::masterSwirlets[static_cast<size_t>(page_ - 1)];
    for (int i = 1; i <= record.swirlet_count; ++i) {
        // i is 1-based for file names and positions, while milestones is 0-based. A piece without
        // an entry gets INT_MAX, which keeps it covered, and its label reads "Level ?".
        const bool known = i - 1 < static_cast<int>(record.milestones.size());
        const int milestone = known ? record.milestones[static_cast<size_t>(i - 1)] : INT_MAX;
        engine::Sprite* box = MetaPictures::sprite("book_thumbBox.png");
        box->setCascadeOpacityEnabled(true);
        box->setPositionNormalized(getThumbPosition(i));
        strip_->addChild(box, kBoxZ);

        const std::string thumb =
            "master_swirlets/swirlet_" + std::to_string(page_) + "/thumbs/swirlet_" + std::to_string(i) + ".png";
        engine::ui::Button* button = engine::ui::Button::create(thumb, thumb, thumb);
        button->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
        button->setCascadeOpacityEnabled(true);
        button->setTag(milestone);
        box->addChild(button, 110);

        if (player()->getCurrentWonLevel() < milestone) {
            // Both covers sit at 120, above the button at 110. An unearned thumbnail also gets no
            // click listener, so the covers aren't what blocks the tap.
            for (const char* name : {"book_thumbOverlay.png", "book_thumbLock.png"}) {
                engine::Sprite* cover = MetaPictures::sprite(name);
                cover->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
                cover->setCascadeOpacityEnabled(true);
                box->addChild(cover, 120);
            }
        } else {
            // The milestone is captured by value because the loop variable is gone by the time of
            // the tap.
            button->addClickEventListener([this, milestone](engine::Ref*) { thumbPressed(milestone); });
        }

        engine::Label* label = UIUtils::createLabel(
            "Level " + (known ? std::to_string(milestone) : std::string("?")), Constants::UIFont, 45);
        label->setPositionNormalized(engine::Vec2(0.5f, -0.115f));
        label->setCascadeOpacityEnabled(true);
        label->setColor(engine::Color3B(158, 102, 52));
        box->addChild(label, kBoxZ);
    }
}

void LayerSketchbookThumbs::thumbPressed(int milestone) {
    // The scene decides whether a viewer may open now, so a tap at another moment is dropped and
    // not queued.
    if (scene_ == nullptr || !scene_->canOpenViewer()) return;
    // False marks the second argument as a milestone level and not a page number.
    LayerSwirletFocused* viewer = LayerSwirletFocused::create(false, milestone);
    viewer->setTag(SceneSketchbook::kViewerTag);
    StatsManager::count("book_progression", "swirlet_thumbnail_expand", std::to_string(player()->getCurrentLevel()),
                        "", "", "", 1, "", "", 1);
    UIUtils::addSlidingChild(this, viewer, true, engine::Vec2::ZERO);
}
