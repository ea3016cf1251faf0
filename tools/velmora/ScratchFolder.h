#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

// A run's saved state lives in a folder of its own under the system's
// temporary folder, removed at the end, so a host run never touches a
// player's real settings and every run is a first start.
class ScratchFolder {
public:
    // The folder is named after the mode, e.g. "velmora-boot-XXXXXX".
    explicit ScratchFolder(const std::string& mode) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / ("velmora-" + mode + "-XXXXXX")).string();
        if (const char* dir = mkdtemp(pattern.data())) path_ = dir;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& path() const { return path_; }

    // The game saves here: its writable folder and its settings store.
    void holdTheGamesFiles() const {
        engine::FileUtils::getInstance()->setWritablePath(path_ + "/");
        engine::SettingsStore::setStorePath(path_ + "/settings.db");
    }

private:
    std::string path_;
};
