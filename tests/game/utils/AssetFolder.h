#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"

// Makes `root` the only asset search path and writes asset files below it, so
// a loader test reads exactly the files it wrote.
class AssetFolder {
public:
    explicit AssetFolder(const std::string& root) : root_(root + "/assets") {
        std::filesystem::create_directories(root_);
        engine::FileUtils::getInstance()->setSearchPaths({root_});
    }
    void write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = std::filesystem::path(root_) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void remove(const std::string& name) const {
        std::filesystem::remove(std::filesystem::path(root_) / name);
    }

private:
    std::string root_;
};
