// Headless host: reads the command line and runs one mode. Each mode is a flag
// with its own group of options; an option of another mode is an error.
// Exit codes: 0 done, 1 the run failed, 2 bad arguments.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "BootCommand.h"
#include "DemoCommand.h"
#include "HostOutput.h"
#include "MapCommand.h"
#include "PlayCommand.h"
#include "NumberChecks.h"
#include "ServiceAddresses.h"
#include "ServicesCommand.h"
#include "SimulateCommand.h"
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

// Turns the modes into CLI11 rules, which the parser then enforces. `--plays 5` alone is refused
// because it needs --simulate, and `--press-play --map` because an option of the default mode
// excludes the other modes' flags. The default mode has no flag, so its options need nothing.
void keepModesApart(const std::vector<Mode>& modes) {
    for (const Mode& mode : modes) {
        for (CLI::Option* option : mode.options)
            if (mode.flag) option->needs(mode.flag);
        for (const Mode& other : modes) {
            // A mode is recognised by its address, so both loops must go over the same vector by
            // reference; with copies a mode would exclude its own flag.
            if (&other == &mode || !other.flag) continue;
            if (mode.flag) mode.flag->excludes(other.flag);
            for (CLI::Option* option : mode.options) option->excludes(other.flag);
        }
    }
}

// The game's data folder, or empty (and a message) when none is found.
std::string findAssets(const std::string& override) {
    // The override must be set before find() is called, as find() takes no argument.
    engine::AssetLocator::setOverride(override);
    std::string found = engine::AssetLocator::find();
    // A CLI11 validator answers with an error text, so an empty answer means that the folder
    // exists.
    if (!found.empty() && CLI::ExistingDirectory(found).empty()) return found;
    std::fprintf(stderr, "velmora: no assets folder found; looked in:\n");
    for (const std::string& c : engine::AssetLocator::candidates()) std::fprintf(stderr, "  %s\n", c.c_str());
    std::fprintf(stderr, "velmora: name one with --assets DIR\n");
    return {};
}

