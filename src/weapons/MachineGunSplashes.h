#pragma once
#include <vector>

#include "core/Team.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {
class MeshAnimator;
}

// The machine gun's muzzle splashes: while firing, the next splash of the row plays every
// _frequency seconds.
class MachineGunSplashes : public engine::Behaviour {
public:
    std::vector<Tolvern::MeshAnimator*> _splashes;  // template values
    float _frequency = 0.1f;

    // Reached through the gun's scene-bound events.
    void SetTeam(Tolvern::Team team);
    void Play();
    void Stop() { _isShoot = false; }
    int Index() const { return _index; }

protected:
    void Awake() override;
    void Update() override;

private:
    int _index = 0;
    int _count = 0;
    float _time = 0;
    bool _isShoot = false;
};

// The shotgun's muzzle splashes: every shot plays one of them, at random.
class ShotGunSplashes : public engine::Behaviour {
public:
    std::vector<Tolvern::MeshAnimator*> _splashes;  // template values; at least one

    void Init();
    void SetTeam(Tolvern::Team team);
    void Play();

protected:
    void Awake() override { Init(); }

private:
    int _count = 0;
};
