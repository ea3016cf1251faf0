/*
 * Builds the scrolling level map for a window of up to five map pieces and moves between windows
 * by replacing the whole scene. init() lays out the pieces in buildWindow(), then the level nodes,
 * then the player's pointer; the order matters because the later stages use heights, offsets and
 * counts left by the earlier ones. The window is chosen by CoreLibrary::mapStartIndex and
 * levelStartIndex, which page() changes before it creates the next SceneMap. Slots count from 0 at
 * the first piece of the window, while piece and level numbers count from 1.
 */
#include "game/scenes/SceneMap.h"

#include <algorithm>
#include <new>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerMapNode.h"
#include "game/model/Level.h"
#include "game/model/MapInfo.h"
#include "game/model/Player.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/UIUtils.h"
#include "services/PerformanceCounters.h"

SceneMap* SceneMap::s_lastCreated = nullptr;

namespace {

constexpr float kDesignWidth = 1080.f;
const engine::Vec2 kPointerOffset(50, 216);
const engine::Vec2 kMasterPointerOffset(70, 260);

}  // namespace

SceneMap::SceneMap() = default;

// Gives back what is held outside the scene tree: the listeners in fixedListeners_ and the extra
// reference that buildPointer() takes on pointer_. s_lastCreated is cleared only if it still names
// this scene, because during paging the next map is created, and recorded there, before the old
// one is destroyed.
SceneMap::~SceneMap() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListenerCustom* listener : fixedListeners_) dispatcher->removeEventListener(listener);
    if (pointer_ != nullptr) pointer_->release();
    if (s_lastCreated == this) s_lastCreated = nullptr;
    // The window records outlive the scene; they keep no pointer to its programs.
    auto mine = [this](engine::ShaderProgram* state) {
        for (const auto& program : programs_)
            if (program.get() == state) return true;
        return false;
    };
    // By now the array may already hold the records of a newer map, so each pointer is matched
    // against this scene's own programs rather than cleared outright.
    for (MapInfo& info : CoreLibrary::mapInfoArray) {
        for (MapImg& image : info.child_images)
            if (mine(image.shaderState)) image.shaderState = nullptr;
        for (MapAnim& anim : info.child_anims)
            if (mine(anim.shaderState)) anim.shaderState = nullptr;
    }
}

SceneMap* SceneMap::create() {
    auto* scene = new (std::nothrow) SceneMap();
    if (scene == nullptr) return nullptr;
    // Recorded before init(), so the scene can already be found while it is building; if init()
    // fails, the delete below clears the record again through the destructor.
    s_lastCreated = scene;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    scene->moveLevel();
    return scene;
}

void SceneMap::resetStaticPointer() { s_lastCreated = nullptr; }

SceneMap* SceneMap::running() { return dynamic_cast<SceneMap*>(engine::Director::getInstance()->getRunningScene()); }

// ---- window ------------------------------------------------------------

