#pragma once

// Registers what the managers below the screens ask of them (the launch
// scene at a cold start, a new title scene after a login, the save chooser
// over another scene). The app delegate installs them at launch; a test
// that reaches those routes installs them too.
namespace ScreenHooks {
void install();
}
