#include "core/Region/TavrinRegion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log/Debug.h"

namespace {

using TavrinGeo::TavrinRegion;

struct Warnings {
    Warnings() {
        token = engine::Debug::AddSink([this](const engine::LogLine& line) {
            if (line.type == engine::LogType::Warning) lines.push_back(line.text);
        });
    }
    ~Warnings() { engine::Debug::RemoveSink(token); }
    int token;
    std::vector<std::string> lines;
};

struct AnswerCase {
    const char* name;
    std::string body;
    bool readable;                    // a record comes out (else: no callback at all)
    std::optional<std::string> code;  // the code handed on
    bool warns;
};

class TavrinRegionAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(TavrinRegionAnswer, ReadsTheCodeOrFallsBackWithAWarning) {
    const AnswerCase& c = GetParam();
    Warnings warnings;
    std::optional<TavrinRegion::Data> data = TavrinRegion::ReadAnswer(c.body);
    ASSERT_EQ(data.has_value(), c.readable);
    if (data) EXPECT_EQ(data->geoplugin_countryCode, c.code);
    EXPECT_EQ(!warnings.lines.empty(), c.warns);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TavrinRegionAnswer,
    testing::Values(
        AnswerCase{"UpperCaseKeptAsWritten", R"({"geoplugin_countryCode":"JP"})", true, "JP", false},
        AnswerCase{"OtherMembersIgnored", R"({"geoplugin_request":"1.2.3.4","geoplugin_countryCode":"cn"})",
                   true, "cn", false},
        AnswerCase{"MissingMember", R"({"geoplugin_status":404})", true, std::nullopt, true},
        AnswerCase{"NullMember", R"({"geoplugin_countryCode":null})", true, std::nullopt, true},
        AnswerCase{"KeyCaseMatters", R"({"GEOPLUGIN_COUNTRYCODE":"JP"})", true, std::nullopt, true},
        AnswerCase{"PathLikeCode", R"({"geoplugin_countryCode":"../../x"})", true, std::nullopt, true},
        AnswerCase{"OneLetter", R"({"geoplugin_countryCode":"J"})", true, std::nullopt, true},
        AnswerCase{"EmptyCode", R"({"geoplugin_countryCode":""})", true, std::nullopt, true},
        AnswerCase{"NonAsciiCode", R"({"geoplugin_countryCode":"日本"})", true, std::nullopt, true},
        AnswerCase{"NumberCode", R"({"geoplugin_countryCode":42})", true, std::nullopt, true},
        AnswerCase{"NotJson", "<html>503 Service Unavailable</html>", false, std::nullopt, true},
        AnswerCase{"EmptyBody", "", false, std::nullopt, true},
        AnswerCase{"Truncated", R"({"geoplugin_countryCode":"J)", false, std::nullopt, true},
        AnswerCase{"TopLevelArray", R"([{"geoplugin_countryCode":"JP"}])", false, std::nullopt, true},
        AnswerCase{"BadUtf8", "{\"geoplugin_countryCode\":\"\xff\xfe\"}", false, std::nullopt, true}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

}  // namespace