void SceneMap::buildWindow() {
    pieceCount_ = std::max(0, Utilities::getMapCount());
    backgroundStates_.assign(static_cast<size_t>(pieceCount_), nullptr);
    // With mapStartIndex 3 and 12 pieces, windowEnd_ is 8 and the loop builds pieces 4 to 8. Near
    // the end of the map the window is shorter: starting at 9 it covers pieces 10 to 12.
    windowEnd_ = std::min(CoreLibrary::mapStartIndex + 5, pieceCount_);
    scrollView_ = engine::ui::ScrollView::create();
    scrollView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scrollView_->setTouchEnabled(true);
    scrollView_->setScrollBarEnabled(false);
    scrollView_->setSwallowTouches(false);
    scrollView_->setContentSize(containerNode_->getContentSize());
    // Lower-left corner at the origin: the view fills the screen.
    scrollView_->setAnchorPoint(engine::Vec2(0, 0));
    scrollView_->setPosition(engine::Vec2(0, 0));
    // The height is not known yet; init() sets the real one once the pieces have been stacked.
    scrollView_->setInnerContainerSize(engine::Size(kDesignWidth, 0));
    CoreLibrary::mapInfoArray.clear();
    runningHeight_ = 0;

    for (int j = CoreLibrary::mapStartIndex; j < windowEnd_; ++j) {
        const int piece = j + 1;
        MapInfo record = Utilities::loadMap(piece);
        // A piece without its description keeps its place in the window.
        if (record.map_index == 0) {
            engine::log("SceneMap: piece %d has no description", piece);
            record.map_index = piece;
        }
        const bool lastPiece = piece == pieceCount_;
        engine::Sprite* background = engine::Sprite::create("map/map_" + std::to_string(piece) + "/mapbg" +
                                                            (lastPiece ? ".png" : ".jpg"));
        const engine::Size bgSize = background->getContentSize();
        float scale = bgSize.width > 0 ? kDesignWidth / bgSize.width : 1.f;
        int y = runningHeight_;
        int extra = 0;
        if (lastPiece) {
            // The last piece is drawn a tenth larger and starts 60 lower, overlapping the piece
            // beneath it; extra takes the same 60 off its height, so the running total still ends
            // at its top edge.
            scale *= 1.1f;
            y = runningHeight_ - 60;
            extra = -60;
        }
        background->setScale(scale);
        background->setAnchorPoint(engine::Vec2(0, 0));
        background->setPosition(engine::Vec2(0, static_cast<float>(y)));
        const int slot = record.map_index - CoreLibrary::mapStartIndex - 1;
        engine::ShaderProgram* state = loadShaderVertex(background, record);
        if (slot >= 0 && slot < pieceCount_) backgroundStates_[static_cast<size_t>(slot)] = state;
        // Lower pieces are drawn over higher ones: in a window of pieces 4 to 8 the z-orders run
        // from 5 down to 1. The map's last piece takes j instead, for example 11 against 2 for its
        // neighbour when the map has 12 pieces, so there it covers the overlap.
        scrollView_->addChild(background, lastPiece ? j : windowEnd_ - j);
        int h = static_cast<int>(scale * bgSize.height) + extra;
        // Stored before the height is added: addImages(), addAnims(), addPartEffs() and
        // getLevelPos() add this bottom to positions that are relative to the piece. One entry is
        // pushed per piece, so the index is the slot.
        pieceBottoms_.push_back(runningHeight_);

        // A window that does not begin at the map's first piece shows only the upper half of its
        // lowest piece: the 0.5 anchor puts the lower half below the content, and half the height
        // is counted. Its levels are not added to nodeCount_.
        if (j == CoreLibrary::mapStartIndex && j > 0) {
            addPagingButton(false, 0);
            h /= 2;
            runningHeight_ += h;
            background->setAnchorPoint(engine::Vec2(0, 0.5f));
        } else if (windowEnd_ == j + 1 && j < pieceCount_ - 1) {
            // More pieces follow, so only the lower half of this one lies within the content. Its
            // levels are left out of nodeCount_ too; they belong to the next window, whose nodes
            // page() starts from this piece.
            addPagingButton(true, windowEnd_ + 19);
            runningHeight_ += h / 2;
        } else {
            runningHeight_ += h;
            nodeCount_ += record.lvl_end - record.lvl_start + 1;
        }
        record.height = h;
        max_height = runningHeight_;
        // These three need the bottom pushed above. The first two also write sizes and program
        // pointers into record, so they must come before the copy into mapInfoArray.
        addImages(record);
        addAnims(record);
        addPartEffs(record);
        CoreLibrary::mapInfoArray.push_back(record);
    }
}

