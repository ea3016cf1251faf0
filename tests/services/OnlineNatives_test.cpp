/*
 * Calls native functions by name through NativeRegistry, with the arguments packed as JavaValue,
 * and checks what they change. The fixture registers them again before each test. Several effects
 * are read only after frame() has run, so the usual order is call, frame, then a look at the
 * player, the queued stats or the scene.
 */
#include "services/OnlineNatives.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/standins/JavaSide.h"
#include "engine/ui/Button.h"
#include "game/utils/ESceneTags.h"
#include "services/AppFrameNatives.h"
#include "support/StatsQueue.h"
#include "tests/game/model/PlayerFixture.h"

namespace {

using engine::JavaValue;
using engine::NativeRegistry;

class OnlineNativesTest : public velmora_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        player();
        OnlineNatives::registerNatives();
    }
    // The functions registered by OnlineNatives have to be found under
    // AppFrameNatives::JAVA_CLASS, since that is the class name used here.
    static void call(const std::string& name, engine::JavaArgs args = {}) {
        NativeRegistry::call(AppFrameNatives::JAVA_CLASS, name, args);
    }
};

TEST_F(OnlineNativesTest, FacebookProfileIsStoredOnTheEngineThread) {
    // Arguments are matched by position: the first comes back as the SnUid, the second as the
    // email, and the fifth, not the fourth, as the first name.
    call("fbUserInfoSuccess", {JavaValue("sn-9"), JavaValue("a@b.c"), JavaValue(31),
                               JavaValue("Annabel"), JavaValue("Ann"), JavaValue("Bell"),
                               JavaValue("f")});
    EXPECT_FALSE(player()->getIsFBInfoAvailable());  // not before the engine thread runs
    frame();
    EXPECT_TRUE(player()->getIsFBInfoAvailable());
    EXPECT_EQ(player()->getSnUid(), "sn-9");
    EXPECT_EQ(player()->getEmail(), "a@b.c");
    EXPECT_EQ(player()->getFirstName(), "Ann");
}

TEST_F(OnlineNativesTest, InvitationsAndLatencyReportsAreCounted) {
    call("fbInviteResponse", {JavaValue(3), JavaValue("dialog")});
    frame();
    EXPECT_EQ(velmora_test::countQueuedStats(
                  "count fb_invite|select_friend|invite_screen_click|dialog|||3|||1"),
              1u);
    // No frame runs between this call and the check, so the stat has to be queued at once. The
    // text looked for stops before the time, so 77 itself is not checked.
    call("logWsConnOpenedTime", {JavaValue(77)});
    EXPECT_EQ(velmora_test::countQueuedStats("count latency_test|ws_connection_time|"), 1u);
}

TEST_F(OnlineNativesTest, HideButtonsOnTheTitleScene) {
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(ESceneTags::START);
    engine::ui::Button* login = engine::ui::Button::create();
    // Action tag 3 marks the button that must go, and tag 2 below the one that stays.
    login->setActionTag(3);
    engine::RefPtr<engine::ui::Button> keepLogin(login);  // read after its removal
    engine::ui::Button* play = engine::ui::Button::create();
    play->setActionTag(2);
    play->setPositionX(10);
    scene->addChild(login);
    scene->addChild(play);
    engine::Director::getInstance()->runWithScene(scene);
    frame();
    call("hideButtons");
    frame();
    EXPECT_EQ(login->getParent(), nullptr);
    engine::Director* director = engine::Director::getInstance();
    // The button began at x = 10 and must end in the middle of the visible area, counted from its
    // origin.
    EXPECT_FLOAT_EQ(play->getPosition().x,
                    director->getVisibleOrigin().x + 0.5f * director->getVisibleSize().width);
}

}  // namespace
