#pragma once

// The title scene as the progress store and the social login reach it: the
// title scene implements this, and the callers act on it while it runs (and
// do nothing while another scene runs).
class TitleScreen {
public:
    virtual ~TitleScreen() = default;
    virtual void addWaitScreen(bool withTimeout) = 0;
    virtual void removeWaitScreen() = 0;
    virtual void addSelectScreen() = 0;

    // The running scene when it is the title scene, else null.
    static TitleScreen* running();
    // The running title scene's addSelectScreen; over another scene the
    // save chooser itself, when the progress store's choice lock is free.
    static void showSelectScreen();
    // On the running title scene: removeWaitScreen, 1.5 s, showSelectScreen
    // (on the scene that runs then; the save chooser over it when that is
    // not the title scene).
    static void showChooserAfterWait();
    // A login's end: unless the title scene runs, a new one replaces the
    // running scene and shows its wait screen 0.5 s later.
    static void ensureTitleSceneWithWait();
};
