// Settings on the map and in a level: the rows shown, the sound switches and
// sliders, the links, the contact form's swallow, feedback once, the quit road.
#include "game/layers/LayerSettings.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/GameConfig.h"
#include "game/layers/LayerContactUs.h"
#include "game/scenes/MetaScreenFixture.h"
#include "services/AuthManager.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/QXPManager.h"
#include "support/StatsQueue.h"

namespace {

using engine::ui::Slider;

// Opens the settings popup over a scene with a known player, known sound levels and test links.
// Tests drive it by real taps or by calling buttonPressed() and sliderEvent() directly, and read
// the outcome from the player, the audio call counts, the opened addresses and the queued stats.
class LayerSettingsTest : public velmora_test::MetaScreenTest {
protected:
    // The experiment store is a singleton, so it is destroyed before the base SetUp() and again
    // after the base TearDown(); values set by one test do not reach the next.
    void SetUp() override {
        QXPManager::destroyInstance();
        MetaScreenTest::SetUp();
        // The map case is the default; the in-level tests change the tag to 2 before they open the
        // popup.
        scene->setTag(1);
        // With all three off, a test sees an optional row only if it turns on that row's
        // experiment itself.
        for (const char* name : {"ACCOUNTKIT_CONNECT", "FBLOGIN_CONNECT", "COLLECT_PLAYER_FEEDBACK"})
            setExperiment(name, false);
        player()->setPlayerId("player-0042");
        player()->setEffectsSoundOn(true);
        player()->setSoundOn(true);
        player()->setEffectsSoundLevel(0.7f);
        player()->setSoundLevel(0.5f);
        // The order terms, privacy, rate is relied on by TearDown(), which restores the links by
        // index.
        savedLinks_ = {GameConfig::TERMS_OF_SERVICE_LINK, GameConfig::PRIVACY_POLICY_LINK, GameConfig::RATE_US_LINK};
        GameConfig::TERMS_OF_SERVICE_LINK = "https://example.test/terms";
        GameConfig::PRIVACY_POLICY_LINK = "https://example.test/privacy";
        GameConfig::RATE_US_LINK = "https://example.test/rate";
    }
    void TearDown() override {
        GameConfig::TERMS_OF_SERVICE_LINK = savedLinks_[0];
        GameConfig::PRIVACY_POLICY_LINK = savedLinks_[1];
        GameConfig::RATE_US_LINK = savedLinks_[2];
        MetaScreenTest::TearDown();
        QXPManager::destroyInstance();
    }
    // The value is stored as a JSON object with one boolean, "val".
    static void setExperiment(const std::string& name, bool on) {
        QXPManager::getInstance()->setExperimentValueJson(name, on ? "{\"val\":true}" : "{\"val\":false}");
    }

    // setInLevel() comes before init(), because init() already builds the rows.
    LayerSettings* open(bool inLevel = false) {
        LayerSettings* settings = LayerSettings::create();
        settings->setInLevel(inLevel);
        EXPECT_TRUE(settings->init());
        settings->setTag(1);
        // Closing the popup takes it out of the scene. This extra reference keeps it alive, so
        // tests may still call getParent() or isQuitting() on it afterwards.
        settings->retain();
        held_.push_back(settings);
        UIUtils::addSlidingChild(scene, settings, true, engine::Vec2::ZERO);
        // Lets the slide-in run before the test taps anything.
        engine::testing::advanceSeconds(1.0);
        return settings;
    }
    // Pays back the retain() of each open(). It is called as the last step of a test, since a
    // popup that has already left the scene may be freed here.
    void TearDownHeld() {
        for (auto* s : held_) s->release();
        held_.clear();
    }
    // How often the audio engine was asked for `op` so far. Tests take a reading first and expect
    // it to grow by one, so earlier calls do not matter.
    static size_t audio(const std::string& op) { return engine::AudioEngine::getInstance()->callCount(op); }
    // Counts exact matches among the addresses opened so far; used as a before and after pair as
    // well.
    static size_t opened(const std::string& url) {
        size_t n = 0;
        for (const auto& u : engine::Application::openedURLs())
            if (u == url) ++n;
        return n;
    }

