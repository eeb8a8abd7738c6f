// Feeds arbitrary text to both JSON dialects' record readers. Only JsonException may escape a
// read; anything else (a crash, another exception, a sanitizer report) is a fault.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/JsonConvert.h"
#include "engine/codec/JsonUtility.h"

namespace {

// Reads one input as an Outer in each of two JSON dialects, writes the result out and reads that
// text again. Outer and Inner only give the readers a spread of member shapes to fill, and their
// Reflect lists hand those members to the engine.
enum class Kind { A, B, C };
TOLVERN_ENUM(Kind, A, B, C)

struct Inner {
    int Id = 0;
    float Value = 0;
    std::string Text;
    static constexpr auto Reflect() {
        using T = Inner;
        return engine::Members(TOLVERN_FIELD(Id), TOLVERN_FIELD(Value), TOLVERN_FIELD(Text));
    }
};

struct Outer {
    // The scalars have initialisers so that a member the reader leaves unset still holds a
    // definite value when the record is written out.
    int Count = 0;
    unsigned Flags = 0;
    long long Big = 0;
    bool On = false;
    double Ratio = 0;
    Kind Mode = Kind::A;
    std::vector<Inner> Items;
    std::vector<std::vector<int>> Grid;
    // JSON object keys are always text, so the enum and int keys here need a conversion that
    // ByName does not.
    std::map<Kind, bool> ByKind;
    std::map<int, std::string> ByNumber;
    std::map<std::string, Inner> ByName;
    std::optional<Inner> Extra;
    engine::Vector3 Position;
    engine::Bounds Box;
    static constexpr auto Reflect() {
        using T = Outer;
        return engine::Members(TOLVERN_FIELD(Count), TOLVERN_FIELD(Flags), TOLVERN_FIELD(Big),
                               TOLVERN_FIELD(On), TOLVERN_FIELD(Ratio), TOLVERN_FIELD(Mode),
                               TOLVERN_FIELD(Items), TOLVERN_FIELD(Grid), TOLVERN_FIELD(ByKind),
                               TOLVERN_FIELD(ByNumber), TOLVERN_FIELD(ByName), TOLVERN_FIELD(Extra),
                               TOLVERN_FIELD(Position), TOLVERN_FIELD(Box));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // This views the fuzzer's buffer without copying it, and no zero byte ends it, so readers must
    // stop at size.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Outer o = engine::JsonConvert::DeserializeObject<Outer>(text);
        // What was read must write and read back.
        engine::JsonConvert::DeserializeObject<Outer>(engine::JsonConvert::SerializeObject(o));
    } catch (const engine::JsonException&) {
    }
    // A separate try lets this dialect see the text even when the first one refused it.
    try {
        Outer o = engine::JsonUtility::FromJson<Outer>(text);
        engine::JsonUtility::FromJson<Outer>(engine::JsonUtility::ToJson(o, true));
    } catch (const engine::JsonException&) {
    }
    return 0;
}
