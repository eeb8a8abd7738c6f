#include "engine/log/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"

using namespace engine;

TEST(Debug, SinksReceiveExactTextAndLevel) {
    std::vector<LogLine> lines;
    Debug::SetConsoleOutput(false);
    int t = Debug::AddSink([&](const LogLine& l) { lines.push_back(l); });
    Debug::Log("<color=red><b>Start Level Load...</b></color>");
    Debug::LogWarning("保存数据\r\n");
    Debug::LogException(FormatException());
    // A line given as several texts is them one after the other, at the plain level.
    Debug::LogJoined({"bad _moveTarget ", "塔 3"});
    Debug::LogJoined({"", "place", ""});
    Debug::logEnabled = false;
    Debug::LogError("hidden");
    Debug::logEnabled = true;
    Debug::RemoveSink(t);
    Debug::Log("after removal");
    Debug::SetConsoleOutput(true);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, "<color=red><b>Start Level Load...</b></color>");
    EXPECT_EQ(lines[1].type, LogType::Warning);
    EXPECT_EQ(lines[1].text, "保存数据\r\n");
    EXPECT_EQ(lines[2].type, LogType::Exception);
    EXPECT_EQ(lines[2].text, "FormatException: Input string was not in a correct format.");
    EXPECT_EQ(lines[3].type, LogType::Log);
    EXPECT_EQ(lines[3].text, "bad _moveTarget 塔 3");
    EXPECT_EQ(lines[4].text, "place");
}

// A line is built in a kept buffer; a sink that logs, or adds and removes sinks, while a line
// is delivered must still see every line whole, and the outer line must survive the inner one.
TEST(Debug, SinksMayLogAndChangeSinksWhileALineIsDelivered) {
    Debug::SetConsoleOutput(false);
    std::vector<std::string> seen;
    int late = 0;
    int lateToken = -1;
    int echo = Debug::AddSink([&](const LogLine& l) {
        seen.push_back(l.text);
        if (l.text == "outer line, long enough to need the heap") {
            Debug::Log("inner");
            lateToken = Debug::AddSink([&](const LogLine&) { ++late; });
            seen.push_back("outer still reads: " + l.text);
        }
    });
    int selfRemoving = -1;
    selfRemoving = Debug::AddSink([&](const LogLine&) { Debug::RemoveSink(selfRemoving); });
    Debug::Log("outer line, long enough to need the heap");
    Debug::Log("next");
    Debug::RemoveSink(echo);
    Debug::RemoveSink(lateToken);
    Debug::SetConsoleOutput(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer line, long enough to need the heap", "inner",
                                              "outer still reads: outer line, long enough to need the heap", "next"}));
    // The sink added during the outer line hears only the lines after it: "next".
    EXPECT_EQ(late, 1);
}
