#pragma once

#include "ServiceAddresses.h"

// `velmora --boot`: the game as the device starts it, headless on the virtual
// clock: the app-init entry, the GL attributes and launch hooks, the launch
// scene routing to the title scene, and whatever the options drive. Prints
// scene changes and log lines as they come.
struct BootOptions {
    double seconds = 8.0;
    // One background/foreground pair: the app goes to the background at
    // backgroundAt and comes back at foregroundAt (seconds of the run;
    // negative: no pair).
    double backgroundAt = -1.0;
    double foregroundAt = -1.0;
    // Presses the title's Play button once the title scene shows.
    bool pressPlay = false;
    // Fires the narrative video's completion this long after it starts
    // playing (negative: never; the video then runs until its limit).
    double completeVideoAfter = 2.0;
    // A running maker services server to go online with (empty: the game's
    // settings as they are).
    ServiceAddresses addresses;
};

// Answers the process exit code: 0 when the run reached the title scene.
int runBoot(const BootOptions& options);
