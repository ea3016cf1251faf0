/*
 * Shows a book with one page per master pattern, turns its pages and celebrates a newly completed
 * one with coins. create() does only the base set-up, so init() must run before the scene is
 * shown; onEnter() then opens the book and loadMasterSwirlet() puts the page on screen through a
 * sequence of timed steps. The arrows change currentPage_ and go through the same sequence, while
 * busy_, intro_, navigationEnabled_ and leaving_ hold back input that would cut into it. Coins
 * still owed when the scene goes are paid in onExit().
 */
#include "game/scenes/SceneSketchbook.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/model/MasterSwirlet.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerSketchbookSwirlet.h"
#include "game/layers/LayerSketchbookThumbs.h"
#include "game/layers/MetaPictures.h"
#include "game/model/Player.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneSwitch.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/StatsManager.h"

namespace {

const char* const kBookSheet = "spritesheets/UI_SS_BookElements.plist";

Player* player() { return GameManager::getInstance()->getPlayer(); }

std::string levelText() { return std::to_string(player()->getCurrentLevel()); }

// The level reported is the player's current level, not the page on screen.
void countBook(const std::string& kingdom, const std::string& clazz) {
    StatsManager::count("book_progression", kingdom, levelText(), clazz, "", "", 1, "", "", 1);
}

engine::FiniteTimeAction* call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }
engine::FiniteTimeAction* wait(float seconds) { return engine::DelayTime::create(seconds); }

void showArrow(engine::ui::Button* arrow, bool on) {
    arrow->setEnabled(on);
    arrow->setVisible(on);
}

}  // namespace

SceneSketchbook* SceneSketchbook::create(bool intro) {
    SceneSketchbook* scene = new SceneSketchbook();
    // The qualified call goes past the override and runs only the base init(). The book's own
    // init() is left to the caller, by which time intro_ is set. autorelease() comes after the
    // check because the failure path deletes the scene itself.
    if (!scene->engine::Scene::init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    scene->setTag(ESceneTags::SKETCHBOOK);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kBookSheet);
    scene->intro_ = intro;
    return scene;
}

SceneSketchbook::~SceneSketchbook() = default;

int SceneSketchbook::pageCount() { return static_cast<int>(CoreLibrary::masterSwirlets.size()); }

// With patterns starting at levels 1, 20 and 40, level 25 gives page 2 and level 0 gives page 1.
// The count names the right page only while the patterns are listed by rising start_lvl. An empty
// list also gives 1, so callers have to test pageCount() for that.
int SceneSketchbook::pageForLevel(int level) {
    int page = 0;
    for (const MasterSwirlet& pattern : CoreLibrary::masterSwirlets)
        if (pattern.start_lvl <= level) ++page;
    return page < 1 ? 1 : page;
}

