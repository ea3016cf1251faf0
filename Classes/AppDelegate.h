#pragma once

#include "engine/base/Size.h"
#include "engine/platform/Application.h"

class GameManager;
class Player;

// The single application object: the engine calls its GL-attributes hook,
// then its launch hook, then any number of background/foreground pairs. It
// is made by the app-init entry and lives as long as the process.
class AppDelegate : public engine::Application {
public:
    // Reads the settings file and makes the natives callable: both are needed
    // before the launch hook runs.
    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static void loadResources();
    static void verifyConfigFiles() {}
    // The director's content scale for a frame of that many pixels.
    static float contentScaleFactorFor(const engine::Size& frame);

    GameManager* getGameManager() const { return m_gameManager; }
    Player* getPlayer() const { return m_player; }

    static constexpr const char* kViewName = "dorvanik";

private:
    GameManager* m_gameManager = nullptr;
    Player* m_player = nullptr;
};
