#pragma once

// A scene with the gift inbox's new-message alert (the map): new gifts
// light it on the running scene.
class MessageAlertScreen {
public:
    virtual ~MessageAlertScreen() = default;
    virtual void showMsgAlert(bool shown) = 0;
};
