/*
 * Loads the build's configuration record from JSON and hands it to its readers. Register puts Load
 * behind the engine's resource lookup; Instance and SetChannelForTests both go through Mutable,
 * which asks that lookup for the record and keeps a shared pointer to it in _instance. Load takes
 * the plain fields from the shipped file, then the credentials from the file an environment
 * variable names, and logs a failure of either. Two macro lists decide which fields each source
 * may fill, and the Read overloads check and convert each value.
 */
#include "platform/sdk/AppConfigAsset.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/storage/Resources.h"

namespace Ravlo {

namespace {

using Json = nlohmann::ordered_json;

// A missing key and an explicit JSON null both give a null pointer, so either one leaves the
// field's default in place.
const Json* Field(const Json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

[[noreturn]] void WrongType(const char* name, const char* wanted) {
    throw std::runtime_error(std::string("field ") + name + " is not " + wanted);
}

void Read(const Json& j, const char* name, std::string& out) {
    if (const Json* v = Field(j, name)) {
        if (!v->is_string()) WrongType(name, "a text");
        out = v->get<std::string>();
    }
}

void Read(const Json& j, const char* name, int32_t& out) {
    if (const Json* v = Field(j, name)) {
        // A value written 7.0 is a floating-point number to the parser and is refused too.
        if (!v->is_number_integer()) WrongType(name, "a whole number");
        // Taken at 64 bits first, so that 3000000000 is refused by the range check instead of
        // wrapping to a negative id.
        const auto n = v->get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) WrongType(name, "a 32-bit whole number");
        out = static_cast<int32_t>(n);
    }
}

void Read(const Json& j, const char* name, bool& out) {
    if (const Json* v = Field(j, name)) {
        if (!v->is_boolean()) WrongType(name, "true or false");
        out = v->get<bool>();
    }
}

// A channel by its enumerator name or its number.
void Read(const Json& j, const char* name, AppChannel& out) {
    const Json* v = Field(j, name);
    if (!v) return;
    if (v->is_number_integer()) {
        const auto n = v->get<int64_t>();
        // The cast below checks nothing, so this limit, the one in the loop and the table behind
        // ToString must change together when a channel is added.
        if (n < 0 || n > 31) WrongType(name, "a channel (0 to 31)");
        out = static_cast<AppChannel>(n);
        return;
    }
    if (!v->is_string()) WrongType(name, "a channel name or number");
    const std::string text = v->get<std::string>();
    // Compares with each channel's own name, exactly and with case: "WeChat" stops at 7, while
    // "wechat" runs through to the throw.
    for (int c = 0; c <= 31; ++c)
        if (ToString(static_cast<AppChannel>(c)) == text) {
            out = static_cast<AppChannel>(c);
            return;
        }
    throw std::runtime_error(std::string("field ") + name + ": unknown channel '" + text + "'");
}

void Read(const Json& j, const char* name, BuildType& out) {
    const Json* v = Field(j, name);
    if (!v) return;
    if (v->is_number_integer()) {
        const auto n = v->get<int64_t>();
        if (n < 0 || n > 4) WrongType(name, "a build type (0 to 4)");
        out = static_cast<BuildType>(n);
        return;
    }
    if (!v->is_string()) WrongType(name, "a build type name or number");
    const std::string text = v->get<std::string>();
    // The names come from ToString at the end of this file, so renaming one there changes which
    // records are accepted.
    for (int t = 0; t <= 4; ++t)
        if (ToString(static_cast<BuildType>(t)) == text) {
            out = static_cast<BuildType>(t);
            return;
        }
    throw std::runtime_error(std::string("field ") + name + ": unknown build type '" + text + "'");
}

Json ParseObject(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end());
    // A text such as [1,2] is valid JSON and passes the parser. Without this check no key would be
    // found in it and the defaults would pass for a record that was read.
    if (!j.is_object()) throw std::runtime_error("the record is not a JSON object");
    return j;
}

// The fields that hold credentials: never in the shipped record, never logged.
#define RAVLO_SECRET_FIELDS(X)          \
    X(KUAISHOU_GE_ACCESS_TOKEN)         \
    X(BYTE_DANCE_GE_ACCESS_TOKEN)       \
    X(BYTE_DANCE_GE_AES_KEY)            \
    X(HUAWEI_KUAIGAME_GE_ACCESS_TOKEN)  \
    X(BILIBILI_GE_ACCESS_TOKEN)         \
    X(WX_GE_ACCESS_TOKEN)

// Each name serves as both the member and the JSON key, because the users of the list turn it into
// text. A new field needs an entry here, or it keeps its default whatever the file says.
#define RAVLO_PLAIN_FIELDS(X)          \
    X(CHANNEL)                         \
    X(VERSION)                         \
    X(BUILD_TYPE)                      \
    X(BUILD_DATE_TIME)                 \
    X(BYTE_DANCE_ANDROID_CHANNEL_ID)   \
    X(DOUYIN_RSDK_CHANNEL_ID)          \
    X(KUAISHOU_RSDK_CHANNEL_ID)        \
    X(KUAISHOU_APP_ID)                 \
    X(KUAISHOU_GE_IS_ON)               \
    X(KUAISHOU_GE_VERSION)             \
    X(BYTE_DANCE_GE_IS_ON)             \
    X(BYTE_DANCE_GE_VERSION)           \
    X(HUAWEI_RSDK_CHANNEL_ID)          \
    X(HUAWEI_RSDK_VERSION_NAME)        \
    X(HUAWEI_APP_ID)                   \
    X(HUAWEI_KUAIGAME_GE_VERSION)      \
    X(HUAWEI_KUAIGAME_GE_IS_ON)        \
    X(WX_RSDK_CHANNEL_ID)              \
    X(VIVO_RSDK_CHANNEL_ID)            \
    X(OPPO_RSDK_CHANNEL_ID)            \
    X(BILIBILI_RSDK_CHANNEL_ID)        \
    X(HONOR_RSDK_CHANNEL_ID)           \
    X(HONOR_RSDK_VERSION_NAME)         \
    X(HONOR_PRIVACY_COMPANY)           \
    X(TIKTOK_RSDK_CHANNEL_ID)          \
    X(BILIBILI_GE_VERSION)             \
    X(BILIBILI_GE_IS_ON)               \
    X(WX_GE_VERSION)                   \
    X(WX_GE_IS_ON)                     \
    X(WX_EAS_IS_ON)

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

AppConfigAsset AppConfigAsset::FromJson(std::string_view json) {
    const Json j = ParseObject(json);
    // Filled as a local, so a throw at a bad field hands the caller no half-read record.
    AppConfigAsset record;
// Expands to calls such as Read(j, "VERSION", record.VERSION); the member's type picks the
// overload and with it the check.
#define RAVLO_READ(name) Read(j, #name, record.name);
    RAVLO_PLAIN_FIELDS(RAVLO_READ)
#undef RAVLO_READ
    // Only the field's name is written: its value is a credential.
#define RAVLO_WARN_SECRET(name)                                                                   \
    if (const Json* v = Field(j, #name); v && !(v->is_string() && v->get<std::string>().empty())) \
        engine::Debug::LogWarning(std::string(kResourceName) + ": " #name                         \
                                  " is a credential and is ignored here; set it in $" +           \
                                  kSecretsVariable);
    RAVLO_SECRET_FIELDS(RAVLO_WARN_SECRET)
#undef RAVLO_WARN_SECRET
    return record;
}

void AppConfigAsset::ApplySecrets(std::string_view json) {
    const Json j = ParseObject(json);
// Only the credential names are looked up, so a CHANNEL key in this file changes nothing.
#define RAVLO_READ(name) Read(j, #name, name);
    RAVLO_SECRET_FIELDS(RAVLO_READ)
#undef RAVLO_READ
}

std::shared_ptr<AppConfigAsset> AppConfigAsset::Load() {
    auto record = std::make_shared<AppConfigAsset>();
    // Used for the error message only; the read below goes by kDataFile.
    const std::string path = engine::Resources::PathOf(kDataFile);
    try {
        *record = FromJson(engine::Resources::ReadAllText(kDataFile));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string(kResourceName) + ": cannot read " + path + " (" + e.what() +
                                "); the defaults of a new record are used");
        *record = AppConfigAsset();
    }
    // An unset variable and an empty one both mean that there is no credentials file, and neither
    // is logged.
    if (const char* secrets = std::getenv(kSecretsVariable); secrets && *secrets) {
        // Has its own try so that a bad credentials file leaves the plain fields read above alone.
        // It also runs when the shipped record failed, on top of the defaults.
        try {
            record->ApplySecrets(ReadFile(secrets));
        } catch (const std::exception& e) {
            // The reason names the file or the field, never a value.
            engine::Debug::LogError(std::string(kResourceName) + ": cannot read the credentials of $" +
                                    kSecretsVariable + " (" + e.what() + "); they stay empty");
        }
    }
    return record;
}

void AppConfigAsset::Register() {
    engine::Resources::Register<AppConfigAsset>(kResourceName, &AppConfigAsset::Load);
    // Without this, the pointer would keep the old record alive across a reset, and the fallback
    // in Mutable could hand it out again.
    engine::GameState::AddReset([] { _instance.reset(); });
}

AppConfigAsset& AppConfigAsset::Mutable() {
    static const std::string name = kResourceName;  // the lookup key, made once
    // Asked at each call instead of relying on _instance, so a record loaded anew after a reset is
    // picked up. A reference returned earlier still points into the old record, so callers should
    // not keep one across a reset.
    if (auto loaded = engine::Resources::Load<AppConfigAsset>(name)) {
        if (_instance != loaded) _instance = std::move(loaded);
        return *_instance;
    }
    // Not registered (a program without the game's set-up): the defaults, said once.
    if (!_instance) {
        engine::Debug::LogError(std::string(kResourceName) +
                                ": no such resource; the defaults of a new record are used");
        // Kept, so that later calls skip the error and a channel set by a test is still there at
        // the next read.
        _instance = std::make_shared<AppConfigAsset>();
    }
    return *_instance;
}

const AppConfigAsset& AppConfigAsset::Instance() { return Mutable(); }

void AppConfigAsset::SetChannelForTests(AppChannel channel) { Mutable().CHANNEL = channel; }

std::string ToString(BuildType type) {
    switch (type) {
        case BuildType::Base: return "Base";
        case BuildType::Alpha: return "Alpha";
        case BuildType::Beta: return "Beta";
        case BuildType::RC: return "RC";
        case BuildType::Release: return "Release";
    }
    // Reached only by a value outside the enumerators, which is written as its number.
    return std::to_string(static_cast<int>(type));
}

}  // namespace Ravlo
