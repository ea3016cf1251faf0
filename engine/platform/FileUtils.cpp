/*
 * Turns the names callers pass into real paths, then reads, writes or removes files there. Reads
 * go through resolveForRead(), which tries the search paths in order; writing, creating folders
 * and removing go through resolveForWrite(), which puts relative names under the writable path.
 * Both hand absolute names to resolveDevicePath(). mutex_ guards the settings and the list of
 * names already logged, and must be released before calling another method that locks it.
 */
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/AssetLocator.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Absolute device locations that must never reach the host's real folders.
const char* const kDevicePrefixes[] = {"/storage/", "/sdcard/", "/mnt/sdcard/", "/tmp/",
                                       "/data/local/tmp/"};

// Has no lock of its own: callers take instanceMutex() first.
std::unique_ptr<FileUtils>& instance() {
    static std::unique_ptr<FileUtils> p;
    return p;
}

// An empty path stays empty, since a lone "/" would mean the root folder. Code that joins folder
// and name by plain "+" relies on this slash.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

// An empty prefix matches nothing here, so an unset folder cannot claim every path.
bool startsWith(const std::string& s, const std::string& prefix) {
    return !prefix.empty() && s.compare(0, prefix.size(), prefix) == 0;
}

// A path below some root: "." and ".." resolved, and never above the root
// however many ".." it holds. `path` is taken as relative to the root.
std::string belowRoot(const std::string& path) {
    // Works on the text alone, so the path need not exist. "a/../../b" becomes "../b" here, and
    // the loop then drops the leading ".." to leave "b".
    fs::path rel = fs::path(path).lexically_normal();
    fs::path kept;
    for (const auto& part : rel) {
        // "/" must be skipped too: appending an absolute part to an fs::path replaces what was
        // gathered so far.
        if (part == ".." || part == "/") continue;  // ".." is only ever leading here
        kept /= part;
    }
    std::string out = kept.string();
    // A trailing "/" (a folder) is kept.
    if (!path.empty() && path.back() == '/' && !out.empty() && out.back() != '/')
        out.push_back('/');
    return out;
}

// A fresh per-run data folder when nobody set one.
std::string makeRunFolder() {
    if (const char* env = std::getenv("VELMORA_WRITABLE_PATH"); env && *env) return env;
    std::string base = fs::temp_directory_path().string();
    std::string pattern = withSlash(base) + "velmora-run-XXXXXX";
    // mkdtemp() overwrites the X's in place, so it needs a writable buffer with a closing zero.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) return withSlash(base) + "velmora-run";
    return buf.data();
}

bool readWhole(const std::string& path, std::string& out) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on Linux, so the type is checked first. The
    // error_code form answers false for a missing path instead of throwing.
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::mutex& instanceMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    auto& p = instance();
    if (!p) p.reset(new FileUtils());
    return p.get();
}

// Pointers from earlier getInstance() calls must not be used after this; search paths, roots and
// the list of logged names go with the object.
void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    instance().reset();
}

// Runs with instanceMutex() held, so nothing called from here may call getInstance(). When no
// asset folder is found, the search list starts empty.
FileUtils::FileUtils() {
    if (std::string assets = AssetLocator::find(); !assets.empty()) searchPaths_.push_back(withSlash(assets));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (path.empty()) return;
    std::string p = withSlash(path);
    std::lock_guard<std::mutex> lock(mutex_);
    // Compared with the slash added, so "data" and "data/" are one entry. A path already listed
    // keeps its place, even with `front` set.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), p) != searchPaths_.end()) return;
    if (front)
        searchPaths_.insert(searchPaths_.begin(), p);
    else
        searchPaths_.push_back(p);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const auto& p : paths)
        if (!p.empty()) searchPaths_.push_back(withSlash(p));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Chosen on first need and kept, so later calls answer the same folder.
        if (writablePath_.empty()) writablePath_ = withSlash(makeRunFolder());
        path = writablePath_;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty path brings back the default, chosen at the next getWritablePath().
    writablePath_ = withSlash(path);
}

