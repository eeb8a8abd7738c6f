#pragma once
// Read-only views through which the online synchronisation reads what the server sent,
// without knowing the wire classes. Each answer is the field's current value, its default
// when absent. A view handed to an event listener is valid during the call.
#include <cstdint>
#include <map>
#include <string>

#include "engine/math/Vector3.h"

namespace Tolvern::Online::Interfaces {

class IPlayerWelcome {
public:
    virtual ~IPlayerWelcome() = default;
    // The low 8 bits of the player's id.
    virtual std::uint8_t PlayerId() const = 0;
    virtual std::string MapName() const = 0;
    // The whole 32-bit id, to compare with the ids of spawns (PlayerId alone makes 300 and 44
    // the same player).
    virtual std::uint32_t FullPlayerId() const = 0;
};

class IPlayerInfo {
public:
    virtual ~IPlayerInfo() = default;
    virtual const std::string& Nickname() const = 0;
    virtual std::uint32_t WeaponId() const = 0;
    virtual std::int32_t BodySkinID() const = 0;
    virtual std::int32_t HeadSkinID() const = 0;
    virtual std::int32_t PaintID() const = 0;
};

class ILocation {
public:
    virtual ~ILocation() = default;
    virtual engine::Vector3 Position() const = 0;
    virtual float Angle() const = 0;
};

class IPlayerSpawn : public ILocation {
public:
    virtual std::uint32_t TeamId() const = 0;
    virtual std::uint32_t PlayerId() const = 0;
    virtual float Health() const = 0;
    // Nothing (null) when the spawn carries no player info.
    virtual const IPlayerInfo* PlayerInfo() const = 0;
};

class IPlayerPosition : public ILocation {
public:
    virtual std::uint32_t PlayerId() const = 0;
};

class IPlayerDamage {
public:
    virtual ~IPlayerDamage() = default;
    virtual std::uint32_t TargetPlayerId() const = 0;
    virtual float Damage() const = 0;
};

class IPaintCircle {
public:
    virtual ~IPaintCircle() = default;
    virtual std::uint32_t TeamId() const = 0;
    virtual engine::Vector3 Position() const = 0;
    virtual float Radius() const = 0;
};

class IPaintLine {
public:
    virtual ~IPaintLine() = default;
    virtual std::uint32_t TeamId() const = 0;
    virtual engine::Vector3 StartPos() const = 0;
    virtual engine::Vector3 EndPos() const = 0;
    virtual float Radius() const = 0;
};

class IPlayerStateChanged {
public:
    virtual ~IPlayerStateChanged() = default;
    virtual std::uint32_t PlayerId() const = 0;
    virtual std::uint32_t State() const = 0;
};

class IProjectileSpawn {
public:
    virtual ~IProjectileSpawn() = default;
    virtual std::uint32_t OwnerPlayerId() const = 0;
    virtual std::uint32_t ProjectileType() const = 0;
    virtual engine::Vector3 Position() const = 0;
    virtual engine::Vector3 Velocity() const = 0;
};

// Declared for the tower and turret synchronisation; no message of the wire implements them.
class ITurretSync {
public:
    virtual ~ITurretSync() = default;
    virtual std::uint8_t TurretId() const = 0;
    virtual std::uint8_t TeamId() const = 0;
    virtual float Health() const = 0;
    virtual float MaxHealth() const = 0;
    virtual engine::Vector3 Target() const = 0;
};

class ITurretShot {
public:
    virtual ~ITurretShot() = default;
    virtual std::uint8_t TurretId() const = 0;
    virtual engine::Vector3 Target() const = 0;
};

class ITowerSync {
public:
    virtual ~ITowerSync() = default;
    virtual std::uint8_t TowerId() const = 0;
    virtual float Health() const = 0;
    virtual float MaxHealth() const = 0;
    // Paint amount per team (key: team index).
    virtual const std::map<std::uint8_t, float>& PaintBucket() const = 0;
};

}  // namespace Tolvern::Online::Interfaces
