/*
 * Copies a date and time to and from plain whole-number fields, and reads those fields from JSON;
 * fractions of a second are dropped.
 */
#include "saves/TimeJSON.h"

#include "engine/codec/JsonUtility.h"
#include "engine/text/Strings.h"

namespace Tolvern::Saves {

void TimeJSON::DateTimeFill(const engine::DateTime& dateTime) {
    year = dateTime.Year();
    month = dateTime.Month();
    day = dateTime.Day();
    hour = dateTime.Hour();
    minute = dateTime.Minute();
    second = dateTime.Second();
}

engine::DateTime TimeJSON::GetDateTime() const {
    return engine::DateTime(year, month, day, hour, minute, second);
}

std::optional<TimeJSON> TimeJSON::Parse(std::string_view json) {
    // Blank text is no valid JSON, so it is answered before the parser would throw on it.
    if (engine::Trim(json).empty()) return std::nullopt;
    engine::json::Json j = engine::json::Parse(json);
    if (j.is_null()) return std::nullopt;
    TimeJSON record;
    engine::json::Read(j, record, engine::json::Dialect::Utility, "");
    return record;
}

}  // namespace Tolvern::Saves