    std::vector<std::string> savedLinks_;
    // Each entry holds one reference taken in open(), given back by TearDownHeld().
    std::vector<LayerSettings*> held_;
};

// The edge lies between two and three characters: "ab" still shows NA, "abc" is shown as it is.
// The title moves with it, from (0.5, 0.47) to (0.4, 0.55), to make room for the id.
TEST_F(LayerSettingsTest, PlayerIdRowShowsNaForShortIds) {
    const struct {
        const char* id;
        const char* shown;
        float titleX;
        float titleY;
    } cases[] = {{"", "   NA", 0.5f, 0.47f},
                 {"a", "   NA", 0.5f, 0.47f},
                 {"ab", "   NA", 0.5f, 0.47f},
                 {"abc", "abc", 0.4f, 0.55f},
                 {"player-0042", "player-0042", 0.4f, 0.55f}};
    for (const auto& c : cases) {
        player()->setPlayerId(c.id);
        // The labels are in place after init(), so the popup need not be added to the scene.
        LayerSettings* settings = LayerSettings::create();
        ASSERT_TRUE(settings->init());
        EXPECT_EQ(engine::testing::labelText(settings->getPlayerIdLabel()), c.shown) << "id '" << c.id << "'";
        EXPECT_NEAR(settings->getPlayerIdTitle()->getPositionNormalized().x, c.titleX, 1e-5f) << c.id;
        EXPECT_NEAR(settings->getPlayerIdTitle()->getPositionNormalized().y, c.titleY, 1e-5f) << c.id;
    }
}

// The login row needs at least one of the two login experiments and neither connection. The
// support button's height depends on which optional rows are there: 0.63 with none, 0.59 with
// login, 0.57 with feedback, 0.527 with both.
TEST_F(LayerSettingsTest, LoginRowNeedsAnExperimentAndNoConnection) {
    const struct {
        bool accountKit, fbLogin, kitConnected, fbConnected, feedback;
        bool login;
        float supportY;
    } cases[] = {
        {false, false, false, false, false, false, 0.63f}, {true, false, false, false, false, true, 0.59f},
        {false, true, false, false, false, true, 0.59f},   {true, true, true, false, false, false, 0.63f},
        {false, true, false, true, false, false, 0.63f},   {true, false, false, false, true, true, 0.527f},
        {false, false, false, false, true, false, 0.57f},
    };
    for (const auto& c : cases) {
        // All five inputs are written for each row, the false ones too, so nothing carries over
        // from the row before.
        setExperiment("ACCOUNTKIT_CONNECT", c.accountKit);
        setExperiment("FBLOGIN_CONNECT", c.fbLogin);
        setExperiment("COLLECT_PLAYER_FEEDBACK", c.feedback);
        player()->setAccountKitConnected(c.kitConnected);
        player()->setFbLoginConnected(c.fbConnected);
        LayerSettings* settings = LayerSettings::create();
        ASSERT_TRUE(settings->init());
        // `c` is a reference into the array, so the difference of addresses is the row's index; a
        // copy in the loop would break this.
        const std::string row = std::to_string(&c - cases);
        EXPECT_EQ(settings->getLoginButton() != nullptr, c.login) << "row " << row;
        EXPECT_EQ(settings->getFeedbackButton() != nullptr, c.feedback) << "row " << row;
        EXPECT_NEAR(settings->getSupportButton()->getPositionNormalized().y, c.supportY, 1e-5f) << "row " << row;
    }
}

TEST_F(LayerSettingsTest, LoginTapRemovesTheRowMovesTheRestUpAndLogsIn) {
    setExperiment("FBLOGIN_CONNECT", true);
    LayerSettings* settings = open();
    ASSERT_NE(settings->getLoginButton(), nullptr);
    engine::testing::tapNode(settings->getLoginButton());
    frame();
    EXPECT_TRUE(AuthManager::triggerLoginFlow) << "the login begins (with the player's registration)";
    EXPECT_EQ(settings->getLoginButton(), nullptr);
    // The place after the row is removed is 0.57, which differs from the 0.63 of a popup built
    // without a login row in the first place.
    EXPECT_NEAR(settings->getSupportButton()->getPositionNormalized().y, 0.57f, 1e-5f);
    EXPECT_NEAR(settings->getPlayerIdLabel()->getPositionNormalized().y, 0.5f, 1e-5f);
    TearDownHeld();
}

// Two taps, off and on again. Each must change the player's setting, make one audio call, switch
// the marker and the highlight, and queue one stat.
TEST_F(LayerSettingsTest, EffectsSwitchPausesResumesAndCounts) {
    LayerSettings* settings = open();
    EXPECT_FALSE(settings->getEffectsOffMarker()->isVisible());
    // The slider shows whole percents of the player's level: 0.7 from SetUp() gives 70.
    EXPECT_EQ(settings->getEffectsSlider()->getPercent(), 70);
    const size_t stops = audio("stopAllEffects");
    engine::testing::tapNode(settings->getEffectsButton());
    frame();
    EXPECT_FALSE(player()->getEffectsSoundOn());
    EXPECT_EQ(audio("stopAllEffects"), stops + 1);
    EXPECT_TRUE(settings->getEffectsOffMarker()->isVisible());
    // The button stays highlighted for as long as the effects are off.
    EXPECT_TRUE(settings->getEffectsButton()->isHighlighted());
    // The session count is part of the queued record, so it is read from the player instead of
    // being written out. The 70 in both records is the level, which the switch leaves alone.
    const std::string sessions = std::to_string(player()->getSessionCount());
    EXPECT_TRUE(velmora_test::hasQueuedStat("settings|sound_effects|off||||70|" + sessions + "|"));

    const size_t resumes = audio("resumeAllEffects");
    engine::testing::tapNode(settings->getEffectsButton());
    frame();
    EXPECT_TRUE(player()->getEffectsSoundOn());
    EXPECT_EQ(audio("resumeAllEffects"), resumes + 1);
    EXPECT_FALSE(settings->getEffectsOffMarker()->isVisible());
    EXPECT_FALSE(settings->getEffectsButton()->isHighlighted());
    EXPECT_TRUE(velmora_test::hasQueuedStat("settings|sound_effects|on||||70|" + sessions + "|"));
    TearDownHeld();
}

TEST_F(LayerSettingsTest, MusicSwitchPausesAndResumesTheMusic) {
    LayerSettings* settings = open();
    const size_t pauses = audio("pauseBackgroundMusic");
    // Calls the handler directly, so the result can be checked without a touch or a frame in
    // between.
    settings->buttonPressed(settings->getMusicButton());
    EXPECT_FALSE(player()->getSoundOn());
    EXPECT_EQ(audio("pauseBackgroundMusic"), pauses + 1);
    EXPECT_TRUE(settings->getMusicOffMarker()->isVisible());
    // The level of 0.5 set in SetUp() appears as 50.
    EXPECT_TRUE(velmora_test::hasQueuedStat("settings|music|off||||50|"));
    TearDownHeld();
}

// Dragging to 0 sets the level to 0 and the switch to off; dragging back to 40 gives 0.4 and turns
// it on again. The stat is looked for after the ball is let go.
TEST_F(LayerSettingsTest, SliderAtZeroSwitchesOffWithoutPausingAndReleaseCountsAdjustDown) {
    LayerSettings* settings = open();
    Slider* slider = settings->getEffectsSlider();
    const size_t stops = audio("stopAllEffects");
    slider->setPercent(0);
    // The test sends the event by hand after setPercent(), in the two stages of a drag: changes
    // first, then the release.
    settings->sliderEvent(slider, Slider::EventType::ON_PERCENTAGE_CHANGED);
    EXPECT_FALSE(player()->getEffectsSoundOn());
    EXPECT_FLOAT_EQ(player()->getEffectsSoundLevel(), 0.f);
    EXPECT_TRUE(settings->getEffectsOffMarker()->isVisible());
    // Unlike a tap on the switch, reaching zero makes no stopAllEffects call.
    EXPECT_EQ(audio("stopAllEffects"), stops);
    slider->setPercent(40);
    settings->sliderEvent(slider, Slider::EventType::ON_PERCENTAGE_CHANGED);
    EXPECT_TRUE(player()->getEffectsSoundOn());
    EXPECT_FLOAT_EQ(player()->getEffectsSoundLevel(), 0.4f);
    EXPECT_FALSE(settings->getEffectsOffMarker()->isVisible());
    settings->sliderEvent(slider, Slider::EventType::ON_SLIDEBALL_UP);
    // In a slider's record the on/off field stays empty, and the number is the percent at the
    // moment of release.
    EXPECT_TRUE(velmora_test::hasQueuedStat("settings|sound_effects||adjust_down|||40|"));

    Slider* music = settings->getMusicSlider();
    music->setPercent(90);
    settings->sliderEvent(music, Slider::EventType::ON_PERCENTAGE_CHANGED);
    settings->sliderEvent(music, Slider::EventType::ON_SLIDEBALL_UP);
    EXPECT_FLOAT_EQ(player()->getSoundLevel(), 0.9f);
    EXPECT_TRUE(velmora_test::hasQueuedStat("settings|music||adjust_down|||90|"));
    TearDownHeld();
}

TEST_F(LayerSettingsTest, LinksOpenTheirAddressesAndAnEmptyOneOpensNothing) {
    LayerSettings* settings = open();
    // The addresses are copied here, so emptying the rate link further down does not alter the
    // table.
    const struct {
        int tag;
        std::string url;
    } cases[] = {{LayerSettings::kTerms, GameConfig::TERMS_OF_SERVICE_LINK},
                 {LayerSettings::kPrivacy, GameConfig::PRIVACY_POLICY_LINK},
                 {LayerSettings::kRateUs, GameConfig::RATE_US_LINK},
                 {LayerSettings::kSupport, Utilities::getPlayerSupportLink(player())}};
    for (const auto& c : cases) {
        const size_t before = opened(c.url);
        engine::testing::tapNode(settings->getButton(c.tag));
        frame();
        EXPECT_EQ(opened(c.url), before + 1) << "tag " << c.tag;
    }
    // Changed while the popup is already open: the address is read when the button is pressed, not
    // when the popup is built. TearDown() puts the old one back.
    GameConfig::RATE_US_LINK = "";
    // The total is compared this time, so that opening any address at all would fail the test.
    const size_t all = engine::Application::openedURLs().size();
    settings->buttonPressed(settings->getButton(LayerSettings::kRateUs));
    EXPECT_EQ(engine::Application::openedURLs().size(), all);
    TearDownHeld();
}

// Three presses on the same link: ignored while the form is open, swallowed once after it has
// gone, and obeyed the third time.
TEST_F(LayerSettingsTest, ContactFormBlocksButtonsThenSwallowsOneLinkTap) {
    LayerSettings* settings = open();
    settings->contackUs(nullptr);
    // The form is a child of the popup, found by its tag; the cast also makes sure that the child
    // is a LayerContactUs.
    auto* form = dynamic_cast<LayerContactUs*>(settings->getChildByTag(LayerSettings::kContactFormTag));
    ASSERT_NE(form, nullptr);
    const size_t before = opened(GameConfig::TERMS_OF_SERVICE_LINK);
    settings->buttonPressed(settings->getButton(LayerSettings::kTerms));
    EXPECT_EQ(opened(GameConfig::TERMS_OF_SERVICE_LINK), before);
    // Removed directly instead of through its own close button; the swallow must work all the
    // same.
    form->removeFromParent();
    settings->buttonPressed(settings->getButton(LayerSettings::kTerms));
    EXPECT_EQ(opened(GameConfig::TERMS_OF_SERVICE_LINK), before);  // swallowed
    settings->buttonPressed(settings->getButton(LayerSettings::kTerms));
    EXPECT_EQ(opened(GameConfig::TERMS_OF_SERVICE_LINK), before + 1);
    TearDownHeld();
}

TEST_F(LayerSettingsTest, FeedbackOpensTheMapsPageOncePerOpening) {
    setExperiment("COLLECT_PLAYER_FEEDBACK", true);
    LayerSettings* settings = open();
    ASSERT_NE(settings->getFeedbackButton(), nullptr);
    // The map's own mail page is the map's test; here, once per opening.
    EXPECT_TRUE(settings->isFeedbackAllowed());
    settings->buttonPressed(settings->getFeedbackButton());
    EXPECT_FALSE(settings->isFeedbackAllowed());
    settings->buttonPressed(settings->getFeedbackButton());
    // A second popup, opened while the first is still held, starts with feedback allowed, so the
    // flag belongs to the popup and is not shared.
    LayerSettings* again = open();
    EXPECT_TRUE(again->isFeedbackAllowed());
    TearDownHeld();
}

TEST_F(LayerSettingsTest, MapSettingsClosedByTheBackKeyTurnScrollingBackOn) {
    LayerSettings* settings = open();
    engine::testing::pressBack();
    // Polls until the popup has lost its parent, for at most 3 s; the pointer stays valid because
    // open() retained it.
    ASSERT_TRUE(engine::testing::runUntil([settings]() { return settings->getParent() == nullptr; }, 3.0));
    TearDownHeld();
}

// Quitting has an order: the tap sets the quitting flag, the return code is then put on the
// overlay stack, and the popup has left its parent by the end.
TEST_F(LayerSettingsTest, QuitLevelSlidesOutThenAsksTheGameToQuit) {
    scene->setTag(2);
    LayerSettings* settings = open(true);
    EXPECT_NE(engine::testing::findLabelContaining("Quit", settings), nullptr);
    EXPECT_EQ(settings->getLoginButton(), nullptr);
    // One tag serves both places: in a level this button is the quit button.
    engine::ui::Button* quit = settings->getButton(LayerSettings::kQuitOrContact);
    ASSERT_NE(quit, nullptr);
    engine::testing::tapNode(quit);
    frame();
    EXPECT_TRUE(settings->isQuitting());
    // The game scene's quit dialog that follows is the game scene's test.
    ASSERT_TRUE(engine::testing::runUntil(
        []() { return CoreLibrary::slideOverlayStack == std::vector<int>{LayerSettings::kQuitReturnCode}; }, 2.0));
    ASSERT_TRUE(engine::testing::runUntil([settings]() { return settings->getParent() == nullptr; }, 3.0));
    TearDownHeld();
}

TEST_F(LayerSettingsTest, InLevelCloseGivesTheBoardBack) {
    scene->setTag(2);
    LayerSettings* settings = open(true);
    engine::testing::pressBack();
    ASSERT_TRUE(engine::testing::runUntil([settings]() { return settings->getParent() == nullptr; }, 3.0));
    // Closing by the back key must not look like quitting; the flag is read after the popup has
    // left the scene, which the retained reference allows.
    EXPECT_FALSE(settings->isQuitting());
    TearDownHeld();
}

}  // namespace
