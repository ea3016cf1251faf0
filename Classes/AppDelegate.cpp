/*
 * Carries the application through start-up, background and foreground. The constructor loads
 * settings and registers natives; the launch hook then sets up the view, the scale and the sprite
 * sheets before it asks for the game manager and the player. Both pointers stay null until that
 * point, so the later hooks test them before use. The background and foreground hooks mirror each
 * other: sound, game manager, director animation, title video and the Adjust service are stopped
 * in one and taken up again in the other.
 */
#include "AppDelegate.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/standins/PurchasePlugin.h"
#include "game/core/ContactsManager.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/model/Player.h"
#include "game/scenes/ScreenHooks.h"
#include "game/scenes/SceneStart.h"
#include "game/scenes/SceneStartNatives.h"
#include "game/utils/ESceneTags.h"
#include "game/social/ShareItNatives.h"
#include "game/social/SharingGardenNatives.h"
#include "game/utils/Utilities.h"
#include "services/AppFrameNatives.h"
#include "services/AdjustUtils.h"
#include "services/DeviceInfo.h"
#include "services/StatsManager.h"

namespace {

const engine::Size kDesignResolution(1080.f, 1920.f);
const engine::Size kLargeReference(2048.f, 1536.f);
const engine::Size kMediumReference(1024.f, 768.f);
const engine::Size kSmallReference(480.f, 320.f);

// The null slot is filled in loadResources(). Its name is a std::string built at run time in
// another source file, so it cannot be part of this table of literals.
const char* const kCommonSheets[] = {
    "spritesheets/UI_SS_MapElements.plist",
    "spritesheets/UI_SS_CommonElements.plist",
    "spritesheets/UI_SS_Nodes.plist",
    nullptr,  // the tile sheet, a constant of its own
    "spritesheets/UI_SS_GameBoardElements.plist",
    "Tiles/butterfly.plist",
};

// The references are landscape and the design size is portrait, so height is paired with width.
// For 2048 x 1536 this gives min(1536 / 1080, 2048 / 1920) = min(1.42, 1.07), about 1.07.
float fitToReference(const engine::Size& reference) {
    return std::min(reference.height / kDesignResolution.width, reference.width / kDesignResolution.height);
}

// Null when no scene runs or when another scene does. The tag is compared first, and the cast
// still guards against a scene of another type with the same tag.
SceneStart* runningTitleScene() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr || running->getTag() != ESceneTags::START) return nullptr;
    return dynamic_cast<SceneStart*>(running);
}

// Runs at launch and at each return to the foreground, so the stored value is that of the latest
// start or return, not just the first.
void readConnectionType() { CoreLibrary::internetStatusOnStart = DeviceInfo::getConnectionType(); }

// Shifting by 20 divides by 1,048,576 and drops the rest: 1,572,864 bytes give "1".
std::string megabytes(int64_t bytes) { return std::to_string(bytes >> 20); }

}  // namespace

AppDelegate::AppDelegate() {
    GameConfig::loadSettings();
    AppFrameNatives::registerNatives();
    SceneStartNatives::registerNatives();
    ContactsManager::registerNatives();
    SharingGardenNatives::registerNatives();
    ShareItNatives::registerNatives();
    ScreenHooks::install();
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

// The tests run from the largest height down, and the tall-screen case has to come first. A 1080 x
// 2160 frame has ratio 2.0 and gets 1.07, a 1080 x 1920 one has 1.78 and falls through to the
// large reference, and a 320 x 480 one takes the medium reference: min(0.71, 0.53) = 0.53.
float AppDelegate::contentScaleFactorFor(const engine::Size& frame) {
    const float w = frame.width;
    const float h = frame.height;
    if (h > kLargeReference.height && static_cast<double>(h / w) > 1.8) return 1.07f;
    if (h > kMediumReference.height) return fitToReference(kLargeReference);
    if (h > kSmallReference.height) return fitToReference(kMediumReference);
    return fitToReference(kSmallReference);
}

void AppDelegate::loadResources() {
    Utilities::loadSceneStartAssets();
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kCommonSheets) frames->addSpriteFramesWithFile(sheet ? sheet : Constants::AssetTileMasterPlist);
}

bool AppDelegate::applicationDidFinishLaunching() {
    readConnectionType();
    engine::Director* director = engine::Director::getInstance();
    // A view that already exists is kept and only gets the new design size; one is created just
    // when the director has none.
    engine::GLView* view = director->getOpenGLView();
    if (view == nullptr) {
        view = engine::GLView::create(kViewName);
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0 / 60);
    view->setDesignResolutionSize(kDesignResolution.width, kDesignResolution.height,
                                  engine::ResolutionPolicy::NO_BORDER);
    const engine::Size frame = view->getFrameSize();
    // The scale is set before loadResources(), so the sheets are loaded with the final value in
    // place.
    director->setContentScaleFactor(contentScaleFactorFor(frame));
    verifyConfigFiles();
    engine::PurchasePlugin::init();
    loadResources();
    m_gameManager = GameManager::getInstance();
    // True marks the launch; applicationWillEnterForeground() passes false for a return. The
    // player is fetched only after this call.
    m_gameManager->onAppEnteringForeground(true);
    m_player = m_gameManager->getPlayer();
    CoreLibrary::aspectRatio = frame.height / frame.width;
    const std::vector<int64_t> memory = DeviceInfo::getDeviceMemoryInfo();
    StatsManager::count(
        "device_info", megabytes(memory[0]), memory[1] != 0 ? "true" : "false", megabytes(memory[2]),
        std::to_string(static_cast<int>(frame.width)) + "x" + std::to_string(static_cast<int>(frame.height)),
        "app_load", 1, "", "", 1);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::log("Entering background..");
    SoundManager::pauseBackgroundMusic();
    SoundManager::pauseEffectMusic();
    if (m_gameManager != nullptr) m_gameManager->onAppEnteringBackground(false);
    engine::Director::getInstance()->stopAnimation();
    // The video matters only while the title scene is the running one; in other scenes the helper
    // gives null and the step is skipped.
    if (SceneStart* title = runningTitleScene()) {
        if (title->isVideoPlaying()) title->pauseVideo();
    }
    AdjustUtils::getInstance()->pauseAction();
}

void AppDelegate::applicationWillEnterForeground() {
    readConnectionType();
    engine::log("Entering foreground..");
    // The player's settings decide, not what was playing before: a sound that is switched off is
    // paused explicitly, and music and effects are handled separately.
    if (m_player != nullptr) {
        if (m_player->getSoundOn())
            SoundManager::resumeBackgroundMusic();
        else
            SoundManager::pauseBackgroundMusic();
        if (m_player->getEffectsSoundOn())
            SoundManager::resumeEffectMusic();
        else
            SoundManager::pauseEffectMusic();
    }
    if (m_gameManager != nullptr) m_gameManager->onAppEnteringForeground(false);
    engine::Director::getInstance()->startAnimation();
    if (SceneStart* title = runningTitleScene()) {
        if (title->isVideoPlaying()) title->playVideo();
    }
    AdjustUtils::getInstance()->resumeAction();
}
