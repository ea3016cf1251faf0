/*
 * Turns property-list sheets into sprite frames and looks those frames up by name. Loading goes
 * from addSpriteFramesWithFile through the text parser to addSpriteFrame, which stores each frame
 * with a reference of the cache's own; sheets_ remembers which names came from which sheet.
 * Lookups try a small table of recent hits, then the map, then either make a placeholder or report
 * the name missing. The recent table holds raw pointers into frames_, so a method that replaces or
 * erases frames must empty it first.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/PropertyList.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

namespace engine {

namespace {

SpriteFrameCache* g_frames = nullptr;

// The numbers of "{{x,y},{w,h}}", "{x,y}" and the like, in order.
std::vector<float> numbersIn(const std::string& s) {
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            double v = std::strtod(p, &end);
            // A lone sign or dot leaves end at p; falling through to the increment keeps the loop
            // moving.
            if (end != p) {
                out.push_back(float(v));
                p = end;
                continue;
            }
        }
        ++p;
    }
    return out;
}

Rect rectOf(const PlistValue* v) {
    if (!v) return Rect();
    auto n = numbersIn(v->asString());
    // The text {{2,4},{30,50}} gives a rectangle at 2,4 sized 30 by 50; fewer than four numbers
    // give a default one.
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

Vec2 pointOf(const PlistValue* v) {
    if (!v) return Vec2();
    auto n = numbersIn(v->asString());
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2();
}

Size sizeOf(const PlistValue* v, const Size& fallback) {
    if (!v) return fallback;
    auto n = numbersIn(v->asString());
    return n.size() >= 2 ? Size(n[0], n[1]) : fallback;
}

float num(const PlistValue& d, const char* key) {
    const PlistValue* v = d.find(key);
    return v ? v->asFloat(0.f) : 0.f;
}

// With plist ui/menu.plist and name menu.png the result is ui/menu.png; without a folder the name
// is used as it is.
std::string textureNextTo(const std::string& plist, const std::string& name) {
    size_t slash = plist.find_last_of('/');
    return slash == std::string::npos ? name : plist.substr(0, slash + 1) + name;
}

std::string withPng(const std::string& plist) {
    size_t dot = plist.find_last_of('.');
    size_t slash = plist.find_last_of('/');
    // A dot before the last slash belongs to a folder, so ui.v2/menu becomes ui.v2/menu.png, while
    // ui/menu.plist becomes ui/menu.png.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_frames) g_frames = new SpriteFrameCache();
    return g_frames;
}

void SpriteFrameCache::destroyInstance() {
    delete g_frames;
    g_frames = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { addSpriteFramesWithFile(plist, ""); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (sheets_.count(plist)) return;
    // Creates the entry before any reading, so a sheet that is missing or unreadable is not tried
    // again on the next call.
    sheets_[plist];
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(plist)) {
        log("SpriteFrameCache: sheet %s not found; remembered without frames", plist.c_str());
        return;
    }
    if (!addSpriteFramesWithFileContent(files->getStringFromFile(plist), textureFile, plist)) {
        log("SpriteFrameCache: sheet %s is not a readable property list", plist.c_str());
    }
}

bool SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& text, const std::string& textureFile,
                                                      const std::string& sheetName) {
    PlistValue root;
    if (!parsePropertyList(text, &root) || root.kind != PlistValue::Kind::DICT) return false;
    const PlistValue* frames = root.find("frames");
    if (!frames || frames->kind != PlistValue::Kind::DICT) return false;
    // Sheets without metadata or a format number are read as format 0.
    int format = 0;
    std::string texture = textureFile;
    if (const PlistValue* meta = root.find("metadata")) {
        format = int(num(*meta, "format"));
        // A texture file given by the caller wins over the one named in the metadata; the sheet's
        // own name with .png is the last resort.
        if (texture.empty()) {
            const PlistValue* tf = meta->find("textureFileName");
            if (!tf) tf = meta->find("realTextureFileName");
            if (tf) texture = textureNextTo(sheetName, tf->asString());
        }
    }
    if (texture.empty()) texture = withPng(sheetName);
    auto& names = sheets_[sheetName];
    for (const auto& kv : frames->dict) {
        const PlistValue& d = kv.second;
        if (d.kind != PlistValue::Kind::DICT) continue;
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        // Needs the separate x key as well, so a format 0 sheet written with rectangle strings
        // falls through to the branches below.
        if (format == 0 && d.find("x")) {
            rect = Rect(num(d, "x"), num(d, "y"), num(d, "width"), num(d, "height"));
            offset = Vec2(num(d, "offsetX"), num(d, "offsetY"));
            original = Size(num(d, "originalWidth"), num(d, "originalHeight"));
            if (original.width == 0.f || original.height == 0.f) original = rect.size;
        } else if (d.find("textureRect")) {
            rect = rectOf(d.find("textureRect"));
            rotated = d.find("textureRotated") && d.find("textureRotated")->asBool();
            offset = pointOf(d.find("spriteOffset"));
            original = sizeOf(d.find("spriteSourceSize"), rect.size);
        } else {
            rect = rectOf(d.find("frame"));
            rotated = d.find("rotated") && d.find("rotated")->asBool();
            offset = pointOf(d.find("offset"));
            original = sizeOf(d.find("sourceSize"), rect.size);
        }
        // Runs after the original size is settled: a rotated frame of 30 by 50 with no source size
        // covers 50 by 30 of the texture but still measures 30 by 50.
        if (rotated) rect.size = Size(rect.size.height, rect.size.width);
        SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, original);
        addSpriteFrame(frame, kv.first);
        names.insert(kv.first);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return sheets_.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    forgetRecent();
    // Retained before the old entry is released, so adding a frame again under its own name does
    // not destroy it.
    frame->retain();
    frame->setName(name);
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
}

size_t SpriteFrameCache::recentSlot(const std::string& name) {
    // Length and the first and last bytes: cheap, and enough to spread the
    // few names a game uses.
    uint64_t head = 0, tail = 0;
    size_t n = name.size();
    std::memcpy(&head, name.data(), n < 8 ? n : 8);
    if (n > 8) std::memcpy(&tail, name.data() + n - 8, 8);
    uint64_t h = (head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ n) * 0xFF51AFD7ED558CCDULL;
    // Keeps the top four bits, 0 to 15, to match the 16 entries of recent_; the two must change
    // together.
    return static_cast<size_t>(h >> 60);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    RecentHit& recent = recent_[recentSlot(name)];
    // Different names may share a slot, so the full name is compared; a clash only costs a map
    // lookup.
    if (recent.name && *recent.name == name) return recent.frame;
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        // Pointing at the key works because unordered_map keeps its elements in place when it
        // rehashes; only erasing ends them.
        recent = RecentHit{&it->first, it->second};
        return it->second;
    }
    // The placeholder is stored like a real frame, so it is still found after permissive mode is
    // switched off.
    if (permissive_ && !name.empty()) {
        SpriteFrame* frame = SpriteFrame::create(name, Rect(Vec2(), Texture2D::PLACEHOLDER_SIZE));
        frame->setPlaceholder(true);
        addSpriteFrame(frame, name);
        return frame;
    }
    if (reportedMissing_.insert(name).second) log("SpriteFrameCache: no sprite frame named %s", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    forgetRecent();
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    for (const std::string& name : it->second) removeSpriteFrameByName(name);
    // Forgetting the sheet lets addSpriteFramesWithFile read it again.
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    forgetRecent();
    for (auto& kv : frames_) kv.second->release();
    frames_.clear();
    sheets_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    forgetRecent();
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of one means only the cache still holds the frame.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
