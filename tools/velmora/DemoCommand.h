#pragma once

// `velmora --seconds N` (the default mode): boots the engine on the virtual
// clock, runs a demo scene for that long and prints what happened (scene
// changes and log lines).
struct DemoOptions {
    double seconds = 3.0;
};

// Answers the process exit code (0 when the demo ran).
int runDemo(const DemoOptions& options);
