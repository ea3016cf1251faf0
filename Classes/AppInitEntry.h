#pragma once

class AppDelegate;

// The app-init entry, run once by the engine's load hook when the Java side
// loads the library: one Android log line, then the application object.
void appInitEntry();

// The application object made by the entry; null before it ran.
AppDelegate* appInitApplication();