// Adds the plane and clouds at one cut end of the window: tag 14 near the top for the next window,
// 15 near the bottom for the previous one. cloudZ is used only for next; the lower clouds have a
// fixed 80.
void SceneMap::addPagingButton(bool next, int cloudZ) {
    // Normalized in the scroll view's content, so they follow its final
    // height: the planes and clouds stay inside the part of the window shown.
    const float ny = next ? 0.95f : 0.07f;
    engine::ui::Button* plane = engine::ui::Button::create("map/Plane_asset.png", "map/Plane_asset.png",
                                                           "map/Plane_asset.png");
    if (!next) plane->setRotation(180);
    const int tag = next ? 14 : 15;
    plane->setActionTag(tag);
    plane->setTag(tag);
    plane->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        buttonPressed(sender, type);
    });
    scrollView_->addChild(plane, 0);
    plane->setPositionNormalized(engine::Vec2(0.5f, ny));
    auto* planeAnim = engine::SkeletonAnimation::createWithJsonFile("map/paper_planes/PaperPlane.json",
                                                                    "map/paper_planes/PaperPlane.atlas");
    planeAnim->setAnimation(0, "animation", true);
    if (!next) planeAnim->setRotation(180);
    scrollView_->addChild(planeAnim, 100);
    planeAnim->setPositionNormalized(engine::Vec2(0.5f, ny));
    const float clouds[2] = {next ? 0.95f : 0.01f, next ? 1.0f : 0.05f};
    for (float cy : clouds) {
        engine::Sprite* cloud = engine::Sprite::create("map/Cloud_Cover.png");
        cloud->setScaleX(1.2f);
        scrollView_->addChild(cloud, next ? cloudZ : 80);
        cloud->setPositionNormalized(engine::Vec2(0.5f, cy));
    }
}

void SceneMap::addImages(MapInfo& info) {
    const int slot = info.map_index - CoreLibrary::mapStartIndex - 1;
    if (slot < 0 || slot >= static_cast<int>(pieceBottoms_.size())) return;
    const int bottom = pieceBottoms_[static_cast<size_t>(slot)];
    for (MapImg& image : info.child_images) {
        engine::Sprite* sprite = engine::Sprite::create(image.name);
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setPosition(engine::Vec2(static_cast<float>(image.posX), static_cast<float>(bottom + image.posY)));
        image.shaderState = loadShaderVertex(sprite, image);
        image.width = static_cast<int>(sprite->getContentSize().width);
        image.height = static_cast<int>(sprite->getContentSize().height);
        scrollView_->addChild(sprite, windowEnd_ + 12);
    }
}

void SceneMap::addAnims(MapInfo& info) {
    const int slot = info.map_index - CoreLibrary::mapStartIndex - 1;
    if (slot < 0 || slot >= static_cast<int>(pieceBottoms_.size())) return;
    const int bottom = pieceBottoms_[static_cast<size_t>(slot)];
    const std::string folder = "map/map_" + std::to_string(info.map_index) + "/";
    for (MapAnim& anim : info.child_anims) {
        auto* node = engine::SkeletonAnimation::createWithJsonFile(folder + anim.name + ".json",
                                                                   folder + anim.name + ".atlas", 1.f);
        for (const std::string& name : anim.anim) node->addAnimation(1, name, true, 0.f);
        node->setAnchorPoint(engine::Vec2(0, 0));
        node->setPosition(engine::Vec2(static_cast<float>(anim.posX), static_cast<float>(bottom + anim.posY)));
        node->setScale(1.f);
        anim.shaderState = loadShaderVertex(node, anim);
        anim.width = static_cast<int>(node->getContentSize().width);
        anim.height = static_cast<int>(node->getContentSize().height);
        // The lowest piece of a later window is only half shown, so its animations are created but
        // hidden; with mapStartIndex 3 that is piece 4.
        if (info.map_index == CoreLibrary::mapStartIndex + 1 && info.map_index != 1) node->setVisible(false);
        scrollView_->addChild(node, windowEnd_ + 5);
    }
}

void SceneMap::addPartEffs(MapInfo& info) {
    const int slot = info.map_index - CoreLibrary::mapStartIndex - 1;
    if (slot < 0 || slot >= static_cast<int>(pieceBottoms_.size())) return;
    const int bottom = pieceBottoms_[static_cast<size_t>(slot)];
    for (const MapPartEff& effect : info.part_effs) {
        engine::ParticleSystem* system =
            engine::ParticleSystem::create("map/map_" + std::to_string(info.map_index) + "/" + effect.name);
        system->setPosition(engine::Vec2(static_cast<float>(effect.posX), static_cast<float>(bottom + effect.posY)));
        system->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
        scrollView_->addChild(system, windowEnd_ + 12);
    }
}

