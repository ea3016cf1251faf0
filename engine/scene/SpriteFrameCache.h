#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

// Sprite frames by name, read from sheet ".plist" files.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Reads the sheet's frame names and sizes when the file exists; a missing
    // or unreadable sheet is remembered (isSpriteFramesWithFileLoaded answers
    // true) with one log line.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Reads frames from property-list text.
    bool addSpriteFramesWithFileContent(const std::string& plistText, const std::string& textureFile,
                                        const std::string& sheetName = "");
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null (and one log line per name) for an unknown name, unless permissive:
    // then a placeholder frame of the placeholder texture size is made up.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void setPermissive(bool permissive) { permissive_ = permissive; }
    bool isPermissive() const { return permissive_; }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

    ~SpriteFrameCache();

private:
    SpriteFrameCache() = default;
    // Recent hits by name: sprites are made from a handful of names over and
    // over. Any change to the frames empties it.
    struct RecentHit {
        const std::string* name = nullptr;  // the key in frames_
        SpriteFrame* frame = nullptr;
    };
    static size_t recentSlot(const std::string& name);
    void forgetRecent() { recent_.fill(RecentHit{}); }
    std::array<RecentHit, 16> recent_{};

    // Hashed: sprites look their frame up by name every time one is made.
    std::unordered_map<std::string, SpriteFrame*> frames_;  // retained
    std::map<std::string, std::set<std::string>> sheets_;
    std::set<std::string> reportedMissing_;
    bool permissive_ = false;
};

}  // namespace engine
