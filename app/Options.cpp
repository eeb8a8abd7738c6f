/*
 * Turns the program's arguments into an Options value, or into a request for help, for the version
 * or for an error message. ParseCommandLine goes through the arguments once from left to right and
 * returns at the first thing that ends the parse, so a bad value before "--help" is an error and
 * one after it is not read. Number and mode values pass a checker before they count, and text
 * values must at least not be empty. The mode names in the error and in the help both come from
 * kModes, so a mode added there shows up in both. Nothing is printed or opened here; that is left
 * to the caller.
 */
#include "app/Options.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/MatchRun.h"

namespace Tolvern::App {

namespace {

constexpr const char* kVersion = "1.0.0";

// A whole decimal number that fits an int: no fraction, no exponent, nothing after it.
bool WholeNumber(const std::string& text, int& out) {
    // `out` is written only on success, so a refused text leaves the caller's default in place.
    if (text.empty()) return false;
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    // A sign alone is refused here; the digit loop below would have nothing to check and strtoll
    // would read it as 0.
    if (i == text.size()) return false;
    // strtoll skips leading spaces and stops quietly at the first character it cannot use, so " 5"
    // or "3.7" would pass as 5 and 3. Checking for digits first rules both out, and `end` needs no
    // look afterwards.
    for (size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Two limits are tested: ERANGE catches what does not fit a long long, and the comparison
    // catches what fits there but not in an int, such as 2147483648.
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// A finite number above 0 written wholly as a number.
bool PositiveSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // `end` must have reached the end of the text: for "3s" it stops at the 's'. "1e999" overflows
    // and sets ERANGE, while "inf" and "nan" are valid to strtod and are refused by isfinite. Like
    // WholeNumber, this leaves `out` alone on failure.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v) || !(v > 0)) return false;
    out = v;
    return true;
}

std::string ModeList() {
    std::string list;
    // The separator goes before each flag but the first, giving "team-brawl, deathmatch, ..." in
    // the table's order.
    for (const auto& m : kModes) list += (list.empty() ? "" : ", ") + std::string(m.flag);
    return list;
}

}  // namespace

// Starts from the defaults in Options and overwrites what the arguments name. A repeated option
// replaces its earlier value, except for --input and --input-line, which collect. On an error the
// options hold whatever was read up to then, so look at `action` before using them.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    Options& o = result.options;
    // Returns a copy of the result with the error filled in, so that each refusal below is a
    // single return statement.
    auto fail = [&result](std::string why) {
        result.action = ParsedCommandLine::Action::Error;
        result.error = std::move(why);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // "--" as the last argument is accepted; with anything after it, the first such
            // argument is named in the error.
            if (i + 1 < args.size()) return fail("unexpected argument '" + args[i + 1] + "'");
            break;
        }
        if (arg == "-h" || arg == "--help") {
            // Returns at once with the options read so far: "--offline -h" gives Help, and
            // arguments after it are not checked.
            result.action = ParsedCommandLine::Action::Help;
            return result;
        }
        if (arg == "--version") {
            result.action = ParsedCommandLine::Action::Version;
            return result;
        }
        // Everything past this point is "--" and at least one more character. The size test also
        // catches "-", "-x" and the empty argument, which the lines below sort into unknown
        // options and stray arguments.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            if (!arg.empty() && arg[0] == '-') return fail("unknown option '" + arg + "'");
            return fail("unexpected argument '" + arg + "'");
        }
        std::string name = arg;
        std::string value;
        bool inlineValue = false;
        // Splits at the first '=', so a value may contain more of them: "--log=a=b" gives the
        // value "a=b".
        if (auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        // Options without a value.
        bool* flag = name == "--online" || name == "--offline" ? nullptr
                     : name == "--realtime"                  ? &o.realtime
                     : name == "--verbose"                   ? &o.verbose
                     : name == "--raw-masks"                 ? &o.rawMasks
                     : name == "--tutorials-done"            ? &o.tutorialsDone
                                                             : nullptr;
        if (flag || name == "--online" || name == "--offline") {
            // Tests whether there was an '=', not whether text followed it, so "--verbose=" is
            // refused as well.
            if (inlineValue) return fail("option '" + name + "' takes no value");
            if (flag) *flag = true;
            if (name == "--online") o.online = true;
            // Both options write the same field, so the later one on the command line wins.
            if (name == "--offline") o.online = false;
            continue;
        }
        // An option that takes a value needs an entry here and a branch in the chain below. With
        // the entry alone, it would be accepted and its value dropped without a word.
        static const char* const kWithValue[] = {"--mode",  "--seconds",  "--seed",     "--input",
                                                 "--input-line", "--out", "--log",     "--geoip-url", "--levels-played", "--gems",
                                                 "--time-host", "--archive-url", "--server-info-url",
                                                 "--remote-config-url"};
        bool known = false;
        for (const char* n : kWithValue) known = known || name == n;
        // Comes before the value is fetched, so that a misspelt last option is reported as unknown
        // and not as lacking a value.
        if (!known) return fail("unknown option '" + name + "'");
        if (!inlineValue) {
            if (i + 1 >= args.size()) return fail("option '" + name + "' needs a value");
            // Takes the next argument whatever it looks like, which is what lets "--seed -7" work.
            // Moving `i` forward keeps the loop from reading the value as an option.
            value = args[++i];
        }
        if (name == "--mode") {
            if (!ModeByFlag(value)) return fail("unknown mode '" + value + "' (" + ModeList() + ")");
            // Keeps the flag's text and not the table entry; whoever needs the mode's script looks
            // it up again with ModeByFlag.
            o.mode = value;
        } else if (name == "--seconds") {
            if (!PositiveSeconds(value, o.seconds))
                return fail("--seconds '" + value + "': not a finite number of seconds above 0");
            // Tells a given "--seconds 3" from the default of 3.0, since the help promises another
            // default when --mode is used.
            o.secondsGiven = true;
        } else if (name == "--seed") {
            if (!WholeNumber(value, o.seed))
                return fail("--seed '" + value + "': not a whole number from " + std::to_string(INT_MIN) + " to " +
                            std::to_string(INT_MAX));
            // Every int is a valid seed, 0 included, so a separate flag has to say that one was
            // given.
            o.seeded = true;
        } else if (name == "--levels-played") {
            // WholeNumber lets a sign through, so the lower limit matters: -1 in this field means
            // that no count was given. The same holds for --gems.
            if (!WholeNumber(value, o.levelsPlayed) || o.levelsPlayed < 0 || o.levelsPlayed >= 1000000)
                return fail("--levels-played '" + value + "': not a whole number from 0 to 999999");
        } else if (name == "--gems") {
            if (!WholeNumber(value, o.gems) || o.gems < 0 || o.gems >= 1000000)
                return fail("--gems '" + value + "': not a whole number from 0 to 999999");
        } else if (value.empty()) {
            // The position in the chain matters. The options above report an empty value in their
            // own words; for those below, this one check serves them all, because an empty string
            // in Options stands for "not given".
            return fail("option '" + name + "' needs a value that is not empty");
        } else if (name == "--input") {
            // Files and lines are kept in two lists: each keeps its own order, but how the two
            // were mixed on the command line is lost.
            o.inputFiles.push_back(value);
        } else if (name == "--input-line") {
            o.inputLines.push_back(value);
        } else if (name == "--out") {
            o.outDir = value;
        } else if (name == "--log") {
            o.logFile = value;
        } else if (name == "--geoip-url") {
            o.geoIpUrl = value;
        } else if (name == "--time-host") {
            o.timeHost = value;
        } else if (name == "--archive-url") {
            o.archiveUrl = value;
        } else if (name == "--server-info-url") {
            // An origin: scheme and host (and port), no path; the endpoints' paths are fixed.
            const bool https = value.rfind("https://", 0) == 0, http = value.rfind("http://", 0) == 0;
            // Cuts off the scheme, 8 characters for https and 7 for http. With neither prefix the
            // whole text stays, and the test below refuses it for the missing scheme.
            const std::string host = value.substr(https ? 8 : http ? 7 : 0);
            // A slash after the host counts as a path, so an origin that ends in '/' is refused
            // too. A port passes, since ':' is not in the list.
            if ((!https && !http) || host.empty() || host.find_first_of("/?# ") != std::string::npos)
                return fail("--server-info-url '" + value + "': not an http:// or https:// origin (scheme and host only)");
            o.serverInfoUrl = value;
        } else if (name == "--remote-config-url") {
            // Checks the scheme and leaves the rest as given, because this address may carry a
            // path, unlike the origin above.
            if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0)
                return fail("--remote-config-url '" + value + "': not an http:// or https:// address");
            o.remoteConfigUrl = value;
        }
    }
    // Reached with `action` still at Run; no arguments at all end here too, with the defaults.
    return result;
}

