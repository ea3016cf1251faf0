#pragma once

// The title scene's wait and select screens as the cloud progress store and
// the social login reach them: each acts on the running title scene (and
// does nothing while another scene runs, except that the select screen still
// opens the save chooser over it).
namespace SceneStartSeams {

// SceneStart::addWaitScreen(withTimeout)
void addWaitScreen(bool withTimeout);
// SceneStart::removeWaitScreen()
void removeWaitScreen();
// SceneStart::addSelectScreen(): tries the progress store's choice lock; when
// it was free, slides a new LayerSelectBlob over the running scene.
void addSelectScreen();
// A login's end: unless the title scene runs, a new SceneStart replaces the
// running scene and shows its wait screen 0.5 s later.
void ensureTitleSceneWithWait();
// On the running title scene: removeWaitScreen, 1.5 s, addSelectScreen.
void showChooserAfterWait();

}  // namespace SceneStartSeams
