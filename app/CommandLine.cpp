/*
 * Walks the argument list once, left to right, and stores each option it recognises in the
 * caller's CommandLine. A missing value, a bad number or an empty output folder makes its branch
 * fail, so control falls through to the last branch, which reports the option and asks for the
 * usage text. Options read before an error stay stored, and a repeated single-value option keeps
 * its last value.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/input/InputScript.h"

namespace Tolvern::App {

namespace {

bool ParseNumber(const std::string& text, double& out) {
    // strtod stops at the first character it cannot use, so "12x" leaves end before the terminator
    // and "" leaves it at the start; both are refused. "nan" does parse, which is why callers also
    // check the range.
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && end != text.c_str();
}

// A seed is an int; a number outside that range (or not a number) would have no defined value.
bool InSeedRange(double v) {
    // The upper bound is 2147483648, which a double holds exactly, and it is excluded:
    // 2147483647.5 passes and is cut to 2147483647. NaN fails both comparisons.
    return v >= std::numeric_limits<int>::min() && v < -static_cast<double>(std::numeric_limits<int>::min());
}

}  // namespace

std::optional<CommandLineError> ParseCommandLine(const std::vector<std::string>& args, engine::InputScript& script,
                                                 CommandLine& out) {
    const size_t n = args.size();
    for (size_t i = 0; i < n; ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < n;
        double v = 0;
        if (a == "--help" || a == "-h") {
            out.help = true;
            return std::nullopt;
        } else if (a == "--seconds" && hasValue && ParseNumber(args[i + 1], v) && v >= 0) {
            out.seconds = v;
            out.secondsGiven = true;
            ++i;
        } else if (a == "--seed" && hasValue && ParseNumber(args[i + 1], v) && InSeedRange(v)) {
            out.seed = static_cast<int>(v);
            out.seeded = true;
            ++i;
        } else if (a == "--mode" && hasValue) {
            out.mode = ModeByFlag(args[i + 1]);
            if (!out.mode)
                return CommandLineError{
                    "unknown mode '" + args[i + 1] + "' (team-brawl, deathmatch, royal-battle, tutorial)", false};
            ++i;
        } else if (a == "--out" && hasValue && !args[i + 1].empty()) {
            out.outDir = args[i + 1];
            ++i;
        } else if (a == "--input" && hasValue) {
            out.inputs.push_back(args[i + 1]);
            ++i;
        } else if (a == "--input-line" && hasValue) {
            if (auto err = script.Parse(args[i + 1]))
                return CommandLineError{"--input-line \"" + args[i + 1] + "\": " + err->message, false};
            ++i;
        } else if (a == "--online") {
            out.online = true;
        } else if (a == "--offline") {
            out.online = false;
        } else if (a == "--realtime") {
            out.realtime = true;
        } else {
            return CommandLineError{"unknown or incomplete option '" + a + "'", true};
        }
    }
    return std::nullopt;
}

}  // namespace Tolvern::App
