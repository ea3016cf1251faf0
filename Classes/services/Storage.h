#pragma once

#include <string>

#include "services/QAPICallback.h"

// Blobs of the maker's storage service: reading one, and applying the
// server-written "metadata" blob (account block, item and coin grants, each
// checked against its salted digest and applied once).
class Storage {
public:
    static Storage* getInstance();
    bool init() { return true; }

    // The blob address of `name` for that player id (percent-encoded).
    static std::string blobUrl(const std::string& name, const std::string& playerId);

    static void get(const std::string& name, const QAPICallback& callback);
    static void create(const std::string& name, const std::string& value,
                       const QAPICallback& callback);
    static std::string generateCreatePostData() { return "{}"; }

    static void processMetaDataFromServer();
    static void onServerMetaDataSuccess(const std::string& body, const std::string& customData);
    static void onServerMetaDataFailure(const std::string&, const std::string&) {}

    // The first 4 hexadecimal digits of the MD5 digest of the text.
    static std::string checkValue(const std::string& text);

private:
    Storage() = default;
};
