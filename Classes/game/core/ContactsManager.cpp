#include "game/core/ContactsManager.h"

std::string ContactsManager::getFbContactPicture(const std::string&) { return std::string(); }
