/*
 * Forwards each typed read and write to the engine's settings store, which is fetched anew on
 * every call, so no pointer to it is kept here.
 */
#include "services/KVStorage.h"

#include "engine/platform/SettingsStore.h"

namespace {
engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }
}  // namespace

void KVStorage::setInt(std::string key, int value) { store()->setIntegerForKey(key, value); }

// An absent key and a stored 0 look the same to the caller.
int KVStorage::getInt(std::string key) { return store()->getIntegerForKey(key, 0); }

void KVStorage::setBool(std::string key, bool value) { store()->setBoolForKey(key, value); }

// The one getter whose caller chooses the default, so a switch can count as on until it is first
// written.
bool KVStorage::getBool(std::string key, bool defaultValue) {
    return store()->getBoolForKey(key, defaultValue);
}

void KVStorage::setDouble(std::string key, double value) { store()->setDoubleForKey(key, value); }

double KVStorage::getDouble(std::string key) { return store()->getDoubleForKey(key, 0.0); }

void KVStorage::setString(std::string key, std::string value) {
    store()->setStringForKey(key, value);
}

std::string KVStorage::getString(std::string key) { return store()->getStringForKey(key, ""); }
