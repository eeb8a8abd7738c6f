// The texts the saves turn into values: the time service's answer, the slot timers' dates, the
// numbers of the hero-way record and the reflective handler's value texts, all fed the same
// arbitrary text. Each reader keeps its promise: the Try form agrees with the throwing one, a
// throw is only the documented exception, and a date or integer that reads writes a text that
// reads back to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/codec/JsonWriter.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/DateTime.h"
#include "engine/text/NumberParse.h"
#include "saves/LootboxTimeLoader.h"
#include "saves/TimeJSON.h"
#include "saves/ValueParser.h"

namespace {

// Runs the throwing and the Try form on one text and aborts when they disagree. Both come in as
// callables, so int, unsigned and long long share the same checks.
template <class T, class Try, class Parse>
void Integer(std::string_view text, Try tryParse, Parse parse) {
    T tried{};
    const bool ok = tryParse(text, tried);
    // A refused text must leave the output at zero. It starts at zero, so a Try form that never
    // touches it passes as well.
    if (!ok && tried != T{}) std::abort();
    try {
        T parsed = parse(text);
        if (!ok || parsed != tried) std::abort();
        // The plain decimal text of an accepted value must read back as that value: a text read as
        // 7 is written as "7" and must give 7 again. A throw from this second parse is caught
        // below and aborts too, since ok is true by then.
        if (parse(std::to_string(parsed)) != parsed) std::abort();
    } catch (const engine::FormatException&) {
        if (ok) std::abort();
    } catch (const engine::OverflowException&) {
        if (ok) std::abort();
    }
}

// The same agreement check for floating-point values under a given culture. It has no
// write-and-read-back step and sets no rule for the output of a failed Try.
template <class T, class Try, class Parse>
void Real(std::string_view text, const engine::CultureInfo& culture, Try tryParse, Parse parse) {
    T tried{};
    const bool ok = tryParse(text, tried, culture);
    try {
        T parsed = parse(text, culture);
        // NaN never equals itself, so two NaN results are matched by each differing from itself; a
        // plain comparison would abort on them.
        if (!ok || !(parsed == tried || (parsed != parsed && tried != tried))) std::abort();
    } catch (const engine::FormatException&) {
        if (ok) std::abort();
    } catch (const engine::OverflowException&) {
        if (ok) std::abort();
    }
}

void TimeAnswer(std::string_view text) {
    std::optional<Tolvern::Saves::TimeJSON> answer;
    try {
        answer = Tolvern::Saves::TimeJSON::Parse(text);
    } catch (const engine::JsonException&) {
        // Text that is no JSON is a permitted refusal; any other exception type leaves the
        // function and ends the run as a crash.
        return;
    }
    if (!answer) return;
    try {
        engine::DateTime time = answer->GetDateTime();
        // A date that gets built must keep the answer's fields as they were. Month 13 or 30
        // February has to throw the range exception caught below, not roll over into a later date.
        if (time.Year() != answer->year || time.Month() != answer->month || time.Day() != answer->day ||
            time.Hour() != answer->hour || time.Minute() != answer->minute || time.Second() != answer->second)
            std::abort();
    } catch (const engine::ArgumentOutOfRangeException&) {
    }
}

void SlotDate(std::string_view text) {
    const std::string& format = Tolvern::Saves::LootboxTimeLoader::Format;
    engine::DateTime tried;
    const bool ok = engine::DateTime::TryParseExact(text, format, tried);
    try {
        engine::DateTime parsed = engine::DateTime::ParseExact(text, format);
        // Ticks are compared instead of texts, so the check is about the moment read and not about
        // how it was spelled.
        if (!ok || parsed.Ticks() != tried.Ticks()) std::abort();
        const std::string written = parsed.ToString(format);
        if (engine::DateTime::ParseExact(written, format).Ticks() != parsed.Ticks()) std::abort();
    } catch (const engine::FormatException&) {
        if (ok) std::abort();
    }
    // Two dates, as the absence between the last visit and a slot's start is worked out.
    const size_t bar = text.find('|');
    // Splits at the first bar only: "a|b|c" gives "a" and "b|c". The call stands outside the try,
    // so any exception from it counts as a failure.
    if (bar != std::string_view::npos)
        (void)Tolvern::Saves::LootboxTimeLoader::AbsenceSeconds(std::string(text.substr(0, bar)),
                                                                std::string(text.substr(bar + 1)));
}

void HandlerValue(std::string_view text) {
    using Tolvern::Saves::ValueParser;
    (void)ValueParser::ParseValue(text);
    // Each conversion has its own try, so a format refusal by the first still lets the second see
    // the text. ParseValue above has none and may not throw at all.
    try {
        (void)ValueParser::ConvertToVector3(text);
    } catch (const engine::FormatException&) {
    }
    try {
        (void)ValueParser::ParseSplitedVectorValue(text);
    } catch (const engine::FormatException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::logEnabled = false;
    // A view over the raw input, with no terminating NUL and possibly NULs inside. Empty input is
    // not skipped; it goes through the readers as empty text.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TimeAnswer(text);
    SlotDate(text);
    HandlerValue(text);
    Integer<int>(text, [](std::string_view t, int& r) { return engine::TryParseInt(t, r); },
                 [](std::string_view t) { return engine::ParseInt(t); });
    Integer<unsigned>(text, [](std::string_view t, unsigned& r) { return engine::TryParseUInt(t, r); },
                      [](std::string_view t) { return engine::ParseUInt(t); });
    Integer<long long>(text, [](std::string_view t, long long& r) { return engine::TryParseLong(t, r); },
                       [](std::string_view t) { return engine::ParseLong(t); });
    // German swaps the roles of comma and point in numbers, so a text such as "1,5" can mean
    // different values in the two cultures.
    for (const engine::CultureInfo* culture :
         {&engine::CultureInfo::InvariantCulture(), &engine::CultureInfo::GetCultureInfo("de-DE")}) {
        Real<float>(
            text, *culture,
            [](std::string_view t, float& r, const engine::CultureInfo& c) { return engine::TryParseFloat(t, r, c); },
            [](std::string_view t, const engine::CultureInfo& c) { return engine::ParseFloat(t, c); });
        Real<double>(
            text, *culture,
            [](std::string_view t, double& r, const engine::CultureInfo& c) { return engine::TryParseDouble(t, r, c); },
            [](std::string_view t, const engine::CultureInfo& c) { return engine::ParseDouble(t, c); });
    }
    return 0;
}
