// Headless host: reads the command line and runs one mode. Each mode is a flag
// with its own group of options; an option of another mode is an error.
// Exit codes: 0 done, 1 the run failed, 2 bad arguments.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "DemoCommand.h"
#include "NumberChecks.h"
#include "PlayCommand.h"
#include "ServicesCommand.h"
#include "SimulateCommand.h"
#include "engine/base/Log.h"
#include "engine/platform/AssetLocator.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr int kBadArguments = 2;
constexpr int kRunFailed = 1;

// Every option of a mode needs the mode's flag; a mode's flag rules out the
// other modes' flags and options.
struct Mode {
    CLI::Option* flag = nullptr;  // none for the default mode
    std::vector<CLI::Option*> options;
};

void keepModesApart(const std::vector<Mode>& modes) {
    for (const Mode& mode : modes) {
        for (CLI::Option* option : mode.options)
            if (mode.flag) option->needs(mode.flag);
        for (const Mode& other : modes) {
            if (&other == &mode || !other.flag) continue;
            if (mode.flag) mode.flag->excludes(other.flag);
            for (CLI::Option* option : mode.options) option->excludes(other.flag);
        }
    }
}

// The game's data folder, or empty (and a message) when none is found.
std::string findAssets(const std::string& override) {
    engine::AssetLocator::setOverride(override);
    std::string found = engine::AssetLocator::find();
    if (!found.empty() && CLI::ExistingDirectory(found).empty()) return found;
    std::fprintf(stderr, "velmora: no assets folder found; looked in:\n");
    for (const std::string& c : engine::AssetLocator::candidates()) std::fprintf(stderr, "  %s\n", c.c_str());
    std::fprintf(stderr, "velmora: name one with --assets DIR\n");
    return {};
}

// A run whose report did not reach its reader failed, whatever it did.
int finishOutput(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "velmora: cannot write the output\n");
        return status == 0 ? kRunFailed : status;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Velmora's headless host: runs the game on a virtual clock and prints what happens.\n"
        "Without a mode flag it runs the demo scene.",
        "velmora"};
    std::string assets;
    app.add_option("--assets", assets, "The game's data folder (default: found beside the program)")
        ->type_name("DIR")
        ->check(CLI::Validator(CLI::ExistingDirectory).description(""));

    DemoOptions demo;
    CLI::Option_group* demoGroup = app.add_option_group("Demo", "The default mode: a demo scene");
    Mode demoMode;
    demoMode.options.push_back(demoGroup->add_option("--seconds", demo.seconds, "Virtual seconds to run")
                                   ->capture_default_str()
                                   ->type_name("N")
                                   ->check(numberIn(0, 3600)));

    SimulateOptions sim;
    CLI::Option_group* simGroup = app.add_option_group("Simulate", "Plays a level with random legal moves");
    Mode simMode;
    simMode.flag = simGroup->add_option("--simulate", sim.level, "The level to play")
                       ->type_name("LEVEL")
                       ->transform(wholeNumberIn(1, INT32_MAX).description("whole number from 1 to the last level"));
    simMode.options.push_back(simGroup->add_option("--plays", sim.plays, "Plays to run")
                                  ->capture_default_str()
                                  ->type_name("N")
                                  ->transform(wholeNumberIn(1, kMaxPlays)));
    simMode.options.push_back(simGroup->add_option("--seed", sim.seed, "Seed of the first play; each next play adds 1")
                                  ->capture_default_str()
                                  ->type_name("S")
                                  ->transform(wholeNumberIn(0, UINT32_MAX)));

    PlayOptions play;
    CLI::Option_group* playGroup = app.add_option_group("Play", "Plays a level in its game scene");
    Mode playMode;
    playMode.flag = playGroup->add_option("--play", play.level, "The level to play")
                        ->type_name("LEVEL")
                        ->transform(wholeNumberIn(1, INT32_MAX).description("whole number from 1 to the last level"));
    playMode.options.push_back(playGroup->add_option("--play-seed", play.seed, "Seed of the play")
                                   ->capture_default_str()
                                   ->type_name("S")
                                   ->transform(wholeNumberIn(0, UINT32_MAX)));

    ServicesOptions services;
    CLI::Option_group* servicesGroup =
        app.add_option_group("Services", "Registers a device with the maker services and sends its analytics");
    Mode servicesMode;
    servicesMode.flag = servicesGroup->add_option("--services", services.mode, "Where the services run")
                            ->type_name("WHERE")
                            ->check(CLI::IsMember({"local"}));

    keepModesApart({demoMode, simMode, playMode, servicesMode});

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);  // --help: the text on stdout, exit 0
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "velmora: %s\nRun with --help for the options.\n", e.what());
        return kBadArguments;
    }

    const std::string assetsFolder = findAssets(assets);
    if (assetsFolder.empty()) return kRunFailed;
    engine::FileUtils::getInstance()->setSearchPaths({assetsFolder});
    int status = 0;
    if (*simMode.flag)
        status = runSimulation(sim);
    else if (*playMode.flag) {
        engine::LogCapture::setEcho(false);
        status = runPlay(play);
    }
    else if (*servicesMode.flag)
        status = runServices(services);
    else
        status = runDemo(demo);
    return finishOutput(status);
}
