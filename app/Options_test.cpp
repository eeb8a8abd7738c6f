/*
 * Checks the command line by calling ParseCommandLine with lists of strings, with no process
 * started. One table covers what is accepted and refused, and further tests look at the values
 * that end up in Options. The help text is tested for the options and names it has to mention and
 * for the width of its lines. Error messages are matched by a part, so their wording can change as
 * long as the option or value named in the table stays in them.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

using Tolvern::App::HelpText;
using Tolvern::App::ParseCommandLine;
using Action = Tolvern::App::ParsedCommandLine::Action;

// Every value is checked before the run starts, and a bad one is named in the error.
TEST(CommandLine, ValuesAreCheckedAndBadOnesNamed) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        // A piece the message must contain, mostly the refused value in its quotes; it is not
        // looked at for rows that expect no error.
        const char* errorPart;  // for errors
    };
    // Rows come in pairs around a limit where there is one: 2147483647 is the largest seed
    // accepted and 2147483648 the first refused. A new option belongs here with a good value, a
    // bad one and an empty or missing one.
    const Case cases[] = {
        {{"--seconds", "5"}, Action::Run, ""},
        {{"--seconds=0.5"}, Action::Run, ""},
        {{"--seconds", "-1"}, Action::Error, "'-1'"},
        {{"--seconds", "0"}, Action::Error, "'0'"},
        {{"--seconds", "inf"}, Action::Error, "'inf'"},
        {{"--seconds", "nan"}, Action::Error, "'nan'"},
        {{"--seconds", "1e999"}, Action::Error, "'1e999'"},
        {{"--seconds", "3s"}, Action::Error, "'3s'"},
        {{"--seed", "-7"}, Action::Run, ""},
        {{"--seed=2147483647"}, Action::Run, ""},
        {{"--seed", "3.7"}, Action::Error, "'3.7'"},
        {{"--seed", "1e20"}, Action::Error, "'1e20'"},
        {{"--seed", "2147483648"}, Action::Error, "'2147483648'"},
        {{"--seed", ""}, Action::Error, "--seed"},
        {{"--levels-played", "23"}, Action::Run, ""},
        {{"--levels-played=-1"}, Action::Error, "'-1'"},
        {{"--levels-played", "2.5"}, Action::Error, "'2.5'"},
        {{"--gems", "300"}, Action::Run, ""},
        {{"--gems=-5"}, Action::Error, "'-5'"},
        {{"--mode", "royal-battle"}, Action::Run, ""},
        {{"--mode=capture-the-flag"}, Action::Error, "unknown mode 'capture-the-flag'"},
        {{"--mode"}, Action::Error, "'--mode' needs a value"},
        {{"--out="}, Action::Error, "'--out'"},
        {{"--offline=yes"}, Action::Error, "takes no value"},
        {{"--frobnicate"}, Action::Error, "unknown option '--frobnicate'"},
        {{"-x"}, Action::Error, "unknown option '-x'"},
        {{"stray"}, Action::Error, "unexpected argument 'stray'"},
        {{"--", "stray"}, Action::Error, "unexpected argument 'stray'"},
        {{"--seconds", "-1", "--help"}, Action::Error, "'-1'"},  // read in order
        {{"--remote-config-url", "https://127.0.0.1:8443/config"}, Action::Run, ""},
        {{"--remote-config-url=http://[::1]:80/c"}, Action::Run, ""},
        {{"--remote-config-url", "ftp://host/c"}, Action::Error, "--remote-config-url 'ftp://host/c'"},
        {{"--remote-config-url="}, Action::Error, "'--remote-config-url'"},
        {{"--offline", "-h"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"--server-info-url", "https://127.0.0.1:8443"}, Action::Run, ""},
        {{"--server-info-url=http://localhost"}, Action::Run, ""},
        {{"--server-info-url", "127.0.0.1:8443"}, Action::Error, "not an http:// or https:// origin"},
        {{"--server-info-url", "https://host/api"}, Action::Error, "'https://host/api'"},
        {{"--server-info-url", "https://"}, Action::Error, "--server-info-url"},
        {{"--server-info-url"}, Action::Error, "needs a value"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        // Adds the arguments to any failure in this round, since the rows share the same lines of
        // code.
        SCOPED_TRACE(shown);
        auto parsed = ParseCommandLine(c.args);
        // EXPECT and not ASSERT, so that one failing row does not hide the rows after it.
        EXPECT_EQ(parsed.action, c.action) << parsed.error;
        // Without this condition the rows for Run, Help and Version would search an empty message
        // for an empty part, which is found and proves nothing.
        if (c.action == Action::Error) {
            EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
        }
    }
}

// Both spellings of a value give the same options; repeatable options keep their order.
TEST(CommandLine, BothValueSpellingsAndRepeatsAreKept) {
    // Mixes the two spellings on purpose, even for the same option: --input appears once in each.
    // The text after --input-line holds spaces but is one argument, and must come out as one line
    // and not four.
    auto parsed = ParseCommandLine({"--seconds=2.5", "--seed", "9", "--input", "a.txt", "--input=b.txt",
                                    "--input-line", "1 tap 1 1", "--out=dir", "--offline", "--log", "x.log",
                                    "--verbose", "--raw-masks", "--remote-config-url", "http://127.0.0.1:9/c"});
    // The fields below mean little after an error, so the test stops here and shows the message.
    ASSERT_EQ(parsed.action, Action::Run) << parsed.error;
    const auto& o = parsed.options;
    // 2.5 has an exact binary form, so comparing doubles for equality is sound here.
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_TRUE(o.secondsGiven);
    EXPECT_TRUE(o.seeded);
    EXPECT_EQ(o.seed, 9);
    EXPECT_EQ(o.inputFiles, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(o.inputLines, std::vector<std::string>{"1 tap 1 1"});
    EXPECT_EQ(o.outDir, "dir");
    EXPECT_FALSE(o.online);
    EXPECT_EQ(o.logFile, "x.log");
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.rawMasks);
    EXPECT_EQ(o.remoteConfigUrl, "http://127.0.0.1:9/c");
}

TEST(CommandLine, HelpNamesTheRemoteConfigurationService) {
    const std::string help = Tolvern::App::HelpText();
    EXPECT_NE(help.find("--remote-config-url URL"), std::string::npos);
    EXPECT_NE(help.find("TOLVERN_REMOTE_CONFIG_TOKEN"), std::string::npos);
    // Walks the text line by line: `at` is the start of a line and `next` its newline, or the end
    // of the text if the last line has none. Going on from `next` + 1 ends the loop in both cases.
    for (size_t at = 0, next; at < help.size(); at = next + 1) {
        next = help.find('\n', at);
        if (next == std::string::npos) next = help.size();
        // The width excludes the newline, and a failure prints the line that is too long. The line
        // with the mode names grows with kModes, so adding a mode can fail this test.
        EXPECT_LE(next - at, 100u) << help.substr(at, next - at);
    }
}

TEST(CommandLine, TheServerInformationOriginIsKeptAndTheHelpNamesIt) {
    auto parsed = ParseCommandLine({"--server-info-url", "https://127.0.0.1:9443"});
    ASSERT_EQ(parsed.action, Action::Run) << parsed.error;
    // The origin comes back exactly as typed, port included and with no slash added.
    EXPECT_EQ(parsed.options.serverInfoUrl, "https://127.0.0.1:9443");
    EXPECT_TRUE(ParseCommandLine({}).options.serverInfoUrl.empty());
    EXPECT_NE(HelpText().find("--server-info-url URL"), std::string::npos);
    EXPECT_NE(HelpText().find("[platform]"), std::string::npos);
}