bool SceneSketchbook::init() {
    container_ = UIUtils::getContainerNode();
    addChild(container_);
    const engine::Size area = container_->getContentSize();

    book_ = engine::SkeletonAnimation::createWithJsonFile("Animations/SketchBook_updated/SketchBook.json",
                                                          "Animations/SketchBook_updated/SketchBook.atlas");
    book_->setTimeScale(1.4f);
    book_->setPositionNormalized(engine::Vec2(0.5f, -0.03f));
    book_->setScale(1.f / UIUtils::getScaleFactor());
    container_->addChild(book_, 10);

    content_ = engine::Layer::create();
    content_->setContentSize(area);
    // Lets the layer's opacity reach the buttons and the banner, so one fade on content_ moves
    // them all. It starts at 0 and is faded in by the step that adds the first page.
    content_->setCascadeOpacityEnabled(true);
    content_->setTag(kFadedTag);
    content_->setOpacity(0);
    container_->addChild(content_, 100);

    back_ = MetaPictures::button("book_button_back.png", "book_button_back_pressed.png");
    back_->setPositionNormalized(engine::Vec2(0.15f, 0.932f));
    back_->addClickEventListener([this](engine::Ref*) { backPressed(); });
    content_->addChild(back_, 100);

    engine::Sprite* banner = MetaPictures::sprite("banner_right.png");
    banner->setAnchorPoint(engine::Vec2(0.f, 1.f));
    banner->setPosition(area.width * 0.6f, area.height * 0.99f);
    content_->addChild(banner, 1);
    coinLabel_ = UIUtils::createLabel(" " + std::to_string(player()->getCoins()), Constants::UIFont, 45);
    coinLabel_->setAnchorPoint(engine::Vec2(0.f, 0.f));
    coinLabel_->setPosition(-70.f, -40.f);
    banner->addChild(coinLabel_, 1);

    previous_ = MetaPictures::button("book_arrow.png", "book_arrow_pressed.png");
    previous_->setPositionNormalized(engine::Vec2(0.05f, 0.62f));
    // The same image serves both arrows; turned by half a circle it points left.
    previous_->setRotation(180.f);
    previous_->addClickEventListener([this](engine::Ref*) { previousPressed(); });
    content_->addChild(previous_, 100);
    next_ = MetaPictures::button("book_arrow.png", "book_arrow_pressed.png");
    next_->setPositionNormalized(engine::Vec2(0.95f, 0.62f));
    next_->addClickEventListener([this](engine::Ref*) { nextPressed(); });
    content_->addChild(next_, 100);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK) backKeyPressed();
    };
    // The listener is tied to the scene, so the captured this is not used after the scene has
    // gone.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    currentPage_ = pageForLevel(player()->getCurrentLevel());
    return true;
}

// The book starts to open after 0.4 seconds and the first page follows at 1.3. The true has no
// effect here: the direction is read only when a page is already shown and has to be turned.
void SceneSketchbook::onEnter() {
    engine::Scene::onEnter();
    runAction(engine::Sequence::create(wait(0.4f), call([this]() { book_->setAnimation(0, "SketchBook3", false); }),
                                       wait(0.9f), call([this]() { loadMasterSwirlet(true); })));
}

// Clearing the flag keeps a later visit from starting a celebration on the strength of this one.
void SceneSketchbook::onExit() {
    CoreLibrary::openBookAndIncentivize = false;
    payOutstandingCoins();
    engine::Scene::onExit();
}

// The viewer is looked for on the running scene, which need not be this one, for instance during a
// transition.
bool SceneSketchbook::viewerOpen() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running != nullptr && running->getChildByTag(kViewerTag) != nullptr;
}

bool SceneSketchbook::canOpenViewer() const { return !busy_ && !intro_ && interactive_ && !viewerOpen(); }

