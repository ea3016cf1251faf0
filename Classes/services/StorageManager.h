#pragma once

#include <string>

#include "services/QAPICallback.h"

// Append blobs: lists of entries, each ended by ",", that other players add
// to and the owner reads (optionally emptying them as it reads).
class StorageManager {
public:
    static StorageManager* getInstance();

    static std::string appendBlobUrl(const std::string& name, const std::string& playerId);

    void getAppendBlob(const std::string& name, bool deleteOnGet, const QAPICallback& callback);
    // False (nothing sent) for a value holding "," anywhere but at its end:
    // it would read back as several entries.
    bool appendToBlob(const std::string& name, const std::string& playerId,
                      const std::string& value, const QAPICallback& callback);

private:
    StorageManager() = default;
};