namespace {

// Builds a separate program for each node and gives it to the node. keep takes a reference, which
// is what keeps the raw pointers in the map records and backgroundStates_ valid for the life of
// the scene.
engine::ShaderProgram* attachGreyProgram(engine::Node* node, const std::string& vertex,
                                         std::vector<engine::RefPtr<engine::ShaderProgram>>& keep) {
    engine::ShaderProgram* program = engine::ShaderProgram::createWithByteArrays(vertex, CoreLibrary::shaderFrag);
    // Attribute locations only take effect at the next link, so they are bound before link().
    program->bindAttribLocation("a_position", 0);
    program->bindAttribLocation("a_color", 1);
    program->bindAttribLocation("a_texCoord", 2);
    program->link();
    program->updateUniforms();
    program->use();
    node->setShaderProgram(program);
    keep.emplace_back(program);
    return program;
}

}  // namespace

// The record argument only selects the overload: backgrounds and images get the vertex shader
// without MVP, animations the one with it.
engine::ShaderProgram* SceneMap::loadShaderVertex(engine::Node* node, const MapInfo&) {
    return attachGreyProgram(node, CoreLibrary::shaderVertNoMVP, programs_);
}

engine::ShaderProgram* SceneMap::loadShaderVertex(engine::Node* node, const MapImg&) {
    return attachGreyProgram(node, CoreLibrary::shaderVertNoMVP, programs_);
}

engine::ShaderProgram* SceneMap::loadShaderVertex(engine::Node* node, const MapAnim&) {
    return attachGreyProgram(node, CoreLibrary::shaderVertMVP, programs_);
}

// Null for a slot outside the vector, and also for one inside it that this window did not fill,
// since the vector is sized for the whole map.
engine::ShaderProgram* SceneMap::getBackgroundState(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(backgroundStates_.size())) return nullptr;
    return backgroundStates_[static_cast<size_t>(slot)];
}

// ---- nodes and pointer -------------------------------------------------

const Level* SceneMap::levelRecord(int index) const {
    // index counts from 0, so level 1 is index 0. The pointer refers into CoreLibrary::Levels and
    // lasts only as long as that vector is not reallocated.
    if (index < 0 || index >= static_cast<int>(CoreLibrary::Levels.size())) return nullptr;
    return &CoreLibrary::Levels[static_cast<size_t>(index)];
}

bool SceneMap::isMasterLevel(int level) const {
    const Level* record = levelRecord(level - 1);
    return record != nullptr && record->isMasterSwirletLvl;
}

int SceneMap::levelObjective(int level) const {
    const Level* record = levelRecord(level - 1);
    return record != nullptr ? record->ObjectiveType : 0;
}

// Tests the highest target first, so the targets must ascend. With 1000, 2000 and 3000 a score of
// 2500 gives 2; a score under the first target gives -1, not 0.
int SceneMap::starsFor(int highScore, int target1, int target2, int target3) {
    if (highScore >= target3) return 3;
    if (highScore >= target2) return 2;
    if (highScore >= target1) return 1;
    return -1;
}

void SceneMap::buildNodes() {
    nodeMenu_ = engine::Menu::create();
    nodeMenu_->setCascadeOpacityEnabled(true);
    scrollView_->addChild(nodeMenu_, pieceCount_ + 10, kNodeMenuTag);
    // With levelStartIndex 40 and 30 levels counted, k runs from 40 to 69, the levels are 41 to 70
    // and lastNode_ is 70. getLevelPos() depends on lastNode_, so it is set before any node is
    // placed.
    lastNode_ = std::min(CoreLibrary::maxLevels, CoreLibrary::levelStartIndex + nodeCount_);
    const int playerLevel = player_->getCurrentLevel();
    for (int k = CoreLibrary::levelStartIndex; k < lastNode_; ++k) {
        const int level = k + 1;
        const Level* record = levelRecord(k);
        if (record == nullptr) continue;
        bool placed = false;
        for (const MapInfo& info : CoreLibrary::mapInfoArray) {
            if (level < info.lvl_start || level > info.lvl_end) continue;
            placed = level - info.lvl_start < static_cast<int>(info.nodes.size());
            break;
        }
        if (!placed) {
            engine::log("SceneMap: level %d has no node in its map piece", level);
            continue;
        }
        // Leaves the player's current level disabled: at player level 12, levels 1 to 11 are
        // enabled. EnableCTAButtons() is the method that goes on to include 12.
        const bool enabled = k < playerLevel - 1 && k < CoreLibrary::maxLevels;
        const int stars = starsFor(player_->getHighScore(level), record->Target1Star, record->Target2Star,
                                   record->Target3Star);
        LayerMapNode* node =
            LayerMapNode::create(level, enabled, record->ObjectiveType, stars, this, record->isMasterSwirletLvl);
        if (node == nullptr) continue;
        node->setCascadeOpacityEnabled(true);
        node->setTag(level);
        node->setPosition(getLevelPos(level));
        nodeMenu_->addChild(node);
    }
    nodeMenu_->setPosition(engine::Vec2(1, 1));
}

