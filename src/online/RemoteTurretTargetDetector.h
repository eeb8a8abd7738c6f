#pragma once
#include "characters/IGetTargetPosition.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern::Online {

// The aim point of a turret driven by the server: the online turret sync writes TargetPos.
class RemoteTurretTargetDetector : public engine::Behaviour, public IGetTargetPosition {
public:
    engine::Vector3 TargetPos;
    engine::Vector3 GetTargetPosition() override { return TargetPos; }
};

}  // namespace Tolvern::Online
