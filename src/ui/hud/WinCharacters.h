#pragma once
// The result screen's podium: the player's team as figures in their team colours with their
// weapons, skins, names, flags and kill counts, the MVP first and crowned on a win.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class MeshRenderer;
class RectTransform;
class SkinnedMeshRenderer;
class Text;
}  // namespace engine

namespace Tolvern {

namespace Weapon {
class PreviewWeaponContainer;
}
class CharacterIK;
class ICharacter;
class PresentCharacterSkin;

// The floating label of a figure.
class WinCharacterInfo : public engine::Behaviour {
public:
    engine::Text* _name = nullptr;
    engine::Image* _flag = nullptr;
    engine::GameObject* _mvp = nullptr;
    engine::Text* _kills = nullptr;
    engine::RectTransform* _rectTransform = nullptr;
    const void* _flagSprite = nullptr;  // the flag picture shown
};

class WinCharacter : public engine::Behaviour {
public:
    static constexpr const char* kPoseClip = "Idle2";

    engine::MeshRenderer* _liquidRenderer = nullptr;
    engine::SkinnedMeshRenderer* _bagRenderer = nullptr;
    WinCharacterInfo* _info = nullptr;
    PresentCharacterSkin* _skin = nullptr;
    Weapon::PreviewWeaponContainer* _weaponContainer = nullptr;
    CharacterIK* _characterIK = nullptr;
    engine::Animator* _animator = nullptr;

    // Shows `character` with its team's colours, weapon, skin and label, in the pose `pose`.
    void Show(ICharacter* character, const engine::AnimationClip* pose);
    // The clip the pose "Idle2" is swapped for, or null.
    const engine::AnimationClip* Pose() const;
    const engine::AnimatorOverrideController& OverrideController() const { return _animatorOverrideController; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::AnimationClip _idle2{kPoseClip, 0, false, {}};
    engine::AnimatorOverrideController _animatorOverrideController;
};

struct CharacterSlotInfo {
    WinCharacter* CharacterSlot = nullptr;
    engine::RectTransform* InfoPosition = nullptr;
    engine::Vector3 Position;
    engine::Vector3 Scale{1, 1, 1};
};

class WinCharacters : public engine::Behaviour {
public:
    const engine::AnimationClip* _winAnimation = nullptr;
    const engine::AnimationClip* _loseAnimation = nullptr;
    std::vector<CharacterSlotInfo> _1slots;
    std::vector<CharacterSlotInfo> _3slots;
    std::vector<CharacterSlotInfo> _5slots;

    // The MVP (most kills, the first on ties) moves to place 0 of `characters`; no layout
    // for the count: "No win slots: " and no podium.
    void ShowCharacters(std::vector<ICharacter*>& characters, bool win);
    void HideCharacters();
    const std::vector<CharacterSlotInfo>* CurrentLayout() const { return _currentWinCharacters; }

private:
    std::vector<CharacterSlotInfo>* _currentWinCharacters = nullptr;
};

}  // namespace Tolvern
