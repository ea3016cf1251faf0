#pragma once

#include <atomic>
#include <string>

#include <rapidjson/document.h>

// The exchanges with the blob storage.
enum STORAGE_API { STORAGE_CREATE = 0, STORAGE_GET = 1, STORAGE_SAVE = 2 };

// A lock that is only ever tried; giving back a free one does nothing. Held
// across request answers, so it is not tied to a thread.
class TryLock {
public:
    bool try_lock() { return !held.exchange(true); }
    void unlock() { held.store(false); }
    bool isHeld() const { return held.load(); }

private:
    std::atomic<bool> held{false};
};

// The registered player's cloud copy of progress, the blob "primary_progress":
// created on first use, saved with a compare-and-swap token, read back after
// a social login, and the choice between a downloaded copy and the local one.
class ProgressManager {
public:
    static constexpr const char* kBlobName = "primary_progress";
    static constexpr const char* kCasKey = "storage_progress_cas";

    static ProgressManager* getInstance();
    static void destroyInstance();

    void saveBlob(const std::string& blobName, const std::string& localText);
    void getBlob(const std::string& blobName, const std::string& userId);
    void createBlob(const std::string& blobName, const std::string& localText);
    void selectBlob();

    void setCAS(const std::string& token);
    std::string getCAS() const;
    void setRemoteBlob(const std::string& text) { remoteBlob = text; }
    std::string getRemoteBlob() const { return remoteBlob; }

    std::string getAPIPath(STORAGE_API api, const std::string& blobName,
                           const std::string& userId) const;
    std::string generatePostData(STORAGE_API api, const std::string& cloudForm) const;

    // Local saved text (Base64 of the binary message) <-> cloud form (Base64
    // of the gzip of its JSON form). Both throw std::runtime_error on a zlib
    // failure; reading also on JSON that does not parse.
    static std::string toCloudForm(const std::string& localText, const char* where);
    static std::string fromCloudForm(const std::string& cloudForm);
    static std::string compress_gzip(const std::string& text, int level);
    static std::string decompress_gzip(const std::string& bytes);

    static void onCreateBlobSuccess(const std::string& body, const std::string& customData);
    static void onCreateBlobFailure(const std::string& body, const std::string& customData);
    static void onGetBlobSuccess(const std::string& body, const std::string& customData);
    static void onGetBlobFailure(const std::string& body, const std::string& customData);
    static void onSaveBlobSuccess(const std::string& body, const std::string& customData);
    static void onSaveBlobFailure(const std::string& body, const std::string& customData);

    TryLock& choiceLock() { return choiceLock_; }
    TryLock& requestLock() { return requestLock_; }

private:
    ProgressManager() = default;
    // Writes one exchange (create or save); false when nothing could be sent.
    bool sendWrite(STORAGE_API api, const std::string& localText,
                   const std::string& customData);
    // The login fetch's copy (or a refreshed copy further along) is read and
    // offered; a damaged copy is counted and dropped.
    void takeDownloadedCopy(const std::string& cloudForm, bool onlyIfAhead);
    // data.primary_progress.<id> of an answer, or null.
    static const rapidjson::Value* entryFor(const rapidjson::Document& doc,
                                            const std::string& id);
    static std::string playerId();

    TryLock choiceLock_;
    TryLock requestLock_;
    std::string remoteBlob;
};
