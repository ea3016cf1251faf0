#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// The platform's video view. Headless: play, pause, stop and seek change the
// recorded state; the events come from the platform, so here a test or tool
// fires them (firePaused stands for the player touching the view,
// fireCompleted for the end of the video).
class VideoPlayer : public Widget {
public:
    enum class EventType { PLAYING, PAUSED, STOPPED, COMPLETED };
    using ccVideoPlayerCallback = std::function<void(Ref*, EventType)>;

    static VideoPlayer* create();

    void setFileName(const std::string& file) { fileName_ = file; }
    const std::string& getFileName() const { return fileName_; }
    void setURL(const std::string& url) { url_ = url; }
    const std::string& getURL() const { return url_; }

    void play();
    void pause();
    void resume();
    void stop();
    void seekTo(float seconds) { position_ = seconds < 0.f ? 0.f : seconds; }
    float getPosition() const { return position_; }
    bool isPlaying() const { return playing_; }
    int getPlayCount() const { return playCount_; }

    void setFullScreenEnabled(bool enabled) { fullScreen_ = enabled; }
    bool isFullScreenEnabled() const { return fullScreen_; }
    void setKeepAspectRatioEnabled(bool enabled) { keepAspectRatio_ = enabled; }
    bool isKeepAspectRatioEnabled() const { return keepAspectRatio_; }

    void addEventListener(ccVideoPlayerCallback callback) { callback_ = std::move(callback); }

    // Platform events.
    void firePaused();
    void fireCompleted();
    void fireEvent(EventType type);

protected:
    VideoPlayer() = default;

private:
    std::string fileName_;
    std::string url_;
    bool playing_ = false;
    float position_ = 0.f;
    int playCount_ = 0;
    bool fullScreen_ = false;
    bool keepAspectRatio_ = false;
    ccVideoPlayerCallback callback_;
};

}  // namespace ui
}  // namespace engine
