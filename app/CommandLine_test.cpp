/*
 * Runs the parser on literal argument lists and checks the options it fills in and the kind of
 * error it gives. Read makes a new script and a new CommandLine for each call, so no case sees
 * another's values, and it overwrites the caller's error each time.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "engine/input/InputScript.h"

namespace Tolvern::App {
namespace {

CommandLine Read(std::vector<std::string> args, std::optional<CommandLineError>& err) {
    engine::InputScript script;
    CommandLine out;
    err = ParseCommandLine(args, script, out);
    return out;
}

TEST(CommandLine, OptionsAreReadAndTheirValuesChecked) {
    std::optional<CommandLineError> err;
    // "-7" is taken as the seed's value despite its dash, because the parser consumes the argument
    // after --seed whatever it looks like.
    CommandLine c = Read({"--mode", "deathmatch", "--seconds", "12.5", "--seed", "-7", "--offline", "--out", "m",
                          "--input", "a.txt", "--realtime"},
                         err);
    ASSERT_FALSE(err) << err->message;
    ASSERT_NE(c.mode, nullptr);
    EXPECT_STREQ(c.mode->flag, "deathmatch");
    EXPECT_EQ(c.seconds, 12.5);
    EXPECT_TRUE(c.secondsGiven);
    EXPECT_EQ(c.seed, -7);
    EXPECT_TRUE(c.seeded);
    EXPECT_FALSE(c.online);
    EXPECT_EQ(c.outDir, "m");
    EXPECT_EQ(c.inputs, std::vector<std::string>{"a.txt"});
    EXPECT_TRUE(c.realtime);

    // "--bogus" would be an error if it were read, so the absence of one shows that reading
    // stopped at --help.
    c = Read({"--help", "--bogus"}, err);
    EXPECT_FALSE(err);
    EXPECT_TRUE(c.help);

    // A seed is an int: numbers it cannot hold are refused, not cast.
    struct Case {
        std::vector<std::string> args;
        bool showUsage;
    };
    const Case refused[] = {
        {{"--seed", "1e20"}, true},   {{"--seed", "nan"}, true},        {{"--seed", "-3000000000"}, true},
        {{"--seed", "2147483648"}, true}, {{"--seconds", "-1"}, true},  {{"--seconds"}, true},
        {{"--out", ""}, true},        {{"--mode", "chess"}, false},     {{"--input-line", "jump 1"}, false},
    };
    for (const Case& r : refused) {
        Read(r.args, err);
        ASSERT_TRUE(err) << r.args[0];
        EXPECT_EQ(err->showUsage, r.showUsage) << err->message;
    }
    EXPECT_EQ(Read({"--seed", "2147483647"}, err).seed, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(Read({"--seed", "-2147483648"}, err).seed, -2147483647 - 1);
}

}  // namespace
}  // namespace Tolvern::App
