#pragma once
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

class CharacterSkinContainer;

// A showcase model of the menu (and the shop's preview): shows one body and one head skin.
// The bare head object ("Head") stays visible under every head skin.
class MenuCharacterSkin : public engine::Behaviour {
public:
    enum class SkinType { Body = 0, Head = 1 };

    // --- scene values
    CharacterSkinContainer* _skinContainer = nullptr;
    engine::SceneEvent<int> _onHeadSkinChanged;
    int _debugBody = 0;
    int _debugHead = 0;

    engine::GameObject* _currentHeadSkin = nullptr;
    engine::GameObject* _currentBodySkin = nullptr;
    engine::GameObject* GetCurrentHead() const { return _currentHeadSkin; }
    engine::GameObject* GetCurrentBody() const { return _currentBodySkin; }

    // An id the container lacks shows the kind's default item (one warning per id); with the
    // default missing too the slot keeps its skin and an error is logged.
    void SetBodySkin(int skinID) { SetSkin(skinID, _currentBodySkin, SkinType::Body); }
    void SetHeadSkin(int skinID) { SetSkin(skinID, _currentHeadSkin, SkinType::Head); }
    void ApplyDebugSkin();

private:
    void SetSkin(int id, engine::GameObject*& slot, SkinType type);
};

// Marks the menu's character object.
class MenuCharacter : public engine::Behaviour {};

}  // namespace Tolvern
