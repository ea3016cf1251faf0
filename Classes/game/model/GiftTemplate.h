#pragma once

#include <string>
#include <utility>

// One friend-gift message. Kind 0 is a request, 1 a gift; gift type 1 is a life.
struct GiftTemplate {
    int kind = 0;
    int giftType = 0;
    std::string friendId;  // the friend's social user id
    int messageId = 0;     // handed out per run, never saved

    GiftTemplate() = default;
    GiftTemplate(int kind_, int giftType_, std::string friendId_, int messageId_)
        : kind(kind_), giftType(giftType_), friendId(std::move(friendId_)), messageId(messageId_) {}
};
