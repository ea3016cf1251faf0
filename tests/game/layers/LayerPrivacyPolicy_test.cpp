// The privacy notice.
#include "game/layers/LayerPrivacyPolicy.h"

#include <gtest/gtest.h>

#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/scenes/SceneHandOver.h"
#include "game/scenes/StartupFixture.h"

namespace {

// Adds nothing to the startup fixture; it only gives the suite its own name.
class PrivacyNoticeTest : public velmora_test::StartupTest {};

TEST_F(PrivacyNoticeTest, ThePrivacyNoticeClosesOnOk) {
    engine::Scene* scene = engine::Scene::create();
    SceneHandOver::runFirst(scene);
    frame();
    LayerPrivacyPolicy* notice = LayerPrivacyPolicy::create();
    ASSERT_TRUE(notice->init());
    scene->addChild(notice, 10);
    frame();
    // Keeps the notice alive after it closes, so its parent can still be read.
    engine::RefPtr<LayerPrivacyPolicy> kept(notice);
    EXPECT_NE(engine::testing::findLabelContaining("Privacy Policy", notice), nullptr);
    engine::ui::Button* ok = nullptr;
    // The OK button is recognised by its action tag, not its caption; if several matched, the last
    // would be used.
    for (auto* button : engine::testing::findAllByType<engine::ui::Button>(notice))
        if (button->getActionTag() == LayerPrivacyPolicy::kOkTag) ok = button;
    ASSERT_NE(ok, nullptr);
    // Only the press is sent, so the notice has to close before the finger lifts.
    engine::testing::touchDown(engine::testing::worldCenter(ok));
    EXPECT_EQ(notice->getParent(), nullptr);  // any touch phase closes it
    // Ends the open touch so that it does not reach into later tests.
    engine::testing::releaseAllTouches();
}

}  // namespace
