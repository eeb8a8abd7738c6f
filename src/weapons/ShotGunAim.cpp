/*
 * Shows, moves and hides an aim shape by switching one game object and writing shader properties
 * on its renderer's material. ShowAim switches the object on and then runs UpdateAim, which passes
 * the character's position and forward direction to UpdatePositionAndDirection. A null reference
 * skips just the step that needs it.
 */
#include "weapons/ShotGunAim.h"

#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Tolvern::Weapon {

void ShotGunAim::ShowAim() {
    if (_aim) _aim->SetActive(true);
    UpdateAim();
}

void ShotGunAim::UpdateAim() {
    if (character) UpdatePositionAndDirection(character->position(), character->forward());
}

void ShotGunAim::HideAim() {
    if (_aim) _aim->SetActive(false);
}

// UpdateAim does not write the radius, so a changed gun radius reaches the shader through this
// call.
void ShotGunAim::SetAimRadius(float aimRadius) {
    if (!_aimRenderer) return;
    if (auto m = _aimRenderer->material()) m->SetFloat(_radiusProp, aimRadius);
}

void ShotGunAim::UpdatePositionAndDirection(engine::Vector3 position, engine::Vector3 direction) {
    if (_aimTransform) _aimTransform->SetPosition(position);
    if (!_aimRenderer) return;
    if (auto m = _aimRenderer->material()) {
        m->SetVector(_positionProp, engine::Vector4(position.x, position.y, position.z, 0));
        m->SetVector(_directionProp, engine::Vector4(direction.x, direction.y, direction.z, 0));
    }
}

}  // namespace Tolvern::Weapon
