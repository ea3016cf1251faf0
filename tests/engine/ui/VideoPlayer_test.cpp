/*
 * Checks that a video player's own controls change its state without telling the listener, while
 * the fire calls, which stand for reports from the platform, do both. The first test steps through
 * play, seek, pause and stop with a listener that must stay silent. The second fires a pause and a
 * completion and lets the listener answer back.
 */
#include "engine/ui/VideoPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/EngineTest.h"

namespace {

using engine::ui::VideoPlayer;

class VideoPlayerTest : public velmora_test::EngineTest {};

TEST_F(VideoPlayerTest, PlaysPausesStopsAndSeeksWithoutEventsOfItsOwn) {
    auto* v = VideoPlayer::create();
    std::vector<VideoPlayer::EventType> heard;
    v->addEventListener([&](engine::Ref*, VideoPlayer::EventType t) { heard.push_back(t); });
    v->play();  // no file yet
    EXPECT_FALSE(v->isPlaying());
    v->setFileName("narrative/narrative.mp4");
    v->play();
    EXPECT_TRUE(v->isPlaying());
    v->seekTo(12.5f);
    EXPECT_FLOAT_EQ(v->getPosition(), 12.5f);
    v->pause();
    EXPECT_FALSE(v->isPlaying());
    v->seekTo(0);
    v->play();
    v->stop();
    EXPECT_FALSE(v->isPlaying());
    // Three calls to play() were made, but the one without a file does not count.
    EXPECT_EQ(v->getPlayCount(), 2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(v->getFileName(), "narrative/narrative.mp4");
}

TEST_F(VideoPlayerTest, FiredEventsReachTheListener) {
    auto* v = VideoPlayer::create();
    v->setFileName("narrative/narrative.mp4");
    std::vector<VideoPlayer::EventType> heard;
    v->addEventListener([&](engine::Ref* sender, VideoPlayer::EventType t) {
        heard.push_back(t);
        // The title scene plays again on a single pause.
        if (t == VideoPlayer::EventType::PAUSED) static_cast<VideoPlayer*>(sender)->play();
    });
    v->play();
    // The listener calls play() while the pause is being reported, so the player must leave its
    // playing state before it notifies, or the restart would be lost.
    v->firePaused();
    EXPECT_TRUE(v->isPlaying());
    v->fireCompleted();
    EXPECT_FALSE(v->isPlaying());
    EXPECT_EQ(heard, (std::vector<VideoPlayer::EventType>{VideoPlayer::EventType::PAUSED,
                                                          VideoPlayer::EventType::COMPLETED}));
    auto* silent = VideoPlayer::create();
    silent->fireCompleted();  // no listener: harmless
}

}  // namespace
