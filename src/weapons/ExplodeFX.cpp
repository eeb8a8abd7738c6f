#include "weapons/ExplodeFX.h"

#include "ui/CameraShake.h"
#include "ui/CameraViewport.h"
#include "ui/SoundHolder.h"

namespace Tolvern::Weapon {

void ExplodeFX::Explode(engine::Vector3 position) {
    if (!CameraViewport::IsPointInViewport(position)) return;
    if (CameraShake* shake = CameraShake::Instance()) {
        if (_explodeSize == ExplodeSize::Small)
            shake->ShakeSmall();
        else
            shake->ShakeMedium();
        // Ignored by the running shake: one shake of the chosen size plays.
        shake->ShakeMedium();
    }
    if (_sounds) _sounds->PlayBazookaProjectileExplosionSound(position);
}

}  // namespace Tolvern::Weapon
