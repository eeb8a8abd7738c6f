#include "platform/remote/AutoTavr.h"

namespace Tolvern {

void AutoTavr::Initialize(std::function<void()> initializationCallBack) {
    _initialized = true;
    ReportEvent("initialization");
    if (initializationCallBack) initializationCallBack();
}

float AutoTavr::GetFloat(const std::string&, float defaultValue) {
    return defaultValue;
}

void AutoTavr::ReportEvent(const std::string& name) {
    _events.push_back(name);
}

void AutoTavr::ResetStatics() {
    _initialized = false;
    _events.clear();
}

}  // namespace Tolvern
