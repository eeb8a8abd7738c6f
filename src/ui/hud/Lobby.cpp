/*
 * Fills and clears the slots of the pre-match lobby. PrepareCharacters::Init picks a window by
 * team count and shows it with its slots waiting; AddPlayer then puts each arrival into the first
 * waiting slot of its team, and RemovePlayer sends it back to waiting. A slot's waiting icon
 * doubles as its "free" flag, so the icon's state decides where the next arrival goes. Init has to
 * succeed before characters are added, since without a current window AddPlayer returns silently.
 */
#include "ui/hud/Lobby.h"

#include <string>

#include "characters/Character.h"
#include "characters/CharacterIK.h"
#include "characters/CharacterSkin.h"
#include "characters/ICharacter.h"
#include "characters/Input/InputInit.h"
#include "core/Colors/ColorHolder.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "paint/Shaders/TLShader.h"
#include "ui/hud/PresentCharacterSkin.h"
#include "weapons/PreviewWeapon.h"
#include "weapons/PreviewWeaponContainer.h"
#include "weapons/Weapon.h"

namespace Tolvern {

void PrepareCharacterInfo::SetPlayerInfo(const void*, const std::string& name) {
    if (_name) _name->SetText(name);
}
void PrepareCharacterInfo::ShowOutline() {
    if (_outline) _outline->SetEnabled(true);
}
void PrepareCharacterInfo::HideOutline() {
    if (_outline) _outline->SetEnabled(false);
}

namespace {
// A missing renderer and a missing material both come back as null, so callers need one test. The
// pointer is borrowed, not owned.
engine::Material* FirstMaterial(engine::Renderer* renderer) {
    return renderer ? renderer->material().get() : nullptr;
}
}  // namespace

void PrepareInfoBar::SetPlayerInfo(const void* flagSprite, const std::string& name) {
    if (_name) _name->SetText(name);
    const auto* flag = static_cast<const engine::Sprite*>(flagSprite);
    engine::Material* material = FirstMaterial(_flag2);
    // Without a texture the material keeps the one it had; the name above has already changed. The
    // pointer built below has no owner, so releasing it never deletes the texture.
    if (!material || !flag || !flag->textureObject) return;
    // Flag sprites live for the whole run: the material only refers to their texture.
    material->SetTexture(_flagProp, std::shared_ptr<engine::Texture>(std::shared_ptr<engine::Texture>(),
                                                                      flag->textureObject));
}

void PrepareInfoBar::ShowOutline() {
    if (_outline2) _outline2->SetActive(true);
}

void PrepareInfoBar::OnEnable() {
    float width = 0;
    if (_name) {
        // The name may have been set while the bar was inactive, so the text is brought up to date
        // before its width is read.
        _name->ForceMeshUpdate();
        width = _name->preferredWidth();
    }
    // Both values follow from the name's width: a width of 2 gives a background scale of 0.267 and
    // puts the flag at x = 1.06. With no text object the width is 0 and only the margins remain.
    if (_backgroundTransform) _backgroundTransform->SetLocalScale({width / 10 + 0.067f, 1, 0.0345f});
    if (_flagTransform) _flagTransform->SetLocalPosition({width * 0.5f + 0.06f, 0.026f, 0});
}

void PrepareInfoBar::OnDisable() {
    if (_outline2) _outline2->SetActive(false);
}

void PrepareCharacter::EnableWaiting(bool waiting) {
    if (_waitingIcon) _waitingIcon->SetActive(waiting);
    if (_character) _character->SetActive(!waiting);
    if (_characterInfo) _characterInfo->gameObject()->SetActive(!waiting);
    // Going back to waiting forgets the character, so RemovePlayer can no longer match this slot.
    // EnableWith sets the field itself before it passes false.
    if (waiting) Character = nullptr;
}

void PrepareCharacter::Hide() {
    if (_prepareCharacterSkin) _prepareCharacterSkin->HideOutline();
    // This drops the character, but also turns the waiting icon on, so the icon has to be switched
    // off after it. A hidden slot therefore doesn't count as empty until it is set waiting again.
    EnableWaiting(true);
    if (_characterInfo) _characterInfo->gameObject()->SetActive(false);
    if (_waitingIcon) _waitingIcon->SetActive(false);
}

// Reads the icon's own flag, not whether its parents are active. A slot without an icon never
// counts as empty and so receives nobody.
bool PrepareCharacter::IsEmpty() const { return _waitingIcon && _waitingIcon->activeSelf(); }

void PrepareCharacter::EnableWith(ICharacter* character) {
    Character = character;
    // The type is fully qualified because Character alone names the field in this class. When the
    // cast fails, the slot still gets its team colours, and only the weapon, name and skin are
    // skipped.
    auto* c = dynamic_cast<::Tolvern::Character*>(character);
    if (c && _weaponContainer && c->Weapon())
        if (Weapon::PreviewWeapon* gun = _weaponContainer->EnableWeapon(c->Weapon()->Type()); gun && _characterIK)
            _characterIK->SetHandsIK(gun->Left(), gun->Right());
    const TeamColors& colors = ColorHolder::RandomizedTeam(character->Team(), false);
    if (_bagRenderer)
        if (auto material = _bagRenderer->material()) material->SetColor("_Color", colors.Character);
    if (_liquidRenderer)
        if (auto material = _liquidRenderer->material()) TLShader::Set(*material, colors.Liquid);
    if (c && _characterInfo) _characterInfo->SetPlayerInfo(c->PlayerInfo().countrySprite, c->PlayerInfo().playerName);
    if (c && _prepareCharacterSkin && c->CharacterSkin()) {
        // The skin goes first, because the outline is applied to whichever body and head are
        // selected at that moment.
        _prepareCharacterSkin->SetSkin(c->CharacterSkin()->GetSkinID());
        _prepareCharacterSkin->SetOutline();
    }
    // Comes last: activating the info bar runs its OnEnable, which measures the name set above.
    // Activated earlier, the bar would be fitted to the previous name.
    EnableWaiting(false);
}

void PrepareCharacter::ShowOutline() {
    if (_characterInfo) _characterInfo->ShowOutline();
}
void PrepareCharacter::HideOutline() {
    if (_characterInfo) _characterInfo->HideOutline();
}

void PrepareBackground::SetPlaneColors() {
    for (size_t i = 0; i < _planeRenderers.size(); ++i) {
        if (!_planeRenderers[i]) continue;
        const int team = static_cast<int>(i) < ColorHolder::MaxTeams ? static_cast<int>(i) : 0;
        const InnerOuterColors& colors = ColorHolder::RandomizedTeam(team).Prepare;
        if (auto material = _planeRenderers[i]->material()) {
            material->SetColor(_innerColorProp, colors.InnerColor);
            material->SetColor(_outerColorProp, colors.OuterColor);
        }
    }
}

void BR_PrepareBackground::SetBackGroundColor(int team, int planeIndex) {
    if (planeIndex < 0 || planeIndex >= static_cast<int>(_planeRenderers.size())) return;
    engine::Material* material = FirstMaterial(_planeRenderers[planeIndex]);
    if (!material) return;
    const InnerOuterColors& colors = ColorHolder::RandomizedTeam(team).Prepare;
    material->SetColor(_innerColorProp, colors.InnerColor);
    material->SetColor(_outerColorProp, colors.OuterColor);
}

void BR_PrepareBackground::SetBackGroundColor(int team) {
    if (engine::Material* material = FirstMaterial(_bgRenderer))
        material->SetColor(_colorProp, ColorHolder::RandomizedTeam(team).Prepare.InnerColor);
}

void LobbyWindow::Show() {
    gameObject()->SetActive(true);
    if (_background) {
        _background->SetPlaneColors();
        _background->gameObject()->SetActive(true);
    }
    // Resets the slots left from an earlier showing, so a window can be shown again and starts
    // without characters.
    for (TeamInfo& team : Teams)
        for (PrepareCharacter* slot : team.Characters)
            if (slot) slot->EnableWaiting(true);
}

void LobbyWindow::Hide() {
    gameObject()->SetActive(false);
    if (_background) _background->gameObject()->SetActive(false);
    for (TeamInfo& team : Teams)
        for (PrepareCharacter* slot : team.Characters)
            if (slot) slot->Hide();
}

LobbyWindow* PrepareCharacters::GetWindowForCharacters(int teamCount) const {
    switch (teamCount) {
        case 2: return _2teams;
        case 3: return _3teams;
        case 4: return _4teams;
        case 10: return _10teams;
        default: return nullptr;
    }
}

// A failed call returns before any field is changed, so the earlier window and connecting state
// stay in force.
bool PrepareCharacters::Init(int teamCount, int charactersPerTeam) {
    LobbyWindow* window = GetWindowForCharacters(teamCount);
    if (!window) {
        engine::Debug::LogError("No window for teams: " + std::to_string(teamCount));
        return false;
    }
    _currentWin = window;
    // The first team stands for the rest: only its slot count is compared.
    const int slots = window->Teams.empty() ? 0 : static_cast<int>(window->Teams[0].Characters.size());
    // A mismatch is logged but doesn't stop the lobby. Arrivals beyond the slots are turned away
    // later by AddPlayer.
    if (charactersPerTeam != slots)
        engine::Debug::LogError("Wrong Characters list, given " + std::to_string(charactersPerTeam) + ", has " +
                                std::to_string(slots));
    window->Show();
    _isConnecting = true;
    return true;
}

void PrepareCharacters::AddPlayer(ICharacter* character) {
    if (!_currentWin || !character) return;
    // The unsigned cast turns a negative team into a huge index, so the single size test below
    // rejects it too.
    const size_t team = static_cast<size_t>(character->Team());
    PrepareCharacter* slot = nullptr;
    if (team < _currentWin->Teams.size())
        for (PrepareCharacter* s : _currentWin->Teams[team].Characters)
            if (s && s->IsEmpty()) {
                slot = s;
                break;
            }
    // Reached both when the team is full and when the window has no such team.
    if (!slot) {
        engine::Debug::LogError("Lobby: no waiting slot left in team " + std::to_string(team));
        return;
    }
    slot->EnableWith(character);
    if (InputInit::IsPlayer(character)) {
        // Remembered so that HideCharacters can remove the outline later. The event is raised
        // last, when the slot is filled and PlayerSlot() already returns it.
        _currentPlayerCharacter = slot;
        slot->ShowOutline();
        slot->gameObject()->SetActive(true);
        _onPlayerAdded.Invoke();
    }
}

void PrepareCharacters::RemovePlayer(ICharacter* character) {
    // Outside the connecting phase removals are ignored. HideCharacters ends that phase; Init and
    // ShowCharacters begin it.
    if (!_isConnecting || !_currentWin || !character) return;
    const size_t team = static_cast<size_t>(character->Team());
    if (team >= _currentWin->Teams.size()) return;
    // Only the slots of the character's present team are searched, by pointer identity, so one
    // that never arrived changes nothing.
    for (PrepareCharacter* s : _currentWin->Teams[team].Characters)
        if (s && s->Character == character) {
            s->EnableWaiting(true);
            return;
        }
}

void PrepareCharacters::HideCharacters() {
    _isConnecting = false;
    if (_currentWin) _currentWin->Hide();
    if (_currentPlayerCharacter) _currentPlayerCharacter->HideOutline();
}

void PrepareLoading::OnEnable() {
    _angle = 0;
    Apply();
}

void PrepareLoading::Update() {
    _angle += engine::Time::deltaTime() * (-360 / _rotateDuration);
    // Adding a turn instead of resetting keeps the overshoot: -370 becomes -10, and the motion
    // doesn't jerk.
    if (_angle < -360) _angle += 360;
    Apply();
}

void PrepareLoading::Apply() {
    for (engine::Transform* t : {_circleTransform, _circleShadowTransform})
        if (t) t->SetLocalEulerAngles({0, 0, _angle});
}

}  // namespace Tolvern