std::string VersionText() { return std::string("tolvern ") + kVersion + "\n"; }

// The defaults and limits in this text are typed in by hand, so a change in Options or in the
// parser has to be repeated here. The mode list is the exception, and it makes its line grow: with
// 29 characters before it and 61 of flags, the line is 90 long. Options_test.cpp allows 100, which
// leaves room for ", " and one more flag of 8 characters.
std::string HelpText() {
    return "usage: tolvern [options]\n"
           "Runs the game headless: the loader, the main menu and, with --mode, one match to its result.\n"
           "Options take their value as '--name value' or '--name=value'.\n"
           "  --mode M           start mode M from the main menu with its bundled script and run to its\n"
           "                     result: " + ModeList() + "\n"
           "                     (first-session: a new player's first session, from a fresh save only,\n"
           "                     with --seed 3: the tutorial, the menu tutorials, three team brawls, the\n"
           "                     first box by its timer, the shop's daily box and the hero way's skin box,\n"
           "                     run to the script's end)\n"
           "  --seconds N        game time to run (a number above 0): at least N seconds (default 3);\n"
           "                     with --mode, at most N seconds to reach a result (default 600;\n"
           "                     first-session: 1800)\n"
           "  --input FILE       play the input script FILE (repeatable)\n"
           "  --input-line TEXT  play one more script line (repeatable)\n"
           "  --out DIR          when a match ends, write to DIR each paintable's paint in the teams'\n"
           "                     colours and a top-down picture of the whole level with a legend of\n"
           "                     the teams that painted (PNG)\n"
           "  --raw-masks        with --out, also each paintable's raw mask as NAME.mask.png\n"
           "  --seed N           seed the random generator (a whole number)\n"
           "  --levels-played N  developer tool: store N levels played in the save before the start\n"
           "                     (bots' guns widen with it: from 23 on every bot gun type is drawn)\n"
           "  --gems N           developer tool: store a balance of N gems in the save before the start\n"
           "  --tutorials-done   developer tool: store the tutorial match and the first menu tutorial\n"
           "                     step as done before the start (a won match then hands out a loot box)\n"
           "  --online           the device has a network (the default)\n"
           "  --offline          the device has no network (a team brawl then leaves at its end) and\n"
           "                     the online services are off (the time service is not started)\n"
           "  --geoip-url URL    ask this geo-IP service instead of the built-in loopback stand-in\n"
           "  --time-host HOST   ask this time service (https://HOST/time.php) instead of the stand-in\n"
           "  --archive-url URL  use this cloud archive instead of the stand-in\n"
           "  --server-info-url URL\n"
           "                     ask the publisher's server information (server time and address) of\n"
           "                     this origin (https://HOST[:PORT]) instead of the stand-in\n"
           "  --remote-config-url URL\n"
           "                     send the remote-configuration events to this service (HTTP or HTTPS)\n"
           "                     instead of the stand-in; the API token comes from the environment\n"
           "                     variable TOLVERN_REMOTE_CONFIG_TOKEN\n"
           "  --log FILE         write the game's log to FILE (default: tolvern.log in the data folder)\n"
           "  --verbose          also show every game log line on the console (stderr)\n"
           "  --realtime         pace frames to the target frame rate (long frames clamp to 1/3 s)\n"
           "  -h, --help         show this text and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "Without the service options nothing leaves this machine: the geo-IP, time, server\n"
           "information, cloud archive and remote-configuration services are stand-ins the game starts\n"
           "on 127.0.0.1. The time service (HTTPS, this machine's UTC time, a certificate made at start\n"
           "that only the game trusts) gives the loot-box timers their server time and also answers the\n"
           "server information; it is not started with --offline, when the server information is not\n"
           "asked (no request is sent). One line, \"[platform] ...\", names the build's channel and\n"
           "version and what the server information said. The run's last lines name what each loot-box\n"
           "slot holds (\"[result] slot N: ...\") and the wallet (\"[wallet] after: ...\", as \"[wallet]\n"
           "before: ...\" named it when the menu first came up).\n"
           "The remote-configuration events (level starts and ends, watched advertisements, pings) are\n"
           "queued in ATCache.json in the data folder and sent one at a time; each reply prints a\n"
           "\"[remote] reply: ...\" line. With --offline they are not sent and wait in the queue.\n"
           "\n"
           "Exit status: 0 a result (without --mode: the menu reached and the script played); 1 a failed\n"
           "start-up, a script event that could not play, a level that could not be loaded or no result\n"
           "in time; 2 bad options, a bad input script, game data that is missing or first-session on a\n"
           "used save; 3 the preferences store cannot be opened or written (refused at start, naming\n"
           "the file; or the run ends naming the values not saved).\n"
           "\n"
           "Environment:\n"
           "  TOLVERN_DATA       the game data folder (default: share/tolvern beside the binary, else data/\n"
           "                     of the source tree)\n"
           "  TOLVERN_DATA_DIR   the data folder, where the saves (prefs.db) and the log (tolvern.log)\n"
           "                     live. Default: $XDG_DATA_HOME/tolvern, else ~/.local/share/tolvern\n";
}

}  // namespace Tolvern::App
