#include "platform/remote/BaseParams.h"

#include <cstdio>
#include <random>

#include "engine/core/Exceptions.h"
#include "engine/storage/Application.h"
#include "engine/text/DateTime.h"

namespace AT {

namespace {
std::string PlatformName() {
    switch (engine::Application::platform) {
        case engine::RuntimePlatform::Android:
        case engine::RuntimePlatform::WindowsPlayer: return "android";
        case engine::RuntimePlatform::IPhonePlayer: return "ios";
        default: return "default";
    }
}
}  // namespace

std::string BaseParams::GetDeviceId() {
    if (engine::Application::platform == engine::RuntimePlatform::Android ||
        engine::Application::platform == engine::RuntimePlatform::IPhonePlayer)
        return engine::SystemInfo::deviceUniqueIdentifier.substr(0, 16);
    return "6900000000000000";
}

int BaseParams::GetGroupByDeviceId(const std::string& id) {
    // The id read as one base-16 number, modulo 100, digit by digit so no length overflows.
    int group = 0;
    for (char c : id) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return 0;
        group = (group * 16 + digit) % 100;
    }
    return group;
}

std::string BaseParams::GetRandomHash() {
    // Not the game's generator: request identifiers must not move a seeded match.
    std::random_device rd;
    char text[37];
    uint32_t w[4] = {rd(), rd(), rd(), rd()};
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%04x%08x", w[0], w[1] >> 16, w[1] & 0xffff, w[2] >> 16,
                  w[2] & 0xffff, w[3]);
    return text;
}

void BaseParams::Initialize() {
    if (!_data.empty()) return;
    const std::string deviceId = GetDeviceId();
    Add(_data, "version", engine::Application::version);
    Add(_data, "source", std::string("organic"));
    Add(_data, "platform", PlatformName());
    Add(_data, "device_id", deviceId);
    Add(_data, "device", engine::SystemInfo::deviceModel);
    Add(_data, "sdk_version", std::string(SdkVersion));
    Add(_data, "hash", std::string());
    Add(_data, "time", std::string());
    Add(_data, "group", static_cast<int32_t>(GetGroupByDeviceId(deviceId)));
}

ATMap BaseParams::GetParams() {
    Initialize();
    Set(_data, "hash", GetRandomHash());
    Set(_data, "time", engine::DateTime::Now().ToString("MM/dd/yyyy HH:mm:ss"));
    return _data;
}

const std::string& BaseParams::Cohort() {
    if (_cohort.empty())
        throw engine::InvalidOperationException("AT error!!! Cohort is empty. Wait for Sdk initialization ");
    return _cohort;
}

void BaseParams::SetCohort(const std::string& cohort) {
    if (!cohort.empty()) _cohort = cohort;
}

ATInfo BaseParams::GetInfo() {
    Initialize();
    ATInfo info;
    info.Cohort = Cohort();
    info.Group = std::to_string(std::get<int32_t>(*Find(_data, "group")));
    info.DeviceID = std::get<std::string>(*Find(_data, "device_id"));
    return info;
}

void BaseParams::ResetStatics() {
    _data.clear();
    _cohort.clear();
}

}  // namespace AT
