#pragma once
// The headless game's command line, GNU style: long options as "--name value" or
// "--name=value", "-h" for --help, "--" ends the options (the game takes no other arguments).
// Every value is checked here, before anything starts. A plain function of the arguments, so
// that tests and fuzz targets can call it without a process around it.
#include <string>
#include <vector>

namespace Tolvern::App {

struct Options {
    double seconds = 3.0;
    bool secondsGiven = false;
    bool seeded = false;
    int seed = 0;
    int levelsPlayed = -1;  // a developer's --levels-played count to store first; -1: none
    int gems = -1;          // a developer's --gems balance to store first; -1: none
    bool tutorialsDone = false;  // store the tutorials as done first (--tutorials-done)
    bool online = true;
    bool realtime = false;
    bool verbose = false;
    bool rawMasks = false;
    std::string mode;  // a --mode value (checked against the app's modes)
    std::string outDir;
    std::string logFile;  // empty: tolvern.log in the data folder
    std::vector<std::string> inputFiles;
    std::vector<std::string> inputLines;
    // The online services' real addresses; empty: the app's own loopback stand-ins.
    std::string geoIpUrl;
    std::string timeHost;
    std::string archiveUrl;
    std::string serverInfoUrl;  // origin of the publisher's server-information endpoints
    std::string remoteConfigUrl;
};

struct ParsedCommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    Options options;
    std::string error;  // for Error: what was wrong, naming the option and the value
};

// `args` are the arguments after the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text (stdout) and the version line.
std::string HelpText();
std::string VersionText();

}  // namespace Tolvern::App