// Collects the steps for one page in a list and runs them as a single sequence: take the old page
// away, turn the leaf, build the new page, celebrate if due, then give the arrows back. What to do
// is decided now; the steps themselves run later.
void SceneSketchbook::loadMasterSwirlet(bool forward) {
    // A book on its way to the map builds no page: its opening may still be
    // running while the fade out takes the running scene's place.
    if (leaving_) return;
    if (pageCount() == 0) {
        engine::log("SceneSketchbook: no master patterns to show");
        return;
    }
    std::vector<engine::FiniteTimeAction*> steps;
    const bool pageShown = page_ != nullptr && thumbs_ != nullptr;
    if (pageShown) {
        // The step below sets the members to null before the layers fade, so it needs its own
        // copies. Meanwhile other code sees no page instead of one that is on its way out.
        LayerSketchbookSwirlet* oldPage = page_;
        LayerSketchbookThumbs* oldThumbs = thumbs_;
        steps.push_back(call([this, oldPage, oldThumbs]() {
            // The old layers go away during the turn; the new ones come after it.
            page_ = nullptr;
            thumbs_ = nullptr;
            UIUtils::FadeOutChild(oldPage, false, nullptr);
            UIUtils::removeSlidingChild(oldThumbs, false, nullptr);
            UIUtils::fadeOutAfterDelay(content_, 0.f);
        }));
        // Gives the old layers time to fade and slide out before the leaf starts to move.
        steps.push_back(wait(0.8f));
        steps.push_back(call([this, forward]() {
            book_->setTimeScale(1.85f);
            SoundManager::playEffects(static_cast<EffectsList>(58));
            book_->setAnimation(0, forward ? "SketchBook6" : "SketchBook7", false);
        }));
        steps.push_back(wait(0.4f));
    }

    bool completion = false;
    // Only the first page of a visit can start a celebration. The turn to the next page that
    // follows it finds pageShown true and so does not start another.
    if (!pageShown && CoreLibrary::openBookAndIncentivize && !intro_) {
        // A player who has just reached page 3 has finished page 2, so 2 is celebrated. Page 1
        // stays as it is, and so does the current page once the last level is won, since no later
        // page will be reached.
        int completed = currentPage_;
        if (currentPage_ != 1 && player()->getCurrentWonLevel() != CoreLibrary::maxLevels) completed = currentPage_ - 1;
        // A page already paid for is not paid again.
        if (completed > player()->getLastIncentivizedMap()) {
            // Goes back to the finished page for the celebration; addCelebration() moves on
            // afterwards. busy_ blocks the arrows and the back key until then.
            currentPage_ = completed;
            busy_ = true;
            completion = true;
        }
    }
    // Captured by value, so the step builds the page chosen in this call even if currentPage_
    // changes before it runs.
    const int page = currentPage_;
    steps.push_back(call([this, page]() {
        page_ = LayerSketchbookSwirlet::create(page);
        thumbs_ = LayerSketchbookThumbs::create(page);
        if (page_ == nullptr || thumbs_ == nullptr) return;
        page_->setCascadeOpacityEnabled(true);
        page_->setTag(kFadedTag);
        UIUtils::FadeInChild(this, page_, false);
        thumbs_->setCascadeOpacityEnabled(true);
        thumbs_->setTag(kFadedTag);
        UIUtils::addSlidingChild(this, thumbs_, false, engine::Vec2::ZERO);
        UIUtils::fadeInAfterDelay(content_, 0.f);
    }));
    if (completion) addCelebration(steps, page);
    steps.push_back(wait(0.7f));
    // Comes after the page and any celebration. Until this step runs, both arrow handlers return
    // at once.
    steps.push_back(call([this]() { navigationEnabled_ = true; }));
    if (intro_) {
        steps.push_back(wait(0.3f));
        steps.push_back(call([this]() { showIntroCard(); }));
    }
    // Done right away from the new currentPage_, not as a step of the sequence.
    setArrows();
    runAction(Utilities::makeSequence(&steps));
}

// Adds the celebration to the page's steps. The page is marked as paid before any coin is, so it
// cannot be paid twice; coinStepsOwed_ keeps what is left, so leaving midway does not lose it.
void SceneSketchbook::addCelebration(std::vector<engine::FiniteTimeAction*>& steps, int page) {
    interactive_ = false;
    coinStepsOwed_ = kCoinSteps;
    player()->setLastIncentivizedMap(page);
    steps.push_back(wait(4.f));
    // Starts a sequence of its own that runs beside the outer one. Counted from here, the text
    // comes at 0.5 seconds and the confetti at 0.75, while the outer wait brings the five payments
    // at 2.5 to 3.1 seconds.
    steps.push_back(call([this]() {
        std::vector<engine::FiniteTimeAction*> show;
        show.push_back(wait(0.5f));
        show.push_back(call([this]() {
            SoundManager::playEffects(static_cast<EffectsList>(51));
            auto* text = engine::SkeletonAnimation::createWithJsonFile(
                "celebration_text/hueburst/Level_Completed.json", "celebration_text/hueburst/Level_Completed.atlas");
            text->setAnimation(0, "animation2", false);
            text->setPositionNormalized(engine::Vec2(0.5f, 0.65f));
            text->setGlobalZOrder(400.f);
            container_->addChild(text);
            Utilities::killAfterDelay(text, 4.f);
        }));
        show.push_back(wait(0.25f));
        show.push_back(call([this]() {
            auto* confetti = engine::ParticleSystem::create("particle_systems/LevelCompleteFX/FX_LCConfetti.plist");
            confetti->setPositionType(engine::ParticleSystem::PositionType::FREE);
            confetti->setPositionNormalized(engine::Vec2(0.5f, 0.65f));
            // Higher than the text's 400, so the confetti is drawn over it.
            confetti->setGlobalZOrder(410.f);
            container_->addChild(confetti);
        }));
        show.push_back(wait(1.6f));
        runAction(Utilities::makeSequence(&show));
    }));
    steps.push_back(wait(2.5f));
    for (int i = 0; i < kCoinSteps; ++i) {
        steps.push_back(call([this]() { payCoinStep(); }));
        steps.push_back(wait(0.15f));
    }
    steps.push_back(wait(2.5f));
    // On the last page this block is skipped, so busy_ stays set until clearBusy() is called.
    if (page < pageCount()) {
        steps.push_back(call([this]() {
            // The page number is raised first because loadMasterSwirlet() reads it. That call
            // starts a separate sequence, which runs alongside the rest of this one.
            ++currentPage_;
            busy_ = false;
            loadMasterSwirlet(true);
        }));
        // The waits of that page turn add up to 0.8 + 0.4 + 0.7 = 1.9 seconds. Waiting 3 keeps
        // interactive_ false, and with it the viewer closed, until the new page is in place.
        steps.push_back(wait(3.f));
    }
    steps.push_back(call([this]() { interactive_ = true; }));
}

