#pragma once

#include <cstdint>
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
    // A PNG's signature and header: enough for a picture of that size.
    static std::string pngHeader(uint32_t w, uint32_t h) {
        std::string d = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        for (uint32_t v : {w, h})
            for (int s = 24; s >= 0; s -= 8) d.push_back(static_cast<char>(v >> s));
        for (char b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) d.push_back(b);
        return d;
    }
    void writePicture(const std::string& name, uint32_t w, uint32_t h) const { write(name, pngHeader(w, h)); }
    void remove(const std::string& name) const {
        std::filesystem::remove(std::filesystem::path(root_) / name);
    }

private:
    std::string root_;
};
