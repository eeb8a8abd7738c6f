#pragma once
// The preview guns a lobby, result-screen or menu figure holds: one model per gun kind under the
// figure, each with its two grips for the hands, the pistol shown first.

namespace Tolvern::Weapon {
class PreviewWeaponContainer;
}

namespace Tolvern::Scenes {

// Fills `container` with a preview of every kind it holds, made under its object; only the pistol
// is shown, and it is the current one.
void BuildPreviewGuns(Weapon::PreviewWeaponContainer* container);

}  // namespace Tolvern::Scenes
