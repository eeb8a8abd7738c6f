#pragma once
// Scene-bound event types of online play, each fixed to its argument types. A view handed to
// a listener is valid during the call.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/events/SceneEvent.h"
#include "online/messages/Interfaces.h"
#include "online/messages/Message.h"

namespace Tolvern::Online {

class EngineEventIPlayerWelcome : public engine::SceneEvent<const Interfaces::IPlayerWelcome&> {};
class EngineEventIPlayerSpawn : public engine::SceneEvent<const Interfaces::IPlayerSpawn&> {};
class EngineEventIPlayerPosition : public engine::SceneEvent<const Interfaces::IPlayerPosition&> {};
class EngineEventIPlayerDamage : public engine::SceneEvent<const Interfaces::IPlayerDamage&> {};
class EngineEventIPaintCircle : public engine::SceneEvent<const Interfaces::IPaintCircle&> {};
class EngineEventIPaintLine : public engine::SceneEvent<const Interfaces::IPaintLine&> {};
class EngineEventIPlayerStateChanged : public engine::SceneEvent<const Interfaces::IPlayerStateChanged&> {};
class EngineEventIProjectileSpawn : public engine::SceneEvent<const Interfaces::IProjectileSpawn&> {};
class EngineEventITurretSync : public engine::SceneEvent<const Interfaces::ITurretSync&> {};
class EngineEventITurretShot : public engine::SceneEvent<const Interfaces::ITurretShot&> {};
class EngineEventITowerSync : public engine::SceneEvent<const Interfaces::ITowerSync&> {};
class EngineEventIPlatformSync : public engine::SceneEvent<std::int32_t, const std::vector<std::uint8_t>&> {};
class EngineEventUInt : public engine::SceneEvent<std::uint32_t> {};
class EngineEventLong : public engine::SceneEvent<std::int64_t> {};
class EngineEventString : public engine::SceneEvent<const std::string&> {};
// Any message of the three sets (the UDP link's who-am-I answer).
class EngineEventIMessage : public engine::SceneEvent<const Messages::IMessage&> {};
class EngineEventArr : public engine::SceneEvent<const std::vector<std::any>&> {};
// Without argument.
class EngineEvent : public engine::SceneEvent<> {};

}  // namespace Tolvern::Online
