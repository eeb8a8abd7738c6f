#include "platform/remote/FirstStartHandler.h"

#include "platform/remote/AutoTavrSave.h"
#include "platform/remote/BaseParams.h"

namespace AT {

bool FirstStartHandler::IsFirstStart() { return !AutoTavrSave::ExistFirstStart(); }
void FirstStartHandler::FirstStartOK() { AutoTavrSave::SaveFirstStart(); }
void FirstStartHandler::FirstStartError() {
    AutoTavrSave::SaveFirstStart();
    BaseParams::SetControlCohort();
}

}  // namespace AT
