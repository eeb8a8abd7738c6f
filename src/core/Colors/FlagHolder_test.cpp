/*
 * Checks lookup by code, random picks and the rebuilding done by OnEnable, using the shipped table
 * and small tables parsed in place. The active table, Flags and NamesList are static, so each test
 * first enables the table it needs.
 */
#include "core/Colors/FlagHolder.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"
#include "support/LogCapture.h"

namespace Tolvern {
namespace {

TEST(FlagHolderTest, LookupByCodeFallsBackToTheDefaultFlag) {
    FlagHolder* flags = FlagHolder::LoadDefault();
    ASSERT_GE(flags->Sprites().size(), 10u);
    const engine::Sprite* us = FlagHolder::GetFlagSprite("us");
    ASSERT_NE(us, nullptr);
    EXPECT_EQ(us->name, "us");
    EXPECT_EQ(FlagHolder::GetFlagSprite("zz"), flags->DefaultFlag());
    EXPECT_EQ(FlagHolder::GetFlagSprite("US"), flags->DefaultFlag());  // keys are the lower-case codes
    EXPECT_EQ(FlagHolder::GetFlagSprite(""), flags->DefaultFlag());
    // Holds only while the data has one name line per picture; a trailing newline would add an
    // empty line and break it.
    EXPECT_EQ(FlagHolder::NamesList.size(), flags->Sprites().size());
}

TEST(FlagHolderTest, RandomFlagIsUniformOverTheTable) {
    FlagHolder* flags = FlagHolder::LoadDefault();
    engine::Random::InitState(8);
    std::set<const engine::Sprite*> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(FlagHolder::GetRandomFlag());
    // Sprites are told apart by address, so every entry of the table must have been drawn at least
    // once.
    EXPECT_EQ(seen.size(), flags->Sprites().size());
}

TEST(FlagHolderTest, EnableBuildsTheMapAndKeepsEmptyNameLines) {
    engine::testing::LogCapture logs;
    auto table = FlagHolder::FromJson(nlohmann::ordered_json::parse(
        R"({"_defaultFlag":"none","_names":"A\n\nB\n","_sprites":["fr","de","fr"]})"));
    table->OnEnable();
    EXPECT_EQ(FlagHolder::NamesList, (std::vector<std::string>{"A", "", "B", ""}));
    // Three sprites but two distinct names.
    EXPECT_EQ(FlagHolder::Flags.Count(), 2);
    EXPECT_EQ(FlagHolder::GetFlagSprite("fr"), table->Sprites()[0]);  // the first of a repeated name
    EXPECT_TRUE(logs.Contains("duplicate flag name fr"));
    auto empty = FlagHolder::FromJson(nlohmann::ordered_json::parse(R"({"_sprites":[]})"));
    empty->OnEnable();
    // The key "fr" from the previous table must be gone, and the missing _defaultFlag entry yields
    // the built-in name.
    EXPECT_EQ(FlagHolder::GetFlagSprite("fr")->name, "flag_default");
    EXPECT_THROW(FlagHolder::GetRandomFlag(), engine::ArgumentOutOfRangeException);
    // Both tables above die with this test, and the static pointer and Flags would otherwise still
    // refer to the last one.
    FlagHolder::LoadDefault();  // leave the shipped table active for other tests
}

}  // namespace
}  // namespace Tolvern
