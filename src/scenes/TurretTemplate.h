#pragma once
// The level turret: a rotating part (head, barrel, muzzle) that aims along its local -x, the
// paint tank with its gauge, renderer and flasher, and the shot clock; with the bindings a
// turret needs to work (clock tick: shot, recoil and the shot's cost; recoil end: follow again;
// owner change: colours; tank change: gauge).
#include <string>

namespace Tolvern::Pool {
template <class T>
class BasePoolSO;
}
namespace Tolvern::Weapon {
class Projectile;
}

namespace Tolvern::Scenes {

inline constexpr const char* kTurretTemplate = "Turret";

struct TurretValues {
    float tankMaxHealth = 800;
    float detectRate = 0.5f;
    float shotPeriod = 0.6f;
    float barrelMoveTime = 0.25f;
    float headRiseTime = 0.5f;
};

// Registers the template under kTurretTemplate. `bullets` is the turret bullets' pool; none
// leaves the shot clock running without bullets (the shot's cost and recoil still apply).
void RegisterTurretTemplate(const TurretValues& values = {},
                            ::Tolvern::Pool::BasePoolSO<::Tolvern::Weapon::Projectile>* bullets = nullptr);
// The same under another name (a level's own turret).
void RegisterTurretTemplate(const std::string& name, const TurretValues& values,
                            ::Tolvern::Pool::BasePoolSO<::Tolvern::Weapon::Projectile>* bullets = nullptr);

}  // namespace Tolvern::Scenes
