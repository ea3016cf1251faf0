#pragma once

#include <string>

// Typed access to the engine's key-value settings store. Nothing is flushed
// explicitly; absent keys read as the defaults below.
class KVStorage {
public:
    KVStorage() = delete;

    static void setInt(std::string key, int value);
    static int getInt(std::string key);  // 0 when absent
    static void setBool(std::string key, bool value);
    static bool getBool(std::string key, bool defaultValue);
    static void setDouble(std::string key, double value);
    static double getDouble(std::string key);  // 0.0 when absent
    static void setString(std::string key, std::string value);
    static std::string getString(std::string key);  // empty when absent
};
