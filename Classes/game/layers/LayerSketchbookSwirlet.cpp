/*
 * Builds one page of the book from its record in CoreLibrary::masterSwirlets and opens the viewer
 * when the pattern is tapped. init() checks the running scene and the page number first, because
 * the later methods use scene_ and index the records without checking the range again. It then
 * adds the frame, which is the parent of the outline, the pieces and the lights. A busy sketchbook
 * scene turns on the celebration, in which the last piece drops into place. Touches go through
 * patternTouchBegan and patternTouchEnded, which share the armed_ flag.
 */
#include "game/layers/LayerSketchbookSwirlet.h"

#include <climits>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/model/MasterSwirlet.h"
#include "game/core/GameManager.h"
#include "game/layers/LayerSwirletFocused.h"
#include "game/layers/MetaPictures.h"
#include "game/model/Player.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneSketchbook.h"
#include "game/scenes/SceneSwitch.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"
#include "services/StatsManager.h"

namespace {

// Fetched afresh at each use, so the page keeps no player pointer of its own.
Player* player() { return GameManager::getInstance()->getPlayer(); }

// A piece without a milestone in the file is never earned.
int milestoneOf(const MasterSwirlet& record, int i) {
    // INT_MAX stands for "no milestone": a won level is below it, so the piece counts as unearned.
    // With milestones {10, 20}, i = 2 is past the end and gives INT_MAX.
    return i < static_cast<int>(record.milestones.size()) ? record.milestones[static_cast<size_t>(i)] : INT_MAX;
}

// Both numbers are 1-based, so callers with a loop index add 1: page 2 and index 0 give
// master_swirlets/swirlet_2/swirlet_1.png.
std::string piecePath(int page, int piece) {
    return "master_swirlets/swirlet_" + std::to_string(page) + "/swirlet_" + std::to_string(piece) + ".png";
}

}  // namespace

// A failed init() deletes the layer directly, before autorelease() has handed it to the pool, so
// it isn't released a second time. Callers have to handle the null result.
LayerSketchbookSwirlet* LayerSketchbookSwirlet::create(int page) {
    auto* layer = new LayerSketchbookSwirlet(page);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerSketchbookSwirlet::~LayerSketchbookSwirlet() = default;

void LayerSketchbookSwirlet::onEnter() { engine::Layer::onEnter(); }
void LayerSketchbookSwirlet::onExit() { engine::Layer::onExit(); }
void LayerSketchbookSwirlet::update(float dt) { engine::Layer::update(dt); }

bool LayerSketchbookSwirlet::init() {
    if (!engine::Layer::init()) return false;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    scene_ = dynamic_cast<SceneSketchbook*>(running);
    if (scene_ == nullptr) {
        // With no running scene the tag becomes -1, which is logged and then leads to the map like
        // a wrong scene does. When the map is already running, the switch is skipped.
        const int tag = running != nullptr ? running->getTag() : -1;
        StatsManager::count("error_log", "swirlet_book_scene_invalid", "current scene: " + std::to_string(tag), "", "",
                            "", 1, "", "", 1);
        if (tag != ESceneTags::MAP) SceneSwitch::replaceWithBlackFade(SceneMap::create(), 0.5f);
        return false;
    }
    // Pages are 1-based while the vector is 0-based, so page 1 reads index 0 and the last valid
    // page equals the vector's size.
    if (page_ < 1 || page_ > static_cast<int>(CoreLibrary::masterSwirlets.size())) {
        engine::log("LayerSketchbookSwirlet: no master pattern for page %d", page_);
        return false;
    }
    const MasterSwirlet& record = CoreLibrary::masterSwirlets[static_cast<size_t>(page_ - 1)];
    container_ = UIUtils::getContainerNode();
    addChild(container_);

    engine::Label* title = UIUtils::createLabel(record.title, Constants::UIFont, 85);
    title->setPositionNormalized(engine::Vec2(0.5f, 0.873f));
    title->enableOutline(engine::Color4B(87, 175, 123, 255), 5);
    title->setTag(kTextTag);
    container_->addChild(title, 10);

    frame_ = MetaPictures::sprite("book_masterOverlay.png");
    frame_->setCascadeOpacityEnabled(true);
    frame_->setScale(1.15f);
    frame_->setPositionNormalized(engine::Vec2(0.5f, 0.62f));
    container_->addChild(frame_, 100);
    engine::Sprite* outline =
        engine::Sprite::create("master_swirlets/swirlet_" + std::to_string(page_) + "/swirlet.png");
    outline->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    frame_->addChild(outline, 100);

    // Read before addCelebrationLights(), which may clear the busy state, so the pieces and the
    // lights act on the same answer. The running scene can't be null here, since the cast above
    // succeeded.
    const bool celebrating = running->getTag() == ESceneTags::SKETCHBOOK && scene_->isBusy();
    addPieces(celebrating);
    if (celebrating) addCelebrationLights();

    // Before the start level the description is replaced by the unlock level: with start_lvl 40, a
    // player on level 39 reads "Unlocks at Level 40" and one on level 40 reads the record's text.
    const bool beforeStart = player()->getCurrentLevel() < record.start_lvl;
    engine::Label* desc = UIUtils::createLabel(
        beforeStart ? "Unlocks at Level " + std::to_string(record.start_lvl) : record.desc, Constants::UIFont, 55);
    desc->setPositionNormalized(engine::Vec2(0.5f, 0.32f));
    desc->setAlignment(engine::TextHAlignment::CENTER);
    desc->setMaxLineWidth(engine::Director::getInstance()->getVisibleSize().width * 0.72f);
    desc->setColor(engine::Color3B(184, 157, 102));
    desc->setTag(kTextTag);
    container_->addChild(desc, 100);

    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return patternTouchBegan(t->getLocation()); };
    touch->onTouchEnded = [this](engine::Touch* t, engine::Event*) { patternTouchEnded(t->getLocation()); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    return true;
}

// Stops at the first unearned piece, so milestones are expected in ascending order; a lower one
// after a higher one wouldn't be reached. With milestones {10, 20, 30} and 20 levels won, pieces 1
// and 2 are shown and the loop ends at 20 < 30.
void LayerSketchbookSwirlet::addPieces(bool celebrating) {
    const MasterSwirlet& record = CoreLibrary::masterSwirlets[static_cast<size_t>(page_ - 1)];
    for (int i = 0; i < record.swirlet_count; ++i) {
        if (player()->getCurrentWonLevel() < milestoneOf(record, i)) {
            // The lock needs both conditions: not even the first piece is earned and the start
            // level isn't reached. A started page without pieces shows its bare outline instead.
            // Order 200 puts the lock above the outline at 100.
            if (i == 0 && player()->getCurrentLevel() < record.start_lvl) {
                engine::Sprite* lock = MetaPictures::sprite("book_masterOverlay.png");
                lock->setCascadeOpacityEnabled(true);
                lock->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
                frame_->addChild(lock, 200);
                locked_ = true;
            }
            break;
        }
        engine::Sprite* piece = engine::Sprite::create(piecePath(page_, i + 1));
        piece->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
        ++piecesShown_;
        // The last piece starts at triple size on the outline's order, 100, and shrinks for half a
        // second. The callback then drops it to 10, level with the other pieces and under the
        // outline. If an earlier piece is unearned, the loop has ended and this branch isn't
        // reached.
        if (celebrating && i == record.swirlet_count - 1) {
            piece->setScale(3.f);
            frame_->addChild(piece, 100);
            piece->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.f),
                                                      engine::CallFuncN::create([](engine::Node* n) {
                                                          if (n->getParent() != nullptr) n->setLocalZOrder(10);
                                                      })));
            UIUtils::addBounceToObject(frame_, false);
        } else {
            frame_->addChild(piece, 10);
        }
    }
}

