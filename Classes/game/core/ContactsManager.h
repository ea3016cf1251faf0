#pragma once

#include <string>

// The phone and Facebook contacts store. Least form: no contacts are kept
// yet, so every friend's picture is unknown and callers show their
// placeholder.
class ContactsManager {
public:
    ContactsManager() = delete;
    // The picture bytes stored for a friend's social id; empty when unknown.
    static std::string getFbContactPicture(const std::string& socialId);
};