LayerMapNode* SceneMap::getNode(int level) const {
    if (nodeMenu_ == nullptr) return nullptr;
    return dynamic_cast<LayerMapNode*>(nodeMenu_->getChildByTag(level));
}

engine::Vec2 SceneMap::pointerOffsetFor(int level) const {
    return isMasterLevel(level) ? kMasterPointerOffset : kPointerOffset;
}

void SceneMap::buildPointer() {
    pointer_ = engine::Sprite::create("map/nodes/Your_Pointer.png");
    pointer_->retain();
    pointer_->setScale(0.9f);
    pointer_->setCascadeOpacityEnabled(true);
    engine::Sprite* face = engine::Sprite::create("map/nodes/YourPointerImage.png");
    face->setScale(0.95f);
    face->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pointer_->addChild(face, -1);
    face->setPositionNormalized(engine::Vec2(0.47f, 0.571f));
    const int level = CoreLibrary::currentLevel;
    // getLevelPos() may hide the pointer as well as place it. The pulse below takes the bare node
    // position, without the offset.
    const engine::Vec2 at = getLevelPos(level, pointer_);
    pointer_->setPosition(at + (isMasterLevel(std::max(level, 1)) ? kMasterPointerOffset : kPointerOffset));
    scrollView_->addChild(pointer_, windowEnd_ + 20);
    pulse_ = engine::Sprite::create("map/FX/MapNodeFX/FX_MapNodePulse.png");
    pulse_->setScale(0.6f);
    pulse_->setOpacity(0);
    pulse_->setPosition(at);
    scrollView_->addChild(pulse_, pieceCount_);
}

// Gives a level's position in the scroll content and may set the visibility of a sprite passed in.
// With levelStartIndex 40 and lastNode_ 70, levels 41 to 70 are looked up in the pieces. Outside
// that range, the player's current level with mapMovement 2 gives the top-left corner and hides
// the sprite, and level 71 with mapMovement 1 gives a point on the top edge. Other levels outside
// give (0, 0) and leave visibility alone.
engine::Vec2 SceneMap::getLevelPos(int level, engine::Sprite* sprite) {
    if (level > lastNode_ || level <= CoreLibrary::levelStartIndex) {
        if (level == player_->getCurrentLevel() && CoreLibrary::mapMovement == 2) {
            if (sprite != nullptr && level > 0) sprite->setVisible(false);
            return engine::Vec2(0, static_cast<float>(max_height));
        }
        if (level == lastNode_ + 1 && CoreLibrary::mapMovement == 1)
            return engine::Vec2(500, static_cast<float>(max_height));
        return engine::Vec2(0, 0);
    }
    for (const MapInfo& info : CoreLibrary::mapInfoArray) {
        if (level < info.lvl_start || level > info.lvl_end) continue;
        if (sprite != nullptr) sprite->setVisible(true);
        const int slot = info.map_index - CoreLibrary::mapStartIndex - 1;
        const size_t index = static_cast<size_t>(level - info.lvl_start);
        if (slot < 0 || slot >= static_cast<int>(pieceBottoms_.size()) || index >= info.nodes.size()) {
            if (sprite != nullptr) sprite->setVisible(false);
            return engine::Vec2(0, 0);
        }
        const MapNode& node = info.nodes[index];
        return engine::Vec2(static_cast<float>(node.posX),
                            static_cast<float>(pieceBottoms_[static_cast<size_t>(slot)] + node.posY));
    }
    if (sprite != nullptr) sprite->setVisible(false);
    return engine::Vec2(0, 0);
}