// A run whose report did not reach its reader failed, whatever it did.
int finishOutput(int status) {
    // stdout is buffered, so a full disk or a closed pipe may show only at this flush; ferror also
    // catches a write that failed earlier in the run.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "velmora: cannot write the output\n");
        // A run that already failed keeps its own code: 2 stays 2, and only 0 becomes 1.
        return status == 0 ? kRunFailed : status;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Velmora's headless host: runs the game on a virtual clock and prints what happens.\n"
        "Without a mode flag it boots the game through its real start-up path.",
        "velmora"};
    std::string assets;
    app.add_option("--assets", assets, "The game's data folder (default: found beside the program)")
        ->type_name("DIR")
        ->check(CLI::Validator(CLI::ExistingDirectory).description(""));

    // The default mode boots the game through its real start-up path; the
    // demo scene runs instead with --demo. Both run for --seconds.
    BootOptions boot;
    DemoOptions demo;
    // -1 means not given, which the range check keeps a user from typing. Boot and demo have
    // different defaults, so the value is copied to one of them only when it is 0 or more.
    double seconds = -1;
    CLI::Option_group* bootGroup = app.add_option_group("Boot", "The default mode: the game as a device starts it");
    Mode bootMode;
    CLI::Option* secondsOption = bootGroup->add_option("--seconds", seconds, "Virtual seconds to run (boot 8, demo 3)")
                                     ->type_name("N")
                                     ->check(numberIn(0, 3600));
    CLI::Option* backgroundOption =
        bootGroup->add_option("--background", boot.backgroundAt, "Second of the run the app goes to the background")
            ->type_name("S")
            ->check(numberIn(0, 3600));
    CLI::Option* foregroundOption =
        bootGroup->add_option("--foreground", boot.foregroundAt, "Second of the run the app comes back")
            ->type_name("S")
            ->check(numberIn(0, 3600));
    // Each needs the other, so the two times come together or not at all. Their order is checked
    // after parsing, since a validator sees only one option's text.
    backgroundOption->needs(foregroundOption);
    foregroundOption->needs(backgroundOption);
    CLI::Option* pressPlayOption = bootGroup->add_flag("--press-play", boot.pressPlay, "Press the title's Play button");
    CLI::Option* videoOption =
        bootGroup
            ->add_option("--complete-video-after", boot.completeVideoAfter,
                         "Seconds of playback after which the narrative video completes")
            ->capture_default_str()
            ->type_name("S")
            ->check(numberIn(0, 3600));
    Mode demoMode;
    demoMode.flag = bootGroup->add_flag("--demo", "Run the demo scene instead (a framed pop-up slides in and out)");
    // --seconds is left out of this list because keepModesApart would then make it exclude --demo,
    // which uses it too; its exclusions are set by hand further down.
    bootMode.options = {backgroundOption, foregroundOption, pressPlayOption, videoOption};

    SimulateOptions sim;
    CLI::Option_group* simGroup = app.add_option_group(
        "Simulate", "Plays levels many times with the level simulator's move choice and writes their CSV files");
    Mode simMode;
    // The upper bound only keeps the number within an int. How many levels there are is known once
    // the assets are loaded, so runSimulation checks that.
    const CLI::Validator levelNumber = wholeNumberIn(1, INT32_MAX);
    // A transform may rewrite the text before it is converted, which is how "all" ends up as 0 in
    // an int. A typed 0 fails levelNumber, whose range starts at 1, so only "all" can select the
    // whole list.
    const CLI::Validator levelOrAll(
        [levelNumber](std::string& text) {
            if (text == "all") {
                text = "0";  // every level of the list
                return std::string();
            }
            return levelNumber(text);
        },
        "whole number from 1 to the last level, or all");
    simMode.flag = simGroup->add_option("--simulate", sim.level, "The level to simulate, or all")
                       ->type_name("LEVEL|all")
                       ->transform(levelOrAll);
    simMode.options.push_back(simGroup->add_option("--plays", sim.plays, "Plays to run")
                                  ->capture_default_str()
                                  ->type_name("N")
                                  ->transform(wholeNumberIn(1, kMaxPlays)));
    simMode.options.push_back(simGroup->add_option("--out", sim.outDir, "Folder of the CSV files")
                                  ->type_name("DIR")
                                  ->description("Folder of the CSV files (default: the system's temporary folder)"));
    // The seed serves every mode that plays a level: --simulate, --play, --map.
    uint32_t seed = 1;
    // This belongs to no mode's list, as an option there needs exactly that mode's flag. The rule
    // that one of three flags must be present is checked after parsing.
    CLI::Option* seedOption =
        app.add_option("--seed", seed, "Seed of the first play (simulate: each next play adds 1)")
            ->capture_default_str()
            ->type_name("S")
            ->transform(wholeNumberIn(0, UINT32_MAX));

    // Pictures of the screens serve every mode that shows them: boot, demo, --play, --map.
    std::string screensFolder;
    // The validator only looks and creates nothing, so a refused command line leaves no new folder
    // behind.
    CLI::Option* screensOption =
        app.add_option("--screens", screensFolder,
                       "Folder to write a PNG of the screen to at each scene change printed (1080 x 1920, "
                       "one pixel per design point; default: none); made when missing")
            ->type_name("DIR")
            ->check(CLI::Validator(
                [](std::string& dir) -> std::string {
                    // The overloads that take an error code do not throw, so an unreadable path
                    // ends as a message and not as an exception.
                    std::error_code ec;
                    const std::filesystem::path path(dir);
                    if (std::filesystem::exists(path, ec))
                        return std::filesystem::is_directory(path, ec) ? "" : dir + " is not a folder";
                    // A bare name such as "shots" has no parent and passes; "a/shots" passes only
                    // when "a" is already a folder.
                    const std::filesystem::path parent = path.parent_path();
                    if (parent.empty() || std::filesystem::is_directory(parent, ec)) return "";
                    return "no folder " + parent.string() + " to make " + dir + " in";
                },
                "", "folder"));

    PlayOptions play;
    CLI::Option_group* playGroup =
        app.add_option_group("Play", "Starts a level as a map node does and plays it in its scene, then goes on");
    Mode playMode;
    playMode.flag = playGroup->add_option("--play", play.level, "The level to play")
                        ->type_name("LEVEL")
                        ->transform(wholeNumberIn(1, INT32_MAX).description("whole number from 1 to the last level"));

    MapOptions map;
    CLI::Option_group* mapGroup = app.add_option_group(
        "Map", "Boots to the level map, plays the player's level and follows the pointer to the next one");
    Mode mapMode;
    mapMode.flag = mapGroup->add_flag("--map", "Run the map's road");
    mapMode.options.push_back(mapGroup->add_option("--levels", map.levels, "Levels to follow the road through")
                                  ->capture_default_str()
                                  ->type_name("N")
                                  ->transform(wholeNumberIn(1, 1000)));

    ServicesOptions services;
    CLI::Option_group* servicesGroup =
        app.add_option_group("Services", "Registers a device with the maker services and sends its analytics");
    Mode servicesMode;
    // services.mode holds "local" from the start, so its value does not tell whether this mode was
    // asked for; the option itself is tested for that.
    servicesMode.flag = servicesGroup->add_option("--services", services.mode, "Where the services run")
                            ->type_name("WHERE")
                            ->check(CLI::IsMember({"local", "remote"}));

    // The modes that go online (the boot and --services remote) can be sent
    // to a running maker services server.
    ServiceAddresses addresses;
    CLI::Option* apiOption = app.add_option("--api", addresses.api, "Base URL of the maker's web API (boot, --services remote)")
                                 ->type_name("URL")
                                 ->check(CLI::Validator(ServiceAddresses::check, "URL"));
    CLI::Option* gatewayOption =
        app.add_option("--gateway", addresses.gateway, "Base URL of the API gateway (boot, --services remote)")
            ->type_name("URL")
            ->check(CLI::Validator(ServiceAddresses::check, "URL"));
    // The addresses serve two modes, so they too stay out of the modes' lists and exclude the
    // offline flags one by one. `--services local --api URL` gets through the parser and is turned
    // down by runServices.
    for (CLI::Option* offline : {demoMode.flag, simMode.flag, mapMode.flag, playMode.flag}) {
        apiOption->excludes(offline);
        gatewayOption->excludes(offline);
    }

    // Must come after the modes have their flags and options, as the list copies them as they are
    // now. The copies hold pointers to options that the app owns, so the rules reach the real
    // ones.
    keepModesApart({bootMode, demoMode, simMode, servicesMode, mapMode, playMode});
    // The boot, the demo, --map and --play remain free to use --screens.
    for (CLI::Option* other : {simMode.flag, servicesMode.flag}) screensOption->excludes(other);
    // --seconds serves the boot and the demo alike.
    for (CLI::Option* other : {simMode.flag, servicesMode.flag, mapMode.flag, playMode.flag})
        secondsOption->excludes(other);

    try {
        // Asking for help also arrives as an exception. CLI::Success derives from CLI::ParseError,
        // so it has to be caught first, or --help would end as a bad argument.
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);  // --help: the text on stdout, exit 0
    } catch (const CLI::ParseError& e) {
        // Prints its own message and returns 2 for any parse error, where app.exit would give
        // CLI11's own code for each kind.
        std::fprintf(stderr, "velmora: %s\nRun with --help for the options.\n", e.what());
        return kBadArguments;
    }

    // An option tests true when it was given, whatever its value, so `--seed 1` without one of
    // these modes is refused although 1 is the default.
    if (*seedOption && !*simMode.flag && !*mapMode.flag && !*playMode.flag) {
        std::fprintf(stderr,
                     "velmora: --seed needs one of --simulate, --play, --map\nRun with --help for the options.\n");
        return kBadArguments;
    }
    // The shared values are filled by the parse, so they can be handed to the modes only now.
    // Setting them for modes that will not run does no harm.
    services.addresses = addresses;
    boot.addresses = addresses;
    sim.seed = seed;
    map.seed = seed;
    play.seed = seed;

    // The assets are looked for after the parse, so --help and argument errors work without them.
    // The search path must be set before a mode runs, as the modes read their files through it.
    const std::string assetsFolder = findAssets(assets);
    if (assetsFolder.empty()) return kRunFailed;
    engine::FileUtils::getInstance()->setSearchPaths({assetsFolder});
    if (!screensFolder.empty()) {
        std::error_code ec;
        // An existing folder is not an error here, so a second run can write into the same one.
        std::filesystem::create_directories(screensFolder, ec);
        if (ec) {
            std::fprintf(stderr, "velmora: cannot make the screens folder %s: %s\n", screensFolder.c_str(),
                         ec.message().c_str());
            return kRunFailed;
        }
        HostOutput::setScreensFolder(screensFolder);
    }
    int status = 0;
    // The parser lets through at most one mode flag, so the order of these branches does not
    // matter, and no flag at all means the boot.
    if (*simMode.flag)
        status = runSimulation(sim);
    else if (*servicesMode.flag)
        status = runServices(services);
    else if (*mapMode.flag)
        status = runMap(map);
    else if (*playMode.flag)
        status = runPlay(play);
    else if (*demoMode.flag) {
        // 0 counts as given; only the -1 from above leaves the mode's own default.
        if (seconds >= 0) demo.seconds = seconds;
        status = runDemo(demo);
    } else {
        if (seconds >= 0) boot.seconds = seconds;
        // Going to the background at 5 and coming back at 3 is refused, while equal times pass.
        if (boot.backgroundAt >= 0 && boot.foregroundAt < boot.backgroundAt) {
            std::fprintf(stderr, "velmora: --foreground %g comes before --background %g\n", boot.foregroundAt,
                         boot.backgroundAt);
            return kBadArguments;
        }
        status = runBoot(boot);
    }
    // Must stay the last step, after the mode has printed its report, or a write failure would go
    // unnoticed.
    return finishOutput(status);
}
