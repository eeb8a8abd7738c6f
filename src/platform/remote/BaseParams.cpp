/*
 * Builds the map of parameters that requests start from and keeps the current cohort. Initialize
 * fills _data on first use by GetParams, AddParam or GetInfo, and GetParams then renews the hash
 * and time and returns a copy. The cohort comes from a reply through SetCohort or
 * SetControlCohort, or from Initialize when the cohort store exists. ResetStatics empties _data,
 * which makes the next use fill it again.
 */
#include "platform/remote/BaseParams.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <random>

#include "engine/android/AndroidJava.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/storage/Application.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/DateTime.h"
#include "platform/remote/ATSettingsSO.h"
#include "platform/remote/AutoTavrCache.h"
#include "platform/remote/AutoTavrSave.h"

namespace AT {

namespace {
constexpr const char* kFixedDeviceId = "6900000000000000";

std::string AndroidId() {
    using engine::AndroidJavaClass;
    using engine::AndroidJavaObject;
    try {
        auto activity = AndroidJavaClass("com.unity3d.player.UnityPlayer")
                            .GetStatic<std::shared_ptr<AndroidJavaObject>>("currentActivity");
        auto resolver = activity->Call<std::shared_ptr<AndroidJavaObject>>("getContentResolver");
        return AndroidJavaClass("android.provider.Settings$Secure")
            .CallStatic<std::string>("getString", resolver, std::string("android_id"));
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("AT warning: no android_id (") + e.what() + "), the fixed id is sent");
        // Devices that end up here share one id and therefore one group.
        return kFixedDeviceId;
    }
}
}  // namespace

std::string BaseParams::GetVersion() { return engine::Application::version; }
std::string BaseParams::GetDeviceModel() { return engine::SystemInfo::deviceModel; }

std::string BaseParams::GetPlatform() {
    switch (engine::Application::platform) {
        case engine::RuntimePlatform::Android:
        // The Windows player reports itself as "android" but still gets the fixed device id from
        // GetDeviceId.
        case engine::RuntimePlatform::WindowsPlayer: return "android";
        case engine::RuntimePlatform::IPhonePlayer: return "ios";
        case engine::RuntimePlatform::OSXEditor: return "mac";
        default: return "default";
    }
}

std::string BaseParams::GetDeviceId() {
    switch (engine::Application::platform) {
        case engine::RuntimePlatform::Android: return AndroidId();
        case engine::RuntimePlatform::IPhonePlayer: return engine::SystemInfo::deviceUniqueIdentifier.substr(0, 16);
        default: return kFixedDeviceId;
    }
}

int BaseParams::GetGroupByDeviceId(const std::string& id) {
    // The id read as one base-16 number, modulo 100, digit by digit so no length overflows. A
    // character that is no hexadecimal digit adds 0 but still takes its place.
    int group = 0;
    for (char c : id) {
        int digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        // The remainder keeps the value below 100, so a step never exceeds 99 * 16 + 15 = 1599.
        // For "6900000000000000" it runs 6, 105 % 100 = 5, 80, and then 1280 % 100 = 80 for each
        // further zero: group 80. An empty id gives 0.
        group = (group * 16 + digit) % 100;
    }
    return group;
}

std::string BaseParams::GetCurrentTime() { return engine::DateTime::Now().ToString("MM/dd/yyyy HH:mm:ss"); }

std::string BaseParams::GetRandomHash() {
    // Not the game's generator: request identifiers must not move a seeded match. Seeded once
    // from the system's entropy (a read of it per request costs more than the whole request).
    if (!_random) {
        std::random_device rd;
        std::seed_seq seed{rd(), rd(), rd(), rd()};
        _random.emplace(seed);
    }
    // Room for 32 hexadecimal digits, 4 hyphens and the closing null.
    char text[37];
    const uint64_t a = (*_random)(), b = (*_random)();
    uint32_t w[4] = {static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(a), static_cast<uint32_t>(b >> 32),
                     static_cast<uint32_t>(b)};
    // The middle words are split into halves to get groups of 8-4-4-4-12 digits: a w[1] of
    // 0x12345678 prints as "1234-5678".
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%04x%08x", w[0], w[1] >> 16, w[1] & 0xffff, w[2] >> 16,
                  w[2] & 0xffff, w[3]);
    return text;
}

void BaseParams::Initialize() {
    // A filled map means the work is done, so the device id is read and the culture set only once
    // until a reset.
    if (!_data.empty()) return;
    // From here on the main thread formats and reads numbers and dates culture-neutrally.
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::InvariantCulture());
    const std::string deviceId = GetDeviceId();
    Add(_data, "app", ATSettingsSO::AppName());
    Add(_data, "version", GetVersion());
    Add(_data, "source", GetSource());
    Add(_data, "platform", GetPlatform());
    Add(_data, "device_id", deviceId);
    Add(_data, "device", GetDeviceModel());
    Add(_data, "sdk_version", std::string(SdkVersion));
    Add(_data, "hash", std::string());
    Add(_data, "time", std::string());
    Add(_data, "group", static_cast<int32_t>(GetGroupByDeviceId(deviceId)));
    // The existence of the store decides; its content is not looked at.
    if (AutoTavrSave::ExistsCohort()) {
        Add(_data, "cohort", std::string("control"));
        _cohort = "control";
    }
}

ATMap BaseParams::GetParams() {
    Initialize();
    // Each call needs a new hash, because a reply is matched to its queued request by it.
    Set(_data, "hash", GetRandomHash());
    Set(_data, "time", GetCurrentTime());
    return _data;
}

void BaseParams::AddParam(const std::string& key, ATValue value) {
    Initialize();
    Add(_data, key, std::move(value));
}

const std::string& BaseParams::Cohort() {
    if (_cohort.empty())
        throw engine::InvalidOperationException("AT error!!! Cohort is empty. Wait for Sdk initialization ");
    return _cohort;
}

void BaseParams::SetCohort(const std::string& cohort) {
    // A reply without a cohort must not erase the one already known.
    if (!cohort.empty()) _cohort = cohort;
}

void BaseParams::SetControlCohort() {
    AutoTavrCache::AddCohort("control");
    // With the store present, Initialize adds the "cohort" pair itself, so this is needed only the
    // first time.
    if (!AutoTavrSave::ExistsCohort()) {
        AddParam("cohort", std::string("control"));
        AutoTavrSave::SaveCohort({{"cohort", std::string("control")}});
    }
    _cohort = "control";
}

ATInfo BaseParams::GetInfo() {
    // Has to come before Cohort(), which throws while no cohort is known: this call may set it
    // from the store.
    Initialize();
    ATInfo info;
    info.Cohort = Cohort();
    // Initialize adds both keys, so Find has a result here. The types asked for must stay those
    // stored there, or std::get throws.
    info.Group = std::to_string(std::get<int32_t>(*Find(_data, "group")));
    info.DeviceID = std::get<std::string>(*Find(_data, "device_id"));
    return info;
}

void BaseParams::ResetStatics() {
    _random.reset();
    _data.clear();
    _cohort.clear();
}

}  // namespace AT
