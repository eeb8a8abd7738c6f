#pragma once
// The time service's answer, and the duration record of countdown texts.
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/Reflection.h"
#include "engine/text/DateTime.h"

namespace Tolvern::Saves {

struct TimeJSON {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    void DateTimeFill(const engine::DateTime& dateTime);
    // ArgumentOutOfRangeException for an impossible date.
    engine::DateTime GetDateTime() const;

    // The record in a JSON text, read by member name (others ignored, missing ones 0); none
    // when the text holds no object (empty, "null"). Malformed text or members of the wrong
    // type throw JsonException.
    static std::optional<TimeJSON> Parse(std::string_view json);

    static constexpr bool IsSerializable = true;
    static constexpr const char* TypeFullName = "TimeJSON";
    static constexpr auto Reflect() {
        using T = TimeJSON;
        return engine::Members(TOLVERN_FIELD(year), TOLVERN_FIELD(month), TOLVERN_FIELD(day),
                               TOLVERN_FIELD(hour), TOLVERN_FIELD(minute), TOLVERN_FIELD(second));
    }
};

// A duration as hours, minutes and seconds plus its text "hh:mm:ss".
struct TimeJSONString : TimeJSON {
    std::string TextTime;

    static constexpr const char* TypeFullName = "TimeJSONString";
    static constexpr auto Reflect() {
        using T = TimeJSONString;
        return engine::Members(TOLVERN_FIELD(year), TOLVERN_FIELD(month), TOLVERN_FIELD(day),
                               TOLVERN_FIELD(hour), TOLVERN_FIELD(minute), TOLVERN_FIELD(second),
                               TOLVERN_FIELD(TextTime));
    }
};

}  // namespace Tolvern::Saves