std::string FileUtils::getDeviceRoot() const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!deviceRoot_.empty()) return deviceRoot_;
    }
    // Outside the block above, because getWritablePath() takes the same mutex.
    return getWritablePath() + "device/";
}

void FileUtils::setDeviceRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(mutex_);
    deviceRoot_ = root.empty() ? std::string() : withSlash(root);
}

std::string FileUtils::resolveDevicePath(const std::string& path) const {
    if (path.empty() || path[0] != '/') return path;
    const std::string root = getDeviceRoot();
    const std::string writable = getWritablePath();
    // Must come before the prefix test: the default run folder often lies under "/tmp/", and its
    // paths would otherwise be mapped a second time.
    if (startsWith(path, root) || startsWith(path, writable)) return path;
    for (const char* prefix : kDevicePrefixes) {
        // Adding "/" lets the bare folder "/sdcard" match as well. With root "/r/", "/tmp/a.txt"
        // becomes "/r/tmp/a.txt" and "/sdcard/../x" becomes "/r/x".
        if (startsWith(path, prefix) || path + "/" == prefix) return root + belowRoot(path.substr(1));
    }
    return path;
}

std::string FileUtils::getTemporaryPath() const {
    std::string p = resolveDevicePath("/tmp/");
    createDirectory(p);
    return p;
}

std::string FileUtils::resolveForRead(const std::string& filename) const {
    if (filename.empty()) return {};
    if (filename[0] == '/') {
        std::string p = resolveDevicePath(filename);
        std::error_code ec;
        return fs::exists(p, ec) ? p : std::string();
    }
    // The first folder holding the name wins. getSearchPaths() answers a copy, so the disk is
    // searched without the lock.
    for (const auto& dir : getSearchPaths()) {
        std::string p = dir + filename;
        std::error_code ec;
        if (fs::exists(p, ec)) return p;
    }
    return {};
}

std::string FileUtils::resolveForWrite(const std::string& path) const {
    if (path.empty()) return {};
    if (path[0] == '/') return resolveDevicePath(path);
    // Reads of relative names do not look here unless the writable path is also a search path.
    return getWritablePath() + belowRoot(path);
}

void FileUtils::logMissingOnce(const std::string& filename) const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Looking up and adding happen under one lock, so two threads cannot both log the same
        // name.
        if (std::find(missingLogged_.begin(), missingLogged_.end(), filename) !=
            missingLogged_.end())
            return;
        missingLogged_.push_back(filename);
    }
    log("FileUtils: file not found: %s", filename.c_str());
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::string p = resolveForRead(filename);
    if (p.empty()) logMissingOnce(filename);
    return p;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string path = resolveForRead(filename);
    std::string out;
    // A file that is found but cannot be read gets the same log line as a missing one.
    if (path.empty() || !readWhole(path, out)) {
        logMissingOnce(filename);
        return {};
    }
    return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string text = getStringFromFile(filename);
    return std::vector<uint8_t>(text.begin(), text.end());
}

bool FileUtils::isFileExist(const std::string& filename) const {
    std::string p = resolveForRead(filename);
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    if (path[0] == '/') return fs::is_directory(resolveDevicePath(path), ec);
    for (const auto& dir : getSearchPaths())
        if (fs::is_directory(dir + path, ec)) return true;
    return false;
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::string p = resolveForWrite(path);
    if (p.empty()) return false;
    std::error_code ec;
    fs::create_directories(p, ec);
    // create_directories() answers false for a folder that was already there, so the result comes
    // from looking afterwards.
    return fs::is_directory(p, ec);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::string p = resolveForWrite(path);
    std::error_code ec;
    // The type check is needed because fs::remove() would also delete an empty folder.
    if (p.empty() || !fs::is_regular_file(p, ec)) return false;
    return fs::remove(p, ec);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    return writeStringToFile(std::string(data.begin(), data.end()), path);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) const {
    std::string p = resolveForWrite(path);
    if (p.empty()) {
        log("FileUtils: cannot write a file without a name");
        return false;
    }
    std::error_code ec;
    fs::path parent = fs::path(p).parent_path();
    // A failure here is not tested, since opening the file below then fails and is logged.
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (out) out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) {
        log("FileUtils: cannot write %s: %s", p.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
