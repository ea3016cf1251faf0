#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "game/core/TitleScreen.h"

namespace engine {
class Label;
class Layer;
class Node;
namespace ui {
class Button;
class VideoPlayer;
}  // namespace ui
}  // namespace engine

class LayerProgressWaiting;

// The title screen (tag 5): background art, Play, an optional Login that pays
// coins on the first login, the legal links and a "Loading..." label. Play
// goes to the map, through the narrative video for a player who has never
// tried level 1. It also shows the update and sunset notices, the exit
// confirmation, the login results, the wait screen and the save chooser.
// Every creator builds it the same way: build() (no create()).
class SceneStart : public engine::Scene, public TitleScreen {
public:
    // Action tags of its buttons.
    static constexpr int kTermsTag = 0;
    static constexpr int kPrivacyTag = 1;
    static constexpr int kPlayTag = 2;
    static constexpr int kLoginTag = 3;
    // Tag of every overlay that blocks its buttons.
    static constexpr int kOverlayTag = 1;
    // Notice kinds.
    static constexpr int kOptionalUpdate = 0;
    static constexpr int kForcedUpdate = 1;
    static constexpr int kSunset = 2;
    static const char* const kSoftUpdateTimestampKey;  // "SOFT_UPDATE_DIALOG_TIMESTAMP"
    static const char* const kLoginResultEvent;         // "fb_login_result"
    static const char* const kVideoFile;                // "narrative/narrative.mp4"

    // Allocates, constructs with the defaults, hands it to the autorelease
    // pool (as every scene is) and runs init().
    static SceneStart* build();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void buttonPressed(engine::Ref* sender);
    void playButton();
    void goToSceneMap();
    void showLoadingLbl();
    void loginButtonCall();
    void tosCall();
    void ppCall();
    void backButtonPressed();
    void setFirstTimeUser(bool firstTime) { m_firstTimeUser = firstTime; }

    // ---- dialogs and wait screens ----
    void checkAndShowUpdateNotif(int mode);
    void addUpdateLayer(int kind);
    void openPlayStore(engine::Ref* sender, int kind);
    void updateLaterCall();
    void closeUpdateLayer();
    void addExitOverlay();
    void exitButtonPressed(engine::Ref* sender, engine::Layer* overlay);
    void cancelExitButtonPressed(engine::Ref* sender, engine::Layer* overlay);
    void addFbLoginResultScreen(bool success, bool firstLogin);
    void showFbLoginSuccessOverlay(bool firstLogin);
    void showFbLoginFailureOverlay();
    void removeFbLoginResultOverlay();
    void addWaitScreen(bool run) override;
    void removeWaitScreen() override;
    void addSelectScreen() override;

    // The app's background and foreground hooks.
    bool isVideoPlaying() const { return m_videoPlaying; }
    void pauseVideo();
    void playVideo();

    // Read by tests and the host.
    bool isFirstTimeUser() const { return m_firstTimeUser; }
    bool isLoginBusy() const { return m_loginBusy; }
    bool isLoginEnabled() const { return m_loginEnabled; }
    void setLoginEnabled(bool enabled) { m_loginEnabled = enabled; }
    bool isUpdateLayerShown() const { return m_updateLayerShown; }
    bool isExitOverlayOpen() const { return m_exitOverlayOpen; }
    bool isWaitScreenClosed() const { return m_waitScreenClosed; }
    engine::ui::Button* getPlayButton() const { return m_playButton; }
    engine::ui::Button* getLoginButton() const { return m_loginButton; }
    engine::Label* getLoadingLabel() const { return m_loadingLabel; }
    engine::Node* getMenuNode() const { return m_menuNode; }
    engine::Layer* getUpdateLayer() const { return m_updateLayer; }
    engine::Layer* getResultOverlay() const { return m_resultOverlay; }
    LayerProgressWaiting* getWaitScreen() const { return m_waitScreen.get(); }
    engine::ui::VideoPlayer* getVideoPlayer() const { return m_videoPlayer; }
    engine::Node* getContainer() const { return m_container; }

    static constexpr int kDoubleTapWindowMs = 300;
    static constexpr float kWaitScreenSeconds = 20.f;
    static constexpr float kVideoLimitSeconds = 3600.f;

protected:
    SceneStart();

private:
    // Pieces of the common pop-up frame.
    engine::Layer* makeOuterLayer();
    engine::Layer* makePanel(float width, float height, const std::string& title, bool outlined);
    void frameAndSlide(engine::Layer* outer, engine::Layer* panel, engine::Node* slideParent);
    engine::ui::Button* addButton(engine::Node* panel, const std::string& text, int fontSize, int colour,
                                  float x, float y, std::function<void(engine::Ref*)> onClick);
    void buildUpdateLayer(int kind);
    bool readsForcedUpdate(int version, int hard) const;
    void dropWaitScreen();
    // The video.
    void playStep();
    void stopStep();
    void mapStep();
    void onVideoEvent(int type);
    void afterVideo(bool rewind);

    bool m_firstTimeUser = false;
    bool m_levelsLoaded = false;
    // With m_gameScene, kept for the level start nothing calls here.
    bool m_gameRequested = false;
    bool m_exitOverlayOpen = false;
    bool m_updateLayerShown = false;
    bool m_updateCheckDone = false;
    // Milliseconds on the monotonic clock: a loaded device must not turn two
    // slow taps into a skip, as processor time would.
    int64_t m_lastTapTime = 0;
    int64_t m_currentTapTime = 0;
    int m_doubleTapWindow = kDoubleTapWindowMs;
    engine::Scene* m_gameScene = nullptr;
    engine::Node* m_container = nullptr;
    engine::Label* m_loadingLabel = nullptr;
    engine::Node* m_menuNode = nullptr;
    engine::Layer* m_updateLayer = nullptr;
    engine::Layer* m_resultOverlay = nullptr;
    engine::ui::Button* m_playButton = nullptr;
    engine::ui::Button* m_loginButton = nullptr;
    engine::RefPtr<LayerProgressWaiting> m_waitScreen;
    bool m_waitScreenClosed = false;
    bool m_loginBusy = false;
    bool m_loginEnabled = true;
    bool m_videoPlaying = false;
    engine::ui::VideoPlayer* m_videoPlayer = nullptr;

    // A notice is on its way (built 0.1 s after it is asked for).
    bool m_updateLayerPending = false;
    // The map built before the video, kept until it is shown.
    bool m_mapRequested = false;
    engine::RefPtr<engine::Scene> m_map;
    bool m_mapShown = false;
};
