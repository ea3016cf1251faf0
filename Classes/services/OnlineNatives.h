#pragma once

#include <string>

// The natives of the Java class XMessenger for the online services: the
// social logins' results, Facebook profile and invitation results, the
// notification tap, the WebSocket latency reports and the title buttons.
// Texts are copied and bounded first; work that touches the player, a scene
// or an engine event runs on the engine thread. The exported JNI functions
// only convert their arguments and call these.
class OnlineNatives {
public:
    OnlineNatives() = delete;
    static void registerNatives();

    static void setPlayerRegistered(const std::string& accKitId, const std::string& session,
                                    const std::string& phone);
    static void fbRegistrationSuccess(const std::string& fbUserId, const std::string& session,
                                      const std::string& unused);
    static void fbUserInfoSuccess(const std::string& snUid, const std::string& email, int age,
                                  const std::string& name, const std::string& firstName,
                                  const std::string& lastName, const std::string& gender);
    static void fbInviteResponse(int invited, const std::string& text);
    static void logMessageClickSendKey(const std::string& sendKey);
    static void logWsConnOpenedTime(int ms);
    static void logWsMsgTransferTime(int ms);
    static void logWsDisconnectionTime(int ms);
    static void hideButtons();

    // The title scene's part of hideButtons, on the engine thread.
    static void hideTitleButtons();
};
