#pragma once
// The small pieces of the menu's loot-box scene: its lights and colours per box kind, the menu
// camera's pose, the wall pieces that bend and fly apart, the break-apart flip-book, spinning
// and pulsing decorations, and the camera-shake animation event of the cards.
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animation;
class Camera;
class GameObject;
class Image;
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Tolvern {

// A flip-book of child meshes, one shown at a time.
class FrameMeshAnimator : public engine::Behaviour {
public:
    float _speed = 10;
    bool _isLoop = false;
    bool _isPlaying = false;
    bool _isloopFromZero = false;
    float _charge = 1;
    int _activeIndex = 0;
    float _scale = 1;

    void Play();
    void ActivateFrame(int f);

protected:
    void Awake() override;
    void Update() override;
};

// One wall piece of a box, bent by its material's "_ExtendedLerp".
class ExtendBox : public engine::Behaviour {
public:
    float _terraform = 0;
    engine::Vector3 _directionMove{0, 0, 0};
    engine::MeshRenderer* _meshRenderer = nullptr;
    std::shared_ptr<engine::Material> _material;

    engine::Vector3 DirectionMove() const { return _directionMove; }
    void ChangeShapeOnValue(float v);

protected:
    void Awake() override;
    void FixedUpdate() override;
};

// Drives the wall pieces' shape from its animated Terraform value.
class ShapeTransmutation : public engine::Behaviour {
public:
    float Terraform = 0;
    engine::AnimationCurve _animationCurve;
    float _speed = 1;
    float _amplitude = 1;
    float _time = 0;
    std::vector<ExtendBox*> _extendBoxes;
    bool _isAnimation = false;

    void StartExtend() { _isAnimation = true; }

protected:
    void Awake() override;
    void Update() override;
};

class RotationAndScalingAnimation : public engine::Behaviour {
public:
    float _speedRotation = 1;
    engine::Vector3 _dimension{0, 0, 1};
    float _scalingSpeed = 1;
    float _calingOffset = 1;
    float _scalingAmplitude = 0.1f;
    bool _isScaling = false;
    bool _isRotating = false;
    engine::Vector3 _rotateVector{0, 0, 0};
    engine::Vector3 _scaleVector{1, 1, 1};
    float _animationTime = 0;

protected:
    void Update() override;
};

// The card flip's camera-shake event.
class UICardAnimationEvent : public engine::Behaviour {
public:
    engine::Animation* _cameraAnimation = nullptr;
    void CameraShake();
};

struct GroupColor {
    engine::Color color;
    std::vector<engine::MeshRenderer*> renderers;
};

struct LightSettingColors {
    engine::Color CameraColor;
    engine::Color UpperLightColor;
    std::vector<GroupColor> ItemsRenderer;
};

// The box scene's lights: the box kind's colours while a box is open, the menu's otherwise.
class LightSettings : public engine::Behaviour {
public:
    engine::GameObject* _waterPlane = nullptr;
    engine::Camera* _lootboxSceneCamera = nullptr;
    engine::Camera* _lootboxSceneUICamera = nullptr;
    engine::Image* _upperLightMeshRenderer = nullptr;
    std::vector<std::shared_ptr<engine::Material>> _sceneMaterials;
    engine::GameObject* _normalDirectionLight = nullptr;
    engine::GameObject* _boxDirectionLight = nullptr;
    engine::Color _boxSceneAmbientColor{0.55f, 0.55f, 0.6f, 1};
    LightSettingColors _weaponLightColor;
    LightSettingColors _clothLightColor;
    LightSettingColors _actualLightSettings;
    engine::Color _ambientColor{0.2f, 0.2f, 0.2f, 1};
    float _startFogDistance = -2;
    float _endFogDistance = 10;

    void SetBoxLight(int lootboxIndex);
    void SetLightSettings(const LightSettingColors& colors);
    void SetNormalLight();
    bool isBoxLight() const { return _isBoxLight; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool _ambientTaken = false;
    bool _isBoxLight = false;
};

// The menu camera's pose, saved when created and restored when a box closes.
class CameraView : public engine::Behaviour {
public:
    engine::Transform* _cameratransform = nullptr;
    float _shakeSpeed = 0;
    float _amplitude = 0;
    engine::Camera* _camera = nullptr;
    engine::Vector3 _savePosition{0, 0, 0};
    engine::Vector3 _saveRotation{0, 0, 0};
    float _saveFieldOfView = 60;

    void SetDefaultCameraView();

protected:
    void Awake() override;
};

}  // namespace Tolvern
