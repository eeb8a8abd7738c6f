#pragma once
// A presented character's skins (the lobby slots and the result podium): the body of the skin
// choice, and its head unless the choice keeps the bare default head.
#include "economy/CharacterSkinID.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Tolvern {

class CharacterSkinContainer;

class PresentCharacterSkin : public engine::Behaviour {
public:
    static constexpr const char* kDefaultHead = "Head";
    static constexpr float kOutline = 0.03f;

    // --- scene values
    CharacterSkinContainer* _skinContainer = nullptr;
    engine::SceneEvent<int> _onHeadSkinChanged;

    void SetSkin(const CharacterSkinID& skin);
    void SetOutline();
    void HideOutline();

    engine::GameObject* Body() const { return _bodyObject; }
    engine::GameObject* Head() const { return _headObject; }

private:
    void Outline(float scale);
    int _bodyId = 0;
    int _headId = 0;
    engine::GameObject* _bodyObject = nullptr;
    engine::GameObject* _headObject = nullptr;
};

}  // namespace Tolvern
