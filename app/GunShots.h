#pragma once
// The headless game's count of the shots each gun type fired in a match: the guns live in the
// shared gun pool, which grows while a match runs, so the count looks for guns it does not
// follow yet every second of play and follows each one's shots from then on.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/FindObjects.h"
#include "engine/scene/Handle.h"
#include "engine/text/Enum.h"
#include "weapons/Weapon.h"

namespace Tolvern::App {

class GunShots {
public:
    ~GunShots() { Clear(); }

    // Follows the guns not followed yet. A gun is an object: when none was made since the last
    // look, there is nothing new to follow.
    void Scan() {
        if (engine::Object::LastInstanceID() == _scannedUpTo) return;
        _scannedUpTo = engine::Object::LastInstanceID();
        for (Weapon::Weapon* gun : engine::FindObjectsOfType<Weapon::Weapon>(true)) {
            bool known = false;
            for (const auto& f : _followed) known = known || f.gun.Get() == gun;
            if (known) continue;
            const auto type = static_cast<std::size_t>(gun->Type());
            // The pistol's stream raises no shot of its own: each stream counts as one.
            const bool stream = gun->Type() == WeaponType::Pistol;
            auto token = stream ? gun->OnStartShoot.Add([this, type] { ++_shots[type]; })
                                : gun->OnShoot.Add([this, type](engine::Vector3, engine::Vector3) { ++_shots[type]; });
            _followed.push_back({engine::Handle<Weapon::Weapon>(gun), token, stream});
        }
    }
    void Clear() {
        for (auto& f : _followed)
            if (Weapon::Weapon* gun = f.gun.Get()) {
                if (f.stream)
                    gun->OnStartShoot.Remove(f.token);
                else
                    gun->OnShoot.Remove(f.token);
            }
        _followed.clear();
        _scannedUpTo = -1;
    }
    void Reset() { _shots.fill(0); }
    // "Pistol 12, MachineGun 812, ShotGun 390" in type order (the pistol's in streams), or "none".
    std::string Line() const {
        std::string out;
        for (std::size_t i = 0; i < _shots.size(); ++i) {
            if (_shots[i] == 0) continue;
            if (!out.empty()) out += ", ";
            out += engine::Enum::ToString(static_cast<WeaponType>(i)) + " " + std::to_string(_shots[i]);
        }
        return out.empty() ? "none" : out;
    }

private:
    struct Followed {
        engine::Handle<Weapon::Weapon> gun;
        engine::EventToken token;
        bool stream = false;
    };
    std::vector<Followed> _followed;
    int _scannedUpTo = -1;  // the newest instance id when the guns were last looked for
    std::array<long long, WeaponTypeCount> _shots{};
};

}  // namespace Tolvern::App
