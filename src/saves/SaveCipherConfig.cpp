/*
 * Keeps one set of cipher values and hands out references to its members. Read builds a set from
 * the environment, checking each setting on its own, so one bad setting falls back without
 * affecting the others. Start places the set in the game state, Reload overwrites it there, and
 * the getters go through Get, which answers from the built-in set while there is no current one.
 * The lock guards the current pointer and the replacing of the values behind it.
 */
#include "saves/SaveCipherConfig.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/GameState.h"
#include "engine/log/Debug.h"

namespace Tolvern::Saves {
namespace {

// The values every earlier build used; changing them would strand existing files.
const engine::Bytes kXorKey = {0x5A, 0x3C, 0x91, 0x07, 0xE4, 0x6B, 0x2D, 0xF8};
const engine::Bytes kAesKey = {0x8C, 0x21, 0x4F, 0xD0, 0x17, 0x9A, 0x63, 0xBE, 0x05, 0x72, 0xC9,
                               0x3D, 0xE8, 0x41, 0x96, 0x2F, 0x7B, 0xA4, 0x10, 0x5E, 0xD3, 0x88,
                               0x2C, 0xF1, 0x69, 0x0B, 0xB7, 0x44, 0x9E, 0x35, 0xCA, 0x53};
const engine::Bytes kAesIV = {0x31, 0xE7, 0x0A, 0x9C, 0x52, 0xBD, 0x68, 0x14,
                              0xF9, 0x2E, 0x83, 0x47, 0xD6, 0x1B, 0xA0, 0x75};
const char* const kPass = "QWVTRK";
const char* const kSalt = "Plumb";
const char* const kIV = "t0lv3rnS4v3IV!#%";

// BuiltIn fills this struct by position, so the field order matters: swapping two fields of the
// same type would still compile but would exchange their values.
struct Values {
    engine::Bytes xorKey, aesKey, aesIV;
    std::string pass, salt, iv;
};

// Decodes exactly the given number of bytes or returns nothing. The text needs two digits per
// byte, in either case, with no prefix or separators: "1f" gives 1 * 16 + 15 = 31.
std::optional<engine::Bytes> Hex(const std::string& text, size_t bytes) {
    if (text.size() != bytes * 2) return std::nullopt;
    engine::Bytes out;
    for (size_t i = 0; i < text.size(); i += 2) {
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // A character that is not a hex digit comes back as -1, which refuses the whole text
        // instead of yielding a partial key.
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return out;
}

// An unset variable takes the fallback silently, while one that is set but refused by the check
// also logs a warning. The fallback is not checked itself, so a built-in value must already have
// the right length and characters.
template <class T, class Check>
T Setting(const char* variable, const T& fallback, Check&& check) {
    const char* raw = std::getenv(variable);
    if (!raw) return fallback;
    if (std::optional<T> v = check(std::string(raw))) return *v;
    engine::Debug::LogWarning(std::string("Save cipher setting ") + variable +
                              " is invalid; using the built-in value.");
    return fallback;
}

// Accepts exactly n ASCII letters. Comparing ranges keeps the result independent of the locale,
// and accented letters are refused.
std::optional<std::string> Letters(const std::string& s, size_t n, bool upperOnly) {
    if (s.size() != n) return std::nullopt;
    for (char c : s) {
        bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z';
        if (!(upper || (!upperOnly && lower))) return std::nullopt;
    }
    return s;
}

Values Read() {
    Values v;
    v.xorKey = Setting("TOLVERN_SAVE_XOR_KEY", kXorKey, [](const std::string& s) { return Hex(s, 8); });
    v.aesKey = Setting("TOLVERN_SAVE_AES_KEY", kAesKey, [](const std::string& s) { return Hex(s, 32); });
    v.aesIV = Setting("TOLVERN_SAVE_AES_IV", kAesIV, [](const std::string& s) { return Hex(s, 16); });
    // The fallback is wrapped in std::string because Setting takes its type T from it, and the
    // check has to return an optional of that same type.
    v.pass = Setting("TOLVERN_SCRAMBLER_PASS", std::string(kPass),
                     [](const std::string& s) { return Letters(s, 6, true); });
    v.salt = Setting("TOLVERN_SCRAMBLER_SALT", std::string(kSalt),
                     [](const std::string& s) { return Letters(s, 5, false); });
    v.iv = Setting("TOLVERN_SCRAMBLER_IV", std::string(kIV),
                   [](const std::string& s) -> std::optional<std::string> {
                       if (s.size() != 16) return std::nullopt;
                       // Space is accepted. Bytes above 0x7E are refused whether char is signed or
                       // not: as negative numbers they fall below 0x20, otherwise they exceed
                       // 0x7E.
                       for (char c : s)
                           if (c < 0x20 || c > 0x7E) return std::nullopt;
                       return s;
                   });
    return v;
}

// Read when the game starts and owned by the game state; the engine's reset drops them and the
// next start reads the environment again.
Values* gCurrent = nullptr;
std::mutex gLock;  // a reload may meet a read from another thread

// Before the game starts (a tool that never starts it, such as a fuzz target) the built-in
// values hold.
const Values& BuiltIn() {
    static const Values v{kXorKey, kAesKey, kAesIV, kPass, kSalt, kIV};
    return v;
}

const Values& Get() {
    std::lock_guard lock(gLock);
    return gCurrent ? *gCurrent : BuiltIn();
}

}  // namespace

const engine::Bytes& SaveCipherConfig::XorKey() {
    return Get().xorKey;
}
const engine::Bytes& SaveCipherConfig::AesKey() {
    return Get().aesKey;
}
const engine::Bytes& SaveCipherConfig::AesIV() {
    return Get().aesIV;
}
const std::string& SaveCipherConfig::ScramblerPass() {
    return Get().pass;
}
const std::string& SaveCipherConfig::ScramblerSalt() {
    return Get().salt;
}
const std::string& SaveCipherConfig::ScramblerIV() {
    return Get().iv;
}

void SaveCipherConfig::Register() {
    engine::GameState::AddStartup(&SaveCipherConfig::Start);
    // The game state owns the set, so the reset only clears the pointer. If it stayed, Get would
    // go on using a set that is gone, and Start would assign into it instead of making a new one.
    engine::GameState::AddReset([] {
        std::lock_guard lock(gLock);
        gCurrent = nullptr;
    });
}

void SaveCipherConfig::Start() {
    // Reading comes before locking, so the environment lookups, checks and warnings run without
    // holding up the getters.
    Values v = Read();
    std::lock_guard lock(gLock);
    if (gCurrent) *gCurrent = std::move(v);
    else gCurrent = engine::GameState::Own(std::make_unique<Values>(std::move(v)));
}

void SaveCipherConfig::Reload() {
    Values v = Read();
    std::lock_guard lock(gLock);
    // Without a current set the values just read are discarded; only Start creates one.
    if (gCurrent) *gCurrent = std::move(v);
}

}  // namespace Tolvern::Saves
