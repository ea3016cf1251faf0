/*
 * Finds the assets folder. find() returns the override if there is one, otherwise the first
 * candidate that exists as a folder: beside the program, at a path relative to it, the installed
 * place, then the source tree named by a CMake cache above the program. An empty string means
 * nothing was found.
 */
#include "engine/platform/AssetLocator.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

namespace engine {
namespace AssetLocator {

namespace {

std::mutex& overrideMutex() {
    static std::mutex m;
    return m;
}

std::string& overrideFolder() {
    static std::string folder;
    return folder;
}

// A folder given to setOverride() beats the environment variable, and an empty value in either
// counts as unset.
std::string currentOverride() {
    {
        std::lock_guard<std::mutex> lock(overrideMutex());
        if (!overrideFolder().empty()) return overrideFolder();
    }
    const char* env = std::getenv("VELMORA_ASSETS_DIR");
    return env && *env ? env : "";
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception.
    return !path.empty() && fs::is_directory(path, ec);
}

// The value of one "NAME:TYPE=value" entry of a CMake cache file.
std::string cacheEntry(const fs::path& cache, const std::string& name) {
    std::ifstream in(cache);
    std::string line;
    // The colon keeps a name from matching a longer one that starts the same way.
    const std::string prefix = name + ":";
    while (std::getline(in, line)) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        size_t eq = line.find('=', prefix.size());
        if (eq != std::string::npos) return line.substr(eq + 1);
    }
    return {};
}

// A build folder never sits deeper than this below its cache file.
constexpr int kMaxBuildDepth = 8;

}  // namespace

void setOverride(const std::string& folder) {
    std::lock_guard<std::mutex> lock(overrideMutex());
    overrideFolder() = folder;
}

std::string programFolder() {
    std::error_code ec;
    // On Linux this link points at the running executable; if it cannot be read, the answer is
    // empty.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string sourceTreeOfBuildFolder(const std::string& folder) {
    if (folder.empty()) return {};
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(folder, ec);
    if (ec) return {};
    // Depth 0 is the folder itself, so at most nine folders are checked. From /w/build/bin the
    // climb reaches /w/build, whose cache may name /w as the source.
    for (int depth = 0; depth <= kMaxBuildDepth && !dir.empty(); ++depth) {
        fs::path cache = dir / "CMakeCache.txt";
        // The nearest cache decides, even when it lacks the entry and the answer is empty.
        if (fs::is_regular_file(cache, ec)) return cacheEntry(cache, "CMAKE_HOME_DIRECTORY");
        // The root is its own parent, so the climb ends there.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return {};
}

std::vector<std::string> candidates() {
    std::vector<std::string> out;
    if (std::string o = currentOverride(); !o.empty()) out.push_back(o);
    const std::string program = programFolder();
    if (!program.empty()) {
        out.push_back((fs::path(program) / "assets").string());
        out.push_back((fs::path(program) / VELMORA_ASSETS_FROM_PROGRAM).lexically_normal().string());
    }
    out.push_back(VELMORA_INSTALLED_ASSETS);
    // Read once: the program's build folder does not move while it runs.
    static const std::string sourceTree = sourceTreeOfBuildFolder(program);
    if (!sourceTree.empty()) out.push_back((fs::path(sourceTree) / "assets").string());
    return out;
}

std::string find() {
    // Returned without checking that it exists, so a wrong override is not replaced by another
    // candidate.
    if (std::string o = currentOverride(); !o.empty()) return o;
    for (const std::string& c : candidates())
        if (isFolder(c)) return c;
    return {};
}

}  // namespace AssetLocator
}  // namespace engine
