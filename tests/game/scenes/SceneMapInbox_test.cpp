/*
 * Feeds message answers to the gift manager and checks that readable ones raise the map's badge
 * and that opening the inbox lowers it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/core/GiftManager.h"
#include "game/social/LayerMessageBox.h"
#include "SceneMapFixture.h"

namespace {

// Searches depth first, starting with the node itself, and gives null when no name matches.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

class SceneMapInboxTest : public velmora_test::SceneMapTest {};

TEST_F(SceneMapInboxTest, ArrivingMessagesShowTheBadgeAndOpeningTheInboxHidesIt) {
    // The id must equal the key under social_gifting in the answers below, where the player's
    // messages are looked up.
    player()->setPlayerId("100");
    player()->setFbLoginConnected(true);
    SceneMap* map = showMap(5, 0);
    engine::Node* badge = findNamed(map, "message_badge");
    ASSERT_NE(badge, nullptr);
    map->showMsgAlert(false);
    GiftManager::getInstance()->onRequestMessagesSuccess(
        R"({"data":{"social_gifting":{"100":{"data":{"blob":"bad,"}}}}})", "");
    EXPECT_FALSE(badge->isVisible());  // nothing readable arrived
    // Unlike "bad,", these two entries have the dash-separated form that counts as messages.
    GiftManager::getInstance()->onRequestMessagesSuccess(
        R"({"data":{"social_gifting":{"100":{"data":{"blob":"12-0-1,34-1-1,"}}}}})", "");
    EXPECT_TRUE(badge->isVisible());
    map->messageBoxOverlay();
    frame();
    EXPECT_FALSE(badge->isVisible());
    bool inboxOpen = false;
    for (engine::Node* child : map->getChildren()) inboxOpen |= dynamic_cast<LayerMessageBox*>(child) != nullptr;
    EXPECT_TRUE(inboxOpen);
}

}  // namespace
