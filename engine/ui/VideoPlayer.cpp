#include "engine/ui/VideoPlayer.h"

namespace engine {
namespace ui {

VideoPlayer* VideoPlayer::create() {
    auto* player = new VideoPlayer();
    player->init();
    player->autorelease();
    return player;
}

void VideoPlayer::play() {
    if (fileName_.empty() && url_.empty()) return;
    playing_ = true;
    ++playCount_;
}

void VideoPlayer::pause() { playing_ = false; }

void VideoPlayer::resume() {
    if (!fileName_.empty() || !url_.empty()) playing_ = true;
}

void VideoPlayer::stop() {
    playing_ = false;
    position_ = 0.f;
}

void VideoPlayer::firePaused() { fireEvent(EventType::PAUSED); }

void VideoPlayer::fireCompleted() { fireEvent(EventType::COMPLETED); }

void VideoPlayer::fireEvent(EventType type) {
    switch (type) {
        case EventType::PLAYING: playing_ = true; break;
        case EventType::PAUSED: playing_ = false; break;
        case EventType::STOPPED: playing_ = false; break;
        case EventType::COMPLETED: playing_ = false; break;
    }
    RefPtr<VideoPlayer> keepAlive(this);
    if (callback_) callback_(this, type);
}

}  // namespace ui
}  // namespace engine
