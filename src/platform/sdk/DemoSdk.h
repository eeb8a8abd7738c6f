#pragma once
// The adapter of a channel that has none of its own: start-up and login succeed at once,
// everything else keeps the base's defaults.
#include "platform/sdk/BaseSdk.h"

namespace Ravlo {

class DemoSdk : public BaseSdk {
public:
    void OnCreate() override {}
    void InitSdk(Action success, Action fail) override;
    void Login(Action success, Action fail) override;
    void LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action fail) override;
};

}  // namespace Ravlo