void SceneSketchbook::payCoinStep() {
    // Nothing is owed any more once payOutstandingCoins() has run, so a step that still comes
    // after it pays nothing.
    if (coinStepsOwed_ <= 0) return;
    --coinStepsOwed_;
    player()->addCoins(kCoinsPerStep, false);
    coinLabel_->setString(" " + std::to_string(player()->getCoins()));
    coinLabel_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.12f, 0.8f),
                                                   engine::ScaleTo::create(0.08f, 1.f)));
}

// Leaving after two of the five steps pays 200 * 3 = 600 here, which with the 400 already given
// makes the full 1000. Setting the count to 0 makes a second call harmless to the total.
void SceneSketchbook::payOutstandingCoins() {
    if (coinStepsOwed_ <= 0) return;
    player()->addCoins(kCoinsPerStep * coinStepsOwed_, false);
    coinStepsOwed_ = 0;
}

void SceneSketchbook::setArrows() {
    const int last = pageCount();
    if (currentPage_ <= 1) {
        showArrow(previous_, false);
        showArrow(next_, true);
    } else if (currentPage_ >= last) {
        showArrow(previous_, true);
        showArrow(next_, false);
    } else {
        showArrow(previous_, true);
        showArrow(next_, true);
    }
}

// currentPage_ changes before the load, which reads it. navigationEnabled_ goes off until the
// load's sequence turns it on again, so quick taps turn one page, not several.
void SceneSketchbook::previousPressed() {
    if (viewerOpen() || busy_ || intro_ || !navigationEnabled_ || currentPage_ <= 1) return;
    --currentPage_;
    navigationEnabled_ = false;
    loadMasterSwirlet(false);
    countBook("swirlet_book_navigation", "previous");
}

void SceneSketchbook::nextPressed() {
    if (viewerOpen() || busy_ || intro_ || !navigationEnabled_ || currentPage_ >= pageCount()) return;
    ++currentPage_;
    navigationEnabled_ = false;
    loadMasterSwirlet(true);
    countBook("swirlet_book_navigation", "next");
}

// Unlike the back key, the button does not look at busy_, so it can leave during a celebration;
// onExit() then pays the rest. It is disabled first so that a second tap is not counted.
void SceneSketchbook::backPressed() {
    UIUtils::disableButton(back_);
    if (intro_) return;
    countBook("swirlet_book_map_click", "");
    leaveToMap(0.6f);
}

void SceneSketchbook::backKeyPressed() {
    if (busy_ || intro_) return;
    leaveToMap(0.6f);
}

// Reached from both the button and the key. The flag lets only the first one replace the scene and
// stops loadMasterSwirlet() from building pages after it.
void SceneSketchbook::leaveToMap(float fadeSeconds) {
    if (leaving_) return;
    leaving_ = true;
    SceneSwitch::replaceWithBlackFade(SceneMap::create(), fadeSeconds);
}

