#pragma once

#include <string>

// The account natives of the Java class XMessenger, as plain functions. The
// exported JNI functions only convert their arguments and call these. They
// may arrive on any thread: texts are copied and bounded first, and work that
// touches the player or a scene runs on the engine thread.
class AuthNatives {
public:
    AuthNatives() = delete;

    // Makes the natives callable through the engine's native registry.
    static void registerNatives();

    // The social login's new session text becomes the session token.
    static void updateToken(const std::string& token);
    // Answered at once: whether the phone login is connected.
    static bool isPlayerRegistrationComplete();
    // Re-enables the back key 1 s later on the running scene.
    static void enableBackBtn();
};
