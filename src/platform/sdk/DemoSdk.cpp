#include "platform/sdk/DemoSdk.h"

#include "platform/sdk/RavloSdk.h"

namespace Ravlo {

void DemoSdk::InitSdk(Action success, Action) {
    RavloSdk::Log("[DEMO_SDK] InitSdk 直接成功");
    if (success) success();
}

void DemoSdk::Login(Action success, Action) {
    RavloSdk::Log("[DEMO_SDK] Login 直接成功");
    if (success) success();
}

void DemoSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action) {
    RavloSdk::Log("[DEMO_SDK] Login 直接成功");
    // Placeholders of an account: an identifier of 10 characters and a second value of 8.
    if (success) success("demo000001", "demoname");
}

}  // namespace Ravlo
