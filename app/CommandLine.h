#pragma once
// The headless game's command line, read into options before anything starts (see Usage in
// tolvern.cpp for what each option means).
#include <optional>
#include <string>
#include <vector>

#include "app/MatchRun.h"

namespace engine {
class InputScript;
}

namespace Tolvern::App {

struct CommandLine {
    double seconds = 3.0;
    bool secondsGiven = false;
    bool realtime = false;
    bool seeded = false;
    bool online = true;
    int seed = 0;
    const ModeChoice* mode = nullptr;
    std::string outDir;
    std::vector<std::string> inputs;  // --input files, in order
    bool help = false;                // --help or -h: the options after it are not read
};

struct CommandLineError {
    std::string message;  // without the program's name
    bool showUsage = false;
};

// Reads the arguments after the program's name into `out`. Each --input-line is parsed into
// `script` as it is met. The first bad argument gives its error and stops the reading.
std::optional<CommandLineError> ParseCommandLine(const std::vector<std::string>& args, engine::InputScript& script,
                                                 CommandLine& out);

}  // namespace Tolvern::App
