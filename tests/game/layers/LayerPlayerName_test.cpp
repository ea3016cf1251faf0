// The nickname pop-up.
#include "game/layers/LayerPlayerName.h"

#include <gtest/gtest.h>

#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/scenes/SceneHandOver.h"
#include "game/scenes/StartupFixture.h"

namespace {

class NicknameTest : public velmora_test::StartupTest {
protected:
    // The first frame gets the scene running before the layer joins it, and the second gives the
    // layer its own first frame. The scene owns the returned layer, so a test that reads it after
    // it closes must hold a reference.
    LayerPlayerName* openOver(engine::Scene* scene) {
        SceneHandOver::runFirst(scene);
        frame();
        LayerPlayerName* layer = LayerPlayerName::create();
        layer->init();
        scene->addChild(layer, 10);
        frame();
        return layer;
    }
    SceneStart* title() { return SceneStart::build(); }
};

TEST_F(NicknameTest, DoneWithAnEmptyBoxDoesNothing) {
    const std::string before = player()->getPlayerName();
    LayerPlayerName* layer = openOver(title());
    engine::testing::tapNode(layer->getDoneButton());
    // As long as the wait after which a successful Done has reached the map, so a late close would
    // be noticed.
    advance(0.5);
    EXPECT_NE(layer->getParent(), nullptr);
    EXPECT_EQ(player()->getPlayerName(), before);
}

TEST_F(NicknameTest, TheBoxTakesEighteenCharactersAndRefusesTheNineteenth) {
    LayerPlayerName* layer = openOver(title());
    // Exactly 18 characters, a to r. The next one, s, is dropped and the text stays as it was.
    layer->getEditBox()->typeText("Abcdefghijklmnopqr");
    EXPECT_EQ(layer->getEditBox()->getText(), "Abcdefghijklmnopqr");
    layer->getEditBox()->typeText("s");
    EXPECT_EQ(layer->getEditBox()->getText(), "Abcdefghijklmnopqr");
    layer->getEditBox()->pressReturn();
    engine::testing::tapNode(layer->getDoneButton());
    EXPECT_EQ(player()->getPlayerName(), "Abcdefghijklmnopqr");
}

TEST_F(NicknameTest, DoneOnTheTitleStoresTheNameClosesAndGoesToTheMap) {
    LayerPlayerName* layer = openOver(title());
    // Done takes the layer out of the scene, which could free it; this reference keeps getParent
    // valid afterwards.
    engine::RefPtr<LayerPlayerName> kept(layer);
    layer->getEditBox()->typeText("Mira");
    layer->getEditBox()->pressReturn();
    engine::testing::tapNode(layer->getDoneButton());
    EXPECT_EQ(player()->getPlayerName(), "Mira");
    // The name is stored and the layer detached within the tap itself; only the change to the map
    // needs time.
    EXPECT_EQ(layer->getParent(), nullptr);
    advance(0.5);
    EXPECT_EQ(shownName(), "SceneMap");
}

TEST_F(NicknameTest, DoneElsewhereStoresTheNameAndGoesNowhere) {
    // A plain scene instead of the title: the name is stored in the same way, but no map may
    // follow.
    engine::Scene* other = engine::Scene::create();
    LayerPlayerName* layer = openOver(other);
    engine::RefPtr<LayerPlayerName> kept(layer);
    layer->getEditBox()->typeText("Mira");
    engine::testing::tapNode(layer->getDoneButton());
    advance(0.5);
    EXPECT_EQ(player()->getPlayerName(), "Mira");
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(running(), other);
    // Brings the wait to 2.5 s, well past the 0.5 s within which the title moves on to the map.
    advance(2.0);
    EXPECT_EQ(running(), other) << "no map comes later either";
}

TEST_F(NicknameTest, ItsFirstFrameLoadsTheGameSheets) {
    // openOver has already run the layer's first frame when it returns, so the sheet must be
    // loaded by then.
    openOver(engine::Scene::create());
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(Constants::AssetTileMasterPlist));
}

}  // namespace
