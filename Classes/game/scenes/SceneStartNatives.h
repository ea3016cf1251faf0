#pragma once

// The title scene's native of the Java class XMessenger. The exported JNI
// function only calls this; the Java side may call it on any thread, and all
// its work runs on the engine thread.
class SceneStartNatives {
public:
    SceneStartNatives() = delete;

    // A social registration failed: the running title scene shows the
    // failure; any other scene gives way to a new title scene that shows it.
    static void fbRegistrationFailure();
    // Makes it callable through the engine's native registry.
    static void registerNatives();
};
