#pragma once
#include "economy/CharacterSkinID.h"
#include "engine/events/HandlerId.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class MenuCharacterSkin;
class SkinController;

// The shop's preview model mirrors every skin request, even one that changes nothing.
class ShopPreviewCharacterSkinController : public engine::Behaviour {
public:
    MenuCharacterSkin* _menuCharacterSkin = nullptr;  // the shop's preview model
    SkinController* _skinController = nullptr;        // found on the same object when enabled

    void OnEnable() override;
    void OnDisable() override;

private:
    void BodyRequested(CharacterSkinID current, int id);
    void HeadRequested(CharacterSkinID current, int id);
};

}  // namespace Tolvern
