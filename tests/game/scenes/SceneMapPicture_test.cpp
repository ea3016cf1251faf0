// The map as the screen shows it: the renderer's picture of the running map.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/PlaceholderColor.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Sprite.h"
#include "game/layers/LayerMapNode.h"
#include "game/scenes/SceneMapFixture.h"
#include "support/Finger.h"

namespace velmora_test {
namespace {

// The player's node, which the map brings into view, is in the picture: its
// picture's colour where the node lies.
TEST_F(SceneMapTest, ThePictureOfTheMapShowsThePlayersNode) {
    winUpTo(4);
    SceneMap* map = showMap(5, 0);
    advance(1.0);
    LayerMapNode* node = map->getNode(5);
    ASSERT_NE(node, nullptr);
    auto* picture = dynamic_cast<engine::Sprite*>(node->getNormalImage());
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(isOnScreen(picture)) << describe(picture);
    const std::string frame = picture->getSpriteFrameName();
    ASSERT_FALSE(frame.empty());
    const engine::Color3B want = engine::render::placeholderColor(frame);
    const engine::Rect area = onScreenRect(picture);
    const engine::render::Bitmap screen = engine::render::renderScreen();
    // A point inside the picture, clear of its rim and of the level number on it.
    const int x = static_cast<int>(area.getMinX() + area.size.width * 0.2f);
    const int y = static_cast<int>(area.getMinY() + area.size.height * 0.2f);
    const uint8_t* p = screen.at(x, screen.height - 1 - y);
    EXPECT_EQ(engine::Color3B(p[0], p[1], p[2]), want)
        << frame << " at " << x << "," << y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
}

}  // namespace
}  // namespace velmora_test
