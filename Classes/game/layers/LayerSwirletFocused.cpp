/*
 * Stacks the pictures of one pattern on a background sprite inside a pan and zoom layer, with
 * black behind. A master pattern gains pieces as levels are won, while a level pattern gets a
 * fixed number of pieces per colour code. The background itself is transparent on screen and turns
 * opaque only while shareImage renders it, with its pictures, into an off-screen texture. The
 * saved file is then handed to the Java side.
 */
#include "game/layers/LayerSwirletFocused.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/model/MasterSwirlet.h"
#include "game/core/GameManager.h"
#include "game/layers/MetaPictures.h"
#include "game/model/Player.h"
#include "game/model/SwirletPattern.h"
#include "game/scenes/SceneSketchbook.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/PanZoomLayer.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/DeviceInfo.h"
#include "services/JavaQuery.h"
#include "services/StatsManager.h"

namespace {

// Class path in JNI form, with slashes instead of dots. It must match the Java class whose
// attemptImageShare takes no arguments and returns nothing, as the signature "()V" says.
constexpr const char kActivityClass[] = "com/quorvex/swirlet/AppActivity";

Player* player() { return GameManager::getInstance()->getPlayer(); }

// Gives null unless the running scene carries the sketchbook tag and really is of that type, so
// callers have to check. It is looked up on each call, so no pointer to a scene is kept.
SceneSketchbook* runningBook() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr || running->getTag() != ESceneTags::SKETCHBOOK) return nullptr;
    return dynamic_cast<SceneSketchbook*>(running);
}

}  // namespace

// Runs init itself, so callers must not run it again: a second run would add another set of
// children and another key listener. A failed init deletes the layer and gives null.
LayerSwirletFocused* LayerSwirletFocused::create(bool master, int id) {
    auto* layer = new LayerSwirletFocused(master, id);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerSwirletFocused::~LayerSwirletFocused() = default;

void LayerSwirletFocused::update(float dt) { engine::Layer::update(dt); }

// Switches the sketchbook off while this layer covers it, and onExit switches it back on. The two
// calls must stay paired, or the book would remain hidden after the layer closes.
void LayerSwirletFocused::onEnter() {
    engine::Layer::onEnter();
    if (SceneSketchbook* book = runningBook()) book->toggleVisibility(false);
}

void LayerSwirletFocused::onExit() {
    if (SceneSketchbook* book = runningBook()) book->toggleVisibility(true);
    engine::Layer::onExit();
}

bool LayerSwirletFocused::init() {
    if (!engine::Layer::init()) return false;
    container_ = UIUtils::getContainerNode();
    addChild(container_);
    const engine::Size area = container_->getContentSize();
    black_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), area.width, area.height);
    container_->addChild(black_);

    engine::Label* hint = UIUtils::createLabel("Pinch to Zoom", Constants::UIFont, 55);
    hint->setColor(engine::Color3B(255, 255, 255));
    hint->setPositionNormalized(engine::Vec2(0.5f, 0.93f));
    black_->addChild(hint, 101);

    shareBg_ = engine::Sprite::create("bg/share_bgs/BG_Share_1.jpg");
    shareBg_->setAnchorPoint(engine::Vec2(0.f, 0.f));
    shareBg_->setScale(2.35f);
    // Hides the background's own picture and not the pattern: opacity isn't set to cascade here,
    // so the pictures added to this sprite stay visible.
    shareBg_->setOpacity(0);

    panZoom_ = PanZoomLayer::create();
    const engine::Size bg = shareBg_->getBoundingBox().size;
    // Centres the scaled background, as a fraction of the area. For an area 1000 wide and a
    // background 1200 wide this is (1000 - 1200) / 1000 * 0.5 = -0.1, so 100 units stick out on
    // each side. It relies on both anchors being at the lower left corner.
    const float x0 = (area.width - bg.width) / area.width * 0.5f;
    const float y0 = (area.height - bg.height) / area.height * 0.5f;
    panZoom_->setAnchorPoint(engine::Vec2(0.f, 0.f));
    panZoom_->setContentSize(getContentSize());
    panZoom_->addChild(shareBg_, -1);
    black_->addChild(panZoom_, 100);
    panZoom_->setPositionNormalized(engine::Vec2(x0, y0));
    panZoom_->setDefaultPos(x0, y0);

    if (master_)
        addMasterPictures();
    else
        addLevelPictures();

    // Above this API level no button is made and share_ stays null, so users of getShareButton
    // must check it.
    if (DeviceInfo::getAndroidAPIVersion() <= kLastShareApiLevel) {
        share_ = MetaPictures::button("button_share.png", "button_share_pressed.png");
        share_->setPositionNormalized(engine::Vec2(0.91f, 0.92f));
        share_->setActionTag(2);
        share_->addClickEventListener([this](engine::Ref*) { shareImage(); });
        black_->addChild(share_, 101);
    }
    back_ = MetaPictures::button("book_button_back.png", "book_button_back_pressed.png");
    back_->setPositionNormalized(engine::Vec2(0.12f, 0.93f));
    back_->setActionTag(2);
    back_->addClickEventListener([this](engine::Ref*) { close(); });
    black_->addChild(back_, 101);

    // The back key acts on release and goes through the same close as the back button. Stopping
    // the event keeps listeners further down from reacting to the same key. The listener is tied
    // to this node, so it goes away with it.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        if (code != engine::EventKeyboard::KeyCode::KEY_BACK) return;
        close();
        event->stopPropagation();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// The scale is multiplied by the background's own 2.35, so a picture added at 0.46 appears at