void SceneSketchbook::showIntroCard() {
    // Without a page there is nothing to place the card over; no card is shown and no touch
    // listener is added.
    if (page_ == nullptr) return;
    const engine::Size area = container_->getContentSize();
    introCard_ = engine::Node::create();
    introCard_->setContentSize(area);
    introCard_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    introCard_->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    introCard_->setCascadeOpacityEnabled(true);
    introCard_->setOpacity(0);
    container_->addChild(introCard_, page_->getLocalZOrder() + 1);

    engine::Sprite* black = engine::Sprite::create("bg/blackOverlay.png");
    // The overlay belongs to the scene and not to the container, so the container's anchor point
    // is carried through world space into scene coordinates.
    black->setPosition(convertToNodeSpace(container_->convertToWorldSpaceAR(engine::Vec2::ZERO)));
    const engine::Size blackSize = black->getContentSize();
    // Guards the divisions against an image without size. The container's scale is multiplied in
    // because the overlay does not inherit it: an area 1000 wide at scale 0.5 over an image 250
    // wide gives 2.
    if (blackSize.width > 0.f && blackSize.height > 0.f)
        black->setScale(area.width * container_->getScale() / blackSize.width,
                        area.height * container_->getScale() / blackSize.height);
    addChild(black, book_->getLocalZOrder() + 1);

    const float s = UIUtils::getScaleFactor();
    // Screens with an aspect ratio above 1.8 get the card lower. At a scale factor of 1 its centre
    // is at 0.4 of the height there and at 0.55 otherwise.
    const float k = CoreLibrary::aspectRatio > 1.8f ? 0.4f : 0.55f;
    engine::Sprite* card = MetaPictures::sprite("frame_intro.png");
    card->setPositionNormalized(engine::Vec2(0.5f, s * k * s));
    card->setCascadeOpacityEnabled(true);
    card->setScale(1.f, 0.6f);
    card->setGlobalZOrder(page_->getGlobalZOrder() + 100.f);
    introCard_->addChild(card);
    const auto addText = [card](const std::string& text, int size, engine::Color3B colour, float y) {
        engine::Label* label = UIUtils::createLabel(text, Constants::UIFont, size);
        label->setColor(colour);
        label->setPositionNormalized(engine::Vec2(0.5f, y));
        // Undoes the card's vertical scale of 0.6, as 0.6 * 1.6667 is about 1, so the text is not
        // squashed along with the frame.
        label->setScale(1.f, 1.6667f);
        label->setGlobalZOrder(card->getGlobalZOrder() + 1.f);
        card->addChild(label, 10);
    };
    addText("Finish the next level to complete\n the Swirlet and earn 1000 coins!", 55, engine::Color3B(84, 187, 196),
            0.63f);
    addText("Tap to Dismiss", 35, engine::Color3B(194, 159, 91), 0.3f);
    page_->showText(false);
    introCard_->runAction(engine::FadeIn::create(0.6f));

    auto* touch = engine::EventListenerTouchOneByOne::create();
    // onTouchBegan claims every touch, and swallowing keeps it from listeners further down, so
    // while the card is up a tap can only dismiss it.
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touch->onTouchEnded = [this, touch](engine::Touch*, engine::Event*) {
        // Switched off before the dismissal, so a second tap during the fade does not start
        // another game.
        touch->setEnabled(false);
        dismissIntroCard();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
}

void SceneSketchbook::dismissIntroCard() {
    introCard_->runAction(engine::FadeOut::create(0.6f));
    if (page_ != nullptr) page_->setVisible(false);
    if (thumbs_ != nullptr) thumbs_->setVisible(false);
    GameIntroOutroUIUtils::startNewGame(6, false, false);
}

// Only children carrying kFadedTag are changed. Fading alters their opacity and not their visible
// flag, so they stay in the scene.
void SceneSketchbook::toggleVisibility(bool visible) {
    for (engine::Node* child : getChildren()) {
        if (child->getTag() != kFadedTag) continue;
        if (visible)
            child->runAction(engine::FadeIn::create(0.5f));
        else
            child->runAction(engine::FadeOut::create(0.5f));
    }
}
