#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// File access for the engine and the game. Relative names are looked up along
// the asset search paths (by default the folder AssetLocator finds); the
// writable path is the per-run data folder where settings and databases live. Absolute device
// paths (shared storage such as "/storage/emulated/0/...", "/sdcard/...", and
// the temporary folder "/tmp/...") are mapped under the device root, so a test
// or tool never writes outside its own folder.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops the instance; the next getInstance() starts from the defaults.
    static void destroyInstance();

    // Search paths: tried in order for relative names. A path without a
    // trailing "/" gets one. Relative search paths are taken from the current
    // directory.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // The path a file would be read from; empty (and one log line per name)
    // when it is found nowhere. Absolute names are answered as they are
    // (device paths mapped).
    std::string fullPathForFilename(const std::string& filename) const;

    // Reads a whole file; a missing file reads empty and logs once per name.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    // Creates the folder and its parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Removes a file (not a folder); false when there was nothing to remove.
    bool removeFile(const std::string& path) const;
    // Writes the whole file, creating parent folders; a relative name lands
    // in the writable path (its ".." never climb above it). False (and one
    // log line) when it cannot be written.
    bool writeStringToFile(const std::string& data, const std::string& path) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;

    // The writable path always ends with "/" and exists once asked for.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Root under which absolute device paths land (default: the writable
    // path's "device/" folder).
    std::string getDeviceRoot() const;
    void setDeviceRoot(const std::string& root);
    // Maps an absolute device path under the device root (its ".." never
    // climb above the root); every other path
    // (relative, or already under the writable path or the device root, or any
    // other absolute path) is answered unchanged.
    std::string resolveDevicePath(const std::string& path) const;
    // The temporary folder ("/tmp/" mapped under the device root), with "/".
    std::string getTemporaryPath() const;

private:
    FileUtils();
    std::string resolveForRead(const std::string& filename) const;
    std::string resolveForWrite(const std::string& path) const;
    void logMissingOnce(const std::string& filename) const;

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
    std::string deviceRoot_;
    mutable std::vector<std::string> missingLogged_;
};

}  // namespace engine