// about 1.08. A higher z draws over a lower one.
void LayerSwirletFocused::addPicture(const std::string& path, float x, float y, float scale, int z) {
    engine::Sprite* picture = engine::Sprite::create(path);
    picture->setPositionNormalized(engine::Vec2(x, y));
    picture->setScale(scale);
    shareBg_->addChild(picture, z);
}

void LayerSwirletFocused::addMasterPictures() {
    // Ids count from 1 and the list from 0, hence the id - 1 below. An id out of range is logged
    // and leaves the background without pictures, but the layer still opens.
    if (id_ < 1 || id_ > static_cast<int>(CoreLibrary::masterSwirlets.size())) {
        engine::log("LayerSwirletFocused: no master pattern %d", id_);
        return;
    }
    const MasterSwirlet& record = CoreLibrary::masterSwirlets[static_cast<size_t>(id_ - 1)];
    const std::string folder = "master_swirlets/swirlet_" + std::to_string(id_) + "/";
    addPicture(folder + "swirlet.png", 0.5f, 0.41f, 0.46f, 100);
    const int won = player()->getCurrentWonLevel();
    // Stops at the first milestone not reached, so milestones have to be in rising order. With
    // milestones 10, 20 and 30 and 25 levels won, pieces 1 and 2 are added. The loop is held to
    // the shorter of the count and the list, and the pieces at z 10 lie under the main picture at
    // z 100.
    for (int i = 0; i < record.swirlet_count && i < static_cast<int>(record.milestones.size()); ++i) {
        if (won < record.milestones[static_cast<size_t>(i)]) break;
        addPicture(folder + "swirlet_" + std::to_string(i + 1) + ".png", 0.5f, 0.41f, 0.46f, 10);
    }
}

void LayerSwirletFocused::addLevelPictures() {
    const SwirletPattern pattern = Utilities::getSwirlet(id_);
    const std::string n = std::to_string(pattern.SwirletNo);
    const std::string stem = "Swirlets/Swirlet_" + n + "/Swirlet_" + n;
    addPicture(stem + ".png", 0.5f, 0.4f, 0.7f, 100);
    const std::pair<const char*, int> colours[] = {
        {"_B_", pattern.B},   {"_R_", pattern.R},   {"_O_", pattern.O},   {"_G_", pattern.G},
        {"_Y_", pattern.Y},   {"_P_", pattern.P},   {"_I1_", pattern.I1}, {"_I2_", pattern.I2},
        {"_I3_", pattern.I3}, {"_I4_", pattern.I4}, {"_I5_", pattern.I5}, {"_I6_", pattern.I6}};
    // Files are numbered from 1 up to the count, and a count of 0 adds nothing. For pattern 7, a
    // count of 2 beside "_R_" adds Swirlet_7_R_1.png and Swirlet_7_R_2.png.
    for (const auto& [code, parts] : colours)
        for (int k = 1; k <= parts; ++k) addPicture(stem + code + std::to_string(k) + ".png", 0.5f, 0.4f, 0.7f, 50);
}

// Counts every direct child of the background, the main picture included, so anything else added
// there would change the result.
int LayerSwirletFocused::getPictureCount() const { return static_cast<int>(shareBg_->getChildrenCount()); }

void LayerSwirletFocused::close() { UIUtils::removeSlidingChild(this, true, nullptr); }

void LayerSwirletFocused::logName() { engine::log("File Written"); }

bool LayerSwirletFocused::shareImage() {
    panZoom_->reset();
    // The full path is used just for the log lines; saveToFile gets the bare file name.
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kShareFile;
    engine::log("%s", path.c_str());

    const engine::Rect box = shareBg_->getBoundingBox();
    const int width = static_cast<int>(box.size.width);
    const int height = static_cast<int>(box.size.height);
    bool written = false;
    // The size is the scaled one with fractions cut off. An empty box skips the creation and ends
    // in the same failure branch as a texture that could not be made.
    engine::RenderTexture* texture = width > 0 && height > 0 ? engine::RenderTexture::create(width, height) : nullptr;
    if (texture == nullptr) {
        engine::log("LayerSwirletFocused: cannot render a %d x %d share picture", width, height);
    } else {
        shareBg_->setAnchorPoint(engine::Vec2(0.f, 0.f));
        texture->setKeepMatrix(true);
        const engine::Vec2 origin = shareBg_->getPosition() - engine::Vec2(shareBg_->getAnchorPoint().x * box.size.width,
                                                                           shareBg_->getAnchorPoint().y * box.size.height);
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        const engine::Size pixels = engine::Director::getInstance()->getWinSizeInPixels();
        texture->setVirtualViewport(origin, engine::Rect(0.f, 0.f, window.width, window.height),
                                    engine::Rect(0.f, 0.f, pixels.width, pixels.height));
        black_->addChild(texture, -100);
        // Opaque just for the drawing, so the saved picture has its background while the screen
        // keeps the black one.
        shareBg_->setOpacity(255);
        texture->begin();
        texture->draw(shareBg_);
        texture->end();
        shareBg_->setOpacity(0);
        // JPEG holds no alpha channel, hence false for the last argument.
        written = texture->saveToFile(kShareFile, engine::RenderTexture::Format::JPEG, false);
        texture->removeFromParent();
        if (!written) engine::log("LayerSwirletFocused: the share picture %s was not written", path.c_str());
    }
    // The Java side shares the file; without one there is nothing to share.
    if (written) java_query::callVoid(kActivityClass, "attemptImageShare", "()V");
    // Sits outside the check on written, so the figure counts share attempts, including those that
    // produced no file.
    StatsManager::count("book_progression", "swirlet_share", std::to_string(player()->getCurrentLevel()),
                        master_ ? "master" : "thumbnail", "", "", 1, "", "", 1);
    return written;
}