void SceneMap::enableMapScroll(bool enabled) {
    if (scrollView_ != nullptr) scrollView_->setTouchEnabled(enabled);
}

// Switches the scroll view, the tagged buttons and the node menu off and on again, so they end
// enabled whatever their state was, then refreshes the nodes' stars from the current high scores.
// The int is ignored.
void SceneMap::EnableCTAButtons(int) {
    enableMapScroll(false);
    enableMapScroll(true);
    for (int tag = 0; tag <= 11; ++tag) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(getChildByTag(tag))) {
            button->setTouchEnabled(false);
            button->setTouchEnabled(true);
        }
    }
    if (nodeMenu_ == nullptr) return;
    nodeMenu_->setEnabled(false);
    nodeMenu_->setEnabled(true);
    const int playerLevel = player_->getCurrentLevel();
    for (int level = CoreLibrary::levelStartIndex + 1; level <= lastNode_; ++level) {
        // Unlike buildNodes(), this lets the current level through: at player level 12 the last
        // one enabled is 12.
        if (level - 1 >= playerLevel || level - 1 >= CoreLibrary::maxLevels) continue;
        LayerMapNode* node = getNode(level);
        if (node == nullptr) continue;
        if (const Level* record = levelRecord(level - 1)) {
            node->setVisibleStars(starsFor(player_->getHighScore(level), record->Target1Star,
                                           record->Target2Star, record->Target3Star));
        }
        node->setLevelEnabled(true);
    }
}

// Turns a height in the content into a scroll percentage, where 100 is the bottom and 0 the top.
// Points within 960 of either end are clamped. For a height of 5000, y 2500 gives (1 - 1540 /
// 3080) * 100 = 50.
float SceneMap::scrollPercentFor(float y, float maxHeight) {
    if (y < 960.f) return 100.f;
    if (y > maxHeight - 960.f) return 0.f;
    return (1.f - (y - 960.f) / (maxHeight - 1920.f)) * 100.f;
}

void SceneMap::centreOn(float y) {
    lastScrollPercent_ = scrollPercentFor(y, static_cast<float>(max_height));
    if (scrollView_ != nullptr) scrollView_->scrollToPercentVertical(lastScrollPercent_, 0.f, true);
}

void SceneMap::handleLevelSelection(engine::Ref*, int level) {
    SoundManager::playEffects(EFFECT_LEVEL_NODE_TAPPED);
    engine::Scene* current = Constants::_currentScene;
    // The tap sound has already played; a popup, a busy scene or an input lock only stops the game
    // from starting.
    if ((current != nullptr && current->getChildByTag(kPopupTag) != nullptr) || busy_ || mapInputLock != 0.f) return;
    CoreLibrary::flagTapSwap = true;
    CoreLibrary::flagMatchSwap = false;
    CoreLibrary::flagDirectional = false;
    GameIntroOutroUIUtils::startNewGame(level, false, false);
}

bool SceneMap::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch != nullptr ? convertTouchToNodeSpace(touch) : engine::Vec2();
    const float innerY = scrollView_ != nullptr ? scrollView_->getInnerContainerPosition().y : 0.f;
    // Subtracting the inner container's y makes the logged point independent of scrolling: a touch
    // at 600 with the container at -1000 logs 1455.
    engine::log("Vec2(%d,%d),", static_cast<int>(at.x - 35), static_cast<int>(at.y - innerY - 145));
    return true;
}

// ---- paging and rebuilds -----------------------------------------------

void SceneMap::replaceWith(SceneMap* next, bool recordScenes) {
    if (next == nullptr) return;
    replaced_ = true;
    if (recordScenes) {
        Constants::_previousScene = this;
        Constants::_currentScene = next;
    }
    engine::Director::getInstance()->replaceScene(next);
}

