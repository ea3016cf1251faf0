/*
 * Keeps track of the current application and the settings shared by the whole process.
 * Constructors and destructors update the current pointer, and getInstance() falls back to a plain
 * instance when there is none. The shared data sits in one State behind one non-recursive mutex,
 * so no Application may be constructed or destroyed while that mutex is held.
 */
#include "engine/platform/Application.h"

#include <memory>
#include <mutex>

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    Application* current = nullptr;
    std::unique_ptr<Application> plain;  // made by getInstance() when the game made none
    std::string version = "1.0.0";
    std::vector<std::string> opened;
    GLContextAttrs glAttrs;
};

// Built on first use, so an Application constructed during static initialisation still finds it
// ready.
State& state() {
    static State s;
    return s;
}

}  // namespace

Application::Application() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.current = this;
}

Application::~Application() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // An older object destroyed after a newer one was made must not clear the newer one's entry.
    if (s.current == this) s.current = nullptr;
}

Application* Application::getInstance() {
    State& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.current) return s.current;
        // The game's object is gone; the plain one stands in again.
        if (s.plain) {
            s.current = s.plain.get();
            return s.current;
        }
    }
    // Made outside the state lock: the constructor takes it. Only one thread
    // makes the plain instance.
    static std::mutex making;
    std::lock_guard<std::mutex> once(making);
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Looks again, since a thread that waited on the making lock may find the instance already
        // made by another.
        if (s.current) return s.current;
        if (s.plain) return s.current = s.plain.get();
    }
    auto plain = std::make_unique<Application>();  // registers itself as current
    std::lock_guard<std::mutex> lock(s.mutex);
    s.plain = std::move(plain);
    // Not necessarily the plain one: a game object constructed since line-up of the lock above is
    // newer and wins.
    return s.current;
}

void Application::reset() {
    State& s = state();
    std::unique_ptr<Application> plain;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Only ownership moves here; a game-made application stays current through a reset.
        plain = std::move(s.plain);
        s.version = "1.0.0";
        s.opened.clear();
        s.glAttrs = GLContextAttrs();
    }
    // The destructor locks the state mutex, so destroying the object inside the block above would
    // deadlock.
    plain.reset();
}

bool Application::run() {
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

std::string Application::getVersion() const {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.version;
}

void Application::setVersion(const std::string& version) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.version = version;
}

bool Application::openURL(const std::string& url) {
    if (url.empty()) return false;
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.opened.push_back(url);
    return true;
}

std::vector<std::string> Application::openedURLs() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.opened;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.glAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.glAttrs;
}

}  // namespace engine
