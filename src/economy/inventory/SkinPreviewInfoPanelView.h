#pragma once
// The skin preview panel shared by both skin lists: the character picture, its bounces, the
// find-in label of a locked skin and the equip button.
#include <memory>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class CanvasScaler;
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvern {

class AdaptiveCharacterUIScaler;
class BounceAnimation;
class CustomUpgradeAnimation;

class SkinPreviewInfoPanelView : public engine::Behaviour {
public:
    engine::CanvasScaler* _canvasScaler = nullptr;
    engine::RectTransform* _image = nullptr;  // the character picture
    engine::ParticleSystem* _mainCharacterParticle = nullptr;
    engine::GameObject* _findInText = nullptr;
    engine::Text* _buttonText = nullptr;
    engine::Button* _equipButton = nullptr;
    std::unique_ptr<AdaptiveCharacterUIScaler> _adaptiveCharacterUIScaler;  // made on first open
    std::unique_ptr<CustomUpgradeAnimation> _selectedSkinBounceAnimation;
    std::unique_ptr<CustomUpgradeAnimation> _equipedSkinBounceAnimation;
    std::unique_ptr<BounceAnimation> _equipBounceAnimation;

    SkinPreviewInfoPanelView();
    ~SkinPreviewInfoPanelView() override;

    // The first time only: sizes the character picture by the screen.
    void OnShopOpen();
    void OnSelectLoot(bool isEquipedLoot, bool isOpened);
    void OnEquipButtonClick();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Tolvern
