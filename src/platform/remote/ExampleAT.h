#pragma once
// A sample of the remote-configuration SDK's use, for developers: it registers a float and a
// bool variable when it starts and reports each kind of event from its methods. Nothing in the
// game creates it.
#include <string>

#include "engine/scene/Behaviour.h"
#include "platform/remote/FloatAT.h"

namespace Tolvern {

class ExampleAT : public engine::Behaviour {
public:
    FloatAT _exampleFloat;
    BoolAT _exampleBool;
    float LastFloat = 0;
    bool LastBool = false;

    void Start() override;

    void LevelStart(int level);
    void LevelWin(int level);
    void LevelLose(int level);
    void Interstitial(int level);
    void Rewarded(int level);
    void Revenue(double revenue, int level);
    void Custom(const std::string& eventName);
};

}  // namespace Tolvern
