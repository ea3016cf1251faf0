#pragma once

#include <string>
#include <vector>

namespace engine {

// Bits per channel of the GL surface the app asks for.
struct GLContextAttrs {
    int redBits = 5;
    int greenBits = 6;
    int blueBits = 5;
    int alphaBits = 0;
    int depthBits = 16;
    int stencilBits = 0;
    bool operator==(const GLContextAttrs& o) const {
        return redBits == o.redBits && greenBits == o.greenBits && blueBits == o.blueBits &&
               alphaBits == o.alphaBits && depthBits == o.depthBits && stencilBits == o.stencilBits;
    }
};

// The application object. The game subclasses it (one instance; the newest
// one constructed is the current one) and the host calls its hooks:
// initGLContextAttrs, then applicationDidFinishLaunching (run()), then pairs
// of applicationDidEnterBackground / applicationWillEnterForeground.
class Application {
public:
    Application();
    virtual ~Application();

    // The current application; a plain one is made on first use when the
    // game has not made its own.
    static Application* getInstance();
    // Forgets the version text, the opened links and the GL attributes and
    // drops a plain instance made by getInstance() (tests).
    static void reset();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Runs the start-up hooks in the engine's order; answers the launch hook's
    // result.
    bool run();

    // The app's version text (a setting; "1.0.0" unless set).
    std::string getVersion() const;
    static void setVersion(const std::string& version);

    // Records the link (nothing is opened on the headless host); false for an
    // empty link.
    bool openURL(const std::string& url);
    static std::vector<std::string> openedURLs();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
};

}  // namespace engine
