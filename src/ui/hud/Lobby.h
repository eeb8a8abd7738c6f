#pragma once
// The pre-match lobby's pieces: a window per supported team count with one slot per roster
// character, grouped by team on coloured planes; a slot waits, then shows the character that
// arrived in its team colours with its weapon, skin and name.
#include <string>
#include <vector>

#include "engine/events/SceneEvent.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class MeshRenderer;
class SkinnedMeshRenderer;
class Text;
class Transform;
}  // namespace engine

namespace Tolvern {

namespace Weapon {
class PreviewWeaponContainer;
}
class Character;
class CharacterIK;
class ICharacter;
class PresentCharacterSkin;

class PrepareCharacterInfo : public engine::Behaviour {
public:
    engine::Text* _name = nullptr;
    engine::Image* _flag = nullptr;
    engine::Image* _outline = nullptr;
    virtual void SetPlayerInfo(const void* flagSprite, const std::string& name);
    virtual void ShowOutline();
    virtual void HideOutline();
};

// The slot's name bar in the 3D lobby: the flag is drawn by a mesh through its material, and
// the bar is fitted to the name each time it is enabled.
class PrepareInfoBar : public PrepareCharacterInfo {
public:
    engine::MeshRenderer* _flag2 = nullptr;
    engine::Transform* _nameTransform = nullptr;
    engine::Transform* _flagTransform = nullptr;
    engine::Transform* _backgroundTransform = nullptr;
    engine::GameObject* _outline2 = nullptr;
    static inline const int _flagProp = engine::Shader::PropertyToID("_FlagTex");

    // The name, and the flag sprite's texture into the flag material's "_FlagTex".
    void SetPlayerInfo(const void* flagSprite, const std::string& name) override;
    void ShowOutline() override;
    // The outline goes only with the bar's disabling.
    void HideOutline() override {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class PrepareCharacter : public engine::Behaviour {
public:
    engine::MeshRenderer* _liquidRenderer = nullptr;
    engine::SkinnedMeshRenderer* _bagRenderer = nullptr;
    engine::GameObject* _character = nullptr;
    engine::GameObject* _waitingIcon = nullptr;
    PrepareCharacterInfo* _characterInfo = nullptr;
    PresentCharacterSkin* _prepareCharacterSkin = nullptr;
    Weapon::PreviewWeaponContainer* _weaponContainer = nullptr;
    CharacterIK* _characterIK = nullptr;
    ICharacter* Character = nullptr;

    void EnableWaiting(bool waiting);
    void Hide();
    bool IsEmpty() const;
    void EnableWith(ICharacter* character);
    void ShowOutline();
    void HideOutline();
};

class PrepareBackground : public engine::Behaviour {
public:
    std::vector<engine::MeshRenderer*> _planeRenderers;
    static inline const int _innerColorProp = engine::Shader::PropertyToID("_InnerColor");
    static inline const int _outerColorProp = engine::Shader::PropertyToID("_OuterColor");
    // Plane i in the lobby colours of team i (team 0 past the palette's teams).
    void SetPlaneColors();
};

// The royal battle's background: the team planes and one backdrop of its own.
class BR_PrepareBackground : public PrepareBackground {
public:
    engine::MeshRenderer* _bgRenderer = nullptr;
    static inline const int _colorProp = engine::Shader::PropertyToID("_Color");

    // One plane in the lobby colours of `team`; an index with no plane changes nothing.
    void SetBackGroundColor(int team, int planeIndex);
    // The backdrop's "_Color" in the inner lobby colour of `team`.
    void SetBackGroundColor(int team);
};

class LobbyWindow : public engine::Behaviour {
public:
    struct TeamInfo {
        std::vector<PrepareCharacter*> Characters;
    };
    PrepareBackground* _background = nullptr;
    std::vector<TeamInfo> Teams;

    void Show();
    void Hide();
};

class PrepareCharacters : public engine::Behaviour {
public:
    LobbyWindow* _2teams = nullptr;
    LobbyWindow* _3teams = nullptr;
    LobbyWindow* _4teams = nullptr;
    LobbyWindow* _10teams = nullptr;
    engine::SceneEvent<> _onPlayerAdded;
    engine::SceneEvent<> _onConnectingDone;  // raised by nothing

    // Picks and shows the window with every slot waiting; false, with the error "No window
    // for teams: " and the count, when there is none.
    bool Init(int teamCount, int charactersPerTeam);
    void AddPlayer(ICharacter* character);
    void RemovePlayer(ICharacter* character);
    void HideCharacters();
    void ShowCharacters(float) { _isConnecting = true; }
    LobbyWindow* GetWindowForCharacters(int teamCount) const;

    LobbyWindow* CurrentWindow() const { return _currentWin; }
    PrepareCharacter* PlayerSlot() const { return _currentPlayerCharacter; }
    bool IsConnecting() const { return _isConnecting; }

private:
    LobbyWindow* _currentWin = nullptr;
    PrepareCharacter* _currentPlayerCharacter = nullptr;
    bool _isConnecting = false;
};

// The lobby's spinner: one clockwise turn per `_rotateDuration` of scaled time.
class PrepareLoading : public engine::Behaviour {
public:
    engine::Transform* _circleTransform = nullptr;
    engine::Transform* _circleShadowTransform = nullptr;
    float _rotateDuration = 1;
    float Angle() const { return _angle; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    float _angle = 0;
};

}  // namespace Tolvern