void SceneMap::page(bool next) {
    if (next) {
        // From a window of pieces 4 to 8, mapStartIndex becomes 6, so the next window opens with
        // piece 7 half shown. Nodes start at piece 8, the one that was cut off at the top here.
        CoreLibrary::mapStartIndex = windowEnd_ - 2;
        Utilities::prefetchMapAssets();
        CoreLibrary::levelStartIndex = Utilities::loadMap(CoreLibrary::mapStartIndex + 2).lvl_start - 1;
        CoreLibrary::mapMovement = 0;
    } else {
        // Going back moves three pieces, mirroring the step forward: 6 becomes 3, and anything up
        // to 2 becomes 0. The window at 0 starts with a whole piece, so its nodes begin at piece
        // 1; otherwise the first piece is half shown and nodes begin at the second.
        CoreLibrary::mapStartIndex = CoreLibrary::mapStartIndex > 2 ? CoreLibrary::mapStartIndex - 3 : 0;
        Utilities::prefetchMapAssets();
        const int firstNodePiece = CoreLibrary::mapStartIndex == 0 ? 1 : CoreLibrary::mapStartIndex + 2;
        CoreLibrary::levelStartIndex = Utilities::loadMap(firstNodePiece).lvl_start - 1;
        CoreLibrary::mapMovement = 2;
    }
    // init() of the new scene reads the indices set above, so it is created last.
    replaceWith(SceneMap::create(), true);
}

// ---- build and stage ---------------------------------------------------

bool SceneMap::init() {
    if (!engine::Scene::init()) return false;
    player_ = GameManager::getInstance()->getPlayer();
    containerNode_ = UIUtils::getContainerNode();
    addChild(containerNode_, 1);
    initUnityAdsFunc();
    setTag(ESceneTags::MAP);
    setName("map");
    UIUtils::preloadFrameAssets(ESceneTags::MAP);
    UIUtils::preloadShaders(ESceneTags::MAP);
    engine::Director* director = engine::Director::getInstance();
    origin_ = director->getVisibleOrigin();
    visible_ = director->getVisibleSize();
    hudLayer_ = engine::Layer::create();
    hudLayer_->setContentSize(visible_);
    hudLayer_->setCascadeOpacityEnabled(true);
    if (PerformanceCounters::getCurrentFrameRateTrackingKingdom() == "fps_level")
        PerformanceCounters::stopAndLogFrameRateTracking();
    PerformanceCounters::startFrameRateTracking("fps_map", "level_" + std::to_string(CoreLibrary::currentLevel), 1);
    count("map_screen", "view");
    SoundManager::setSoundVolume(player_->getSoundLevel());
    SoundManager::setEffectVolume(player_->getEffectsSoundLevel());
    if (player_->getEffectsSoundOn()) {
        SoundManager::resumeEffectMusic();
    } else {
        SoundManager::pauseEffectMusic();
    }
    if (player_->getCurrentLevel() > 1) {
        engine::log("***** Stopping hotspot.. just in case ****");
        Utilities::stopDiscoveryActions();
    } else {
        engine::log("***** Initing install file checker from scene map ******");
        Utilities::initCheckInstallIncentivizer();
    }
    GameIntroOutroUIUtils::levelOpened = false;
    scheduleOnce([this](float dt) { initAds(dt); }, 4.f, "initAds");
    schedule([this](float dt) { updateTimer(dt); }, 0.2f, "updateTimer");

    buildWindow();
    createUpperInfoTabs();
    scrollView_->setInnerContainerSize(engine::Size(kDesignWidth, static_cast<float>(runningHeight_)));
    addChild(scrollView_, 0);
    addChild(hudLayer_, pieceCount_ + 100);
    // Needs nodeCount_ from buildWindow() and sets lastNode_, which buildPointer() needs through
    // getLevelPos().
    buildNodes();
    buildPointer();
    createSideButtons();
    createSettingsButton();
    createBannerBar();
    addListeners();
    PerformanceCounters::stopCounter("start_to_map_loading");
    PerformanceCounters::logGfxMemoryUsage("graphics_memory_map", "");
    countDeviceMemory();
    if (CoreLibrary::mapMovement == 1) {
        // Passes the range of three indices just below the window, for example 3 and 5 when
        // mapStartIndex is 6.
        Utilities::removeUnusedSceneMapAssets(CoreLibrary::mapStartIndex - 3, CoreLibrary::mapStartIndex - 1);
    }
    applyMasterPatternBonus();
    return true;
}
