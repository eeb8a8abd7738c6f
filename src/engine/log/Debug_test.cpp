#include "engine/log/Debug.h"

#include <gtest/gtest.h>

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
    Debug::logEnabled = false;
    Debug::LogError("hidden");
    Debug::logEnabled = true;
    Debug::RemoveSink(t);
    Debug::Log("after removal");
    Debug::SetConsoleOutput(true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "<color=red><b>Start Level Load...</b></color>");
    EXPECT_EQ(lines[1].type, LogType::Warning);
    EXPECT_EQ(lines[1].text, "保存数据\r\n");
    EXPECT_EQ(lines[2].type, LogType::Exception);
    EXPECT_EQ(lines[2].text, "FormatException: Input string was not in a correct format.");
}
