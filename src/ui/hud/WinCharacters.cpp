/*
 * Fills a podium for one, three or five characters and clears it again. ShowCharacters picks the
 * slot layout for the count, moves the top killer to the front and hands the characters, with the
 * win or lose clip, to the figures in the slots, whose Show sets colours, label, weapon, skin and
 * pose. The chosen layout stays in _currentWinCharacters, which tells HideCharacters what to
 * switch off. A figure's pose lives in one override entry that Awake creates, Show fills and Pose
 * reads.
 */
#include "ui/hud/WinCharacters.h"

#include <string>
#include <utility>

#include "characters/Character.h"
#include "characters/CharacterIK.h"
#include "characters/CharacterSkin.h"
#include "core/Colors/ColorHolder.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "paint/Shaders/TLShader.h"
#include "ui/hud/PresentCharacterSkin.h"
#include "weapons/PreviewWeapon.h"
#include "weapons/PreviewWeaponContainer.h"
#include "weapons/Weapon.h"

namespace Tolvern {

// Show and Pose find this entry by its clip name; without it Show's loop has nothing to fill and
// the pose is dropped.
void WinCharacter::Awake() {
    // The pose clip is swapped through an override of the figure's own controller.
    _animatorOverrideController.overrides = {{&_idle2, nullptr}};
}

// The label's object is switched along with the figure, here and in OnDisable, so a caller only
// has to switch the figure.
void WinCharacter::OnEnable() {
    if (_info) _info->gameObject()->SetActive(true);
}

void WinCharacter::OnDisable() {
    if (_info) _info->gameObject()->SetActive(false);
}

const engine::AnimationClip* WinCharacter::Pose() const {
    for (const auto& [original, replacement] : _animatorOverrideController.overrides)
        if (original && original->name == kPoseClip) return replacement;
    return nullptr;
}

// `character` must not be null, as its team is read before any check; ShowCharacters skips null
// entries before calling.
void WinCharacter::Show(ICharacter* character, const engine::AnimationClip* pose) {
    gameObject()->SetActive(true);
    const TeamColors& colors = ColorHolder::RandomizedTeam(character->Team());
    if (_bagRenderer)
        if (auto material = _bagRenderer->material()) material->SetColor("_Color", colors.Character);
    if (_liquidRenderer)
        if (auto material = _liquidRenderer->material()) TLShader::Set(*material, colors.Liquid);
    // Another kind of ICharacter gets only the team colours and the pose; label texts, weapon and
    // skin stay as they were.
    if (auto* c = dynamic_cast<Character*>(character)) {
        if (_info) {
            if (_info->_name) _info->_name->SetText(c->PlayerInfo().playerName);
            _info->_flagSprite = c->PlayerInfo().countrySprite;
            if (_info->_flag) _info->_flag->sprite = c->PlayerInfo().countrySprite;
            if (_info->_kills) _info->_kills->SetText("<sprite index=[0]>" + std::to_string(c->KillsAmount));
        }
        // The hand targets come from the gun just enabled; when none is returned they are left
        // unchanged.
        if (_weaponContainer && c->Weapon())
            if (Weapon::PreviewWeapon* gun = _weaponContainer->EnableWeapon(c->Weapon()->Type()); gun && _characterIK)
                _characterIK->SetHandsIK(gun->Left(), gun->Right());
        if (_skin && c->CharacterSkin()) _skin->SetSkin(c->CharacterSkin()->GetSkinID());
    }
    for (auto& [original, replacement] : _animatorOverrideController.overrides)
        if (original && original->name == kPoseClip) replacement = pose;
}

void WinCharacters::ShowCharacters(std::vector<ICharacter*>& characters, bool win) {
    const size_t n = characters.size();
    // A count of 0 also ends in the error branch, so slots[0] and characters[0] exist further
    // down.
    _currentWinCharacters = n == 1 ? &_1slots : n == 3 ? &_3slots : n == 5 ? &_5slots : nullptr;
    if (!_currentWinCharacters || _currentWinCharacters->size() < n) {
        _currentWinCharacters = nullptr;
        engine::Debug::LogError("No win slots: " + std::to_string(n));
        return;
    }
    // The MVP takes place 0: the first with the strictly greatest kill count.
    size_t best = 0;
    // A null entry, or one that is not a Character, counts as 0 kills.
    auto kills = [](ICharacter* c) {
        auto* character = dynamic_cast<Character*>(c);
        return character ? character->KillsAmount : 0;
    };
    // Kills of 2, 5, 5 give best = 1, as the later 5 is not greater, and the swap leaves 5, 2, 5.
    for (size_t i = 1; i < n; ++i)
        if (kills(characters[i]) > kills(characters[best])) best = i;
    if (best != 0) std::swap(characters[0], characters[best]);
    std::vector<CharacterSlotInfo>& slots = *_currentWinCharacters;
    // Written on a loss too, which turns off a badge still lit from an earlier win.
    if (WinCharacter* first = slots[0].CharacterSlot; first && first->_info && first->_info->_mvp)
        first->_info->_mvp->SetActive(win);
    // The layout may hold more slots than n; the spare ones are not touched.
    for (size_t i = 0; i < n; ++i) {
        CharacterSlotInfo& slot = slots[i];
        if (!slot.CharacterSlot || !characters[i]) continue;
        slot.CharacterSlot->Show(characters[i], win ? _winAnimation : _loseAnimation);
        slot.CharacterSlot->transform()->SetLocalPosition(slot.Position);
        slot.CharacterSlot->transform()->SetLocalScale(slot.Scale);
        if (slot.CharacterSlot->_info && slot.CharacterSlot->_info->_rectTransform && slot.InfoPosition)
            slot.CharacterSlot->_info->_rectTransform->anchoredPosition = slot.InfoPosition->anchoredPosition;
    }
}

// The layout pointer is kept, so CurrentLayout still returns the last podium after hiding.
void WinCharacters::HideCharacters() {
    if (!_currentWinCharacters) return;
    std::vector<CharacterSlotInfo>& slots = *_currentWinCharacters;
    if (!slots.empty() && slots[0].CharacterSlot && slots[0].CharacterSlot->_info && slots[0].CharacterSlot->_info->_mvp)
        slots[0].CharacterSlot->_info->_mvp->SetActive(false);
    for (CharacterSlotInfo& slot : slots)
        if (slot.CharacterSlot) slot.CharacterSlot->gameObject()->SetActive(false);
}

}  // namespace Tolvern