void LayerSketchbookSwirlet::addCelebrationLights() {
    // The last page ends the scene's busy state itself; on other pages it is left as it was.
    if (page_ == static_cast<int>(CoreLibrary::masterSwirlets.size())) scene_->clearBusy();
    const auto light = [this](const char* file, int z) {
        engine::Sprite* sprite = engine::Sprite::create(file);
        sprite->setScale(1.51f);
        sprite->setOpacity(0);
        sprite->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
        frame_->addChild(sprite, z);
        // The 0.6 s wait lets the last piece land first, as its shrinking takes 0.5 s. The light
        // then fades in for 0.5 s, stays for 1.5 s and fades out for 0.5 s, so it is gone after
        // 3.1 s.
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f), engine::FadeIn::create(0.5f),
                                                   engine::DelayTime::create(1.5f), engine::FadeOut::create(0.5f)));
    };
    light("bg/Swirlet_BG_Light.png", 5);
    light("bg/Swirlet_BGGlow.png", -1);
    // In order: above, below, left and right of the frame. Values under 0 or over 1 put the
    // emitters just outside its edges, and the index plus 1 picks the matching effect file.
    const engine::Vec2 places[4] = {{0.5f, 1.05f}, {0.5f, -0.06f}, {-0.07f, 0.5f}, {1.07f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        auto* shimmer = engine::ParticleSystem::create("particle_systems/SwirletZoomFX/FX_Firework_Shimmer_" +
                                                       std::to_string(i + 1) + ".plist");
        shimmer->setPositionNormalized(places[i]);
        shimmer->setScale(1.3f);
        shimmer->setGlobalZOrder(500.f);
        shimmer->setDuration(5.f);
        frame_->addChild(shimmer);
    }
}

// Finds the title and the description by their shared tag among the container's direct children;
// text nested deeper, such as inside the frame, isn't affected.
void LayerSketchbookSwirlet::showText(bool visible) {
    for (engine::Node* child : container_->getChildren())
        if (child->getTag() == kTextTag) child->setVisible(visible);
}

bool LayerSketchbookSwirlet::frameContains(const engine::Vec2& world) const {
    // The bounding box is expressed in the parent's coordinates, so the world point is converted
    // through the parent and not through the frame itself.
    const engine::Node* parent = frame_->getParent();
    return frame_->getBoundingBox().containsPoint(parent->convertToNodeSpace(world));
}

// The result also tells the dispatcher whether the touch is claimed; a touch that starts outside
// the frame gets no ended event here.
bool LayerSketchbookSwirlet::patternTouchBegan(const engine::Vec2& world) {
    armed_ = frameContains(world);
    return armed_;
}

void LayerSketchbookSwirlet::patternTouchEnded(const engine::Vec2& world) {
    if (!armed_) return;
    // Disarmed before the other checks, so a touch that is refused or released outside can't open
    // the viewer later without a new press.
    armed_ = false;
    if (scene_ == nullptr || !scene_->canOpenViewer() || !frameContains(world)) return;
    const MasterSwirlet& record = CoreLibrary::masterSwirlets[static_cast<size_t>(page_ - 1)];
    if (player()->getCurrentLevel() < record.start_lvl) return;
    // With true, the second argument is the page number; the thumbnail strip passes false together
    // with a milestone level.
    LayerSwirletFocused* viewer = LayerSwirletFocused::create(true, page_);
    viewer->setTag(SceneSketchbook::kViewerTag);
    StatsManager::count("book_progression", "swirlet_master_expand", std::to_string(player()->getCurrentLevel()),
                        "view", "", "", 1, "", "", 1);
    UIUtils::addSlidingChild(this, viewer, true, engine::Vec2::ZERO);
}
