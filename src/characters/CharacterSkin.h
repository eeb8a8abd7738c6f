#pragma once
#include "characters/SkinObject.h"
#include "economy/CharacterSkinID.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace Tolvern {

class CharacterSkinContainer;

// Shows a body and a head skin on a character during a match. An object named "Head" (the
// bare head) is never hidden, so every head skin is worn over it.
class CharacterSkin : public engine::Behaviour {
public:
    // --- template values
    CharacterSkinContainer* _skinContainer = nullptr;
    engine::SceneEvent<int> _onHeadSkinChanged;

    // --- state
    SkinObject _currentBodySkin;
    SkinObject _currentHeadSkin;
    CharacterSkinID _characterSkinID;

    // An id the container lacks shows that kind's default item instead (one warning per id);
    // when the default is missing too, that slot keeps what it shows and an error is logged.
    void SetSkin(const CharacterSkinID& characterSkinID);
    const CharacterSkinID& GetSkinID() const { return _characterSkinID; }
    // The skinned renderer on the current skin object, or null when there is none.
    engine::SkinnedMeshRenderer* GetBodySkinRenderer() const;
    engine::SkinnedMeshRenderer* GetHeadSkinRenderer() const;

    // The default items' ids the fallback uses (-1 when the catalogue has none).
    static int DefaultBodyId();
    static int DefaultHeadId();

    // Makes every skin renderer's own material copies now, so later skin changes and team
    // colours during a match make none.
    void Awake() override;
};

}  // namespace Tolvern
