#pragma once
// What a tower shows besides its paint: the frame's team colour and target outline (TowerRender),
// the hit bounce and white flash (TowerFlasher), the swell and blow-up (TowerBlow), the parts
// hidden when it blows (TowerDestroyer) and the flag turned to suit its yaw (FlagFitter).
#include "core/Team.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class MeshRenderer;
class Renderer;
class SkinnedMeshRenderer;
class Transform;
class GameObject;
}  // namespace engine

namespace Tolvern {

class BrokenGlass;
class MeshAnimator;
class PaintLayers;
class Tower;

class TowerRender : public engine::Behaviour {
public:
    // --- template values
    engine::MeshRenderer* _towerRenderer = nullptr;  // material instances 0 and 1
    engine::MeshRenderer* _flagRenderer = nullptr;
    engine::MeshRenderer* _flagHandleRenderer = nullptr;
    engine::Renderer* _glassRenderer = nullptr;
    float _secondOutlineScale = 2.2f;
    float _glassSelectGlowPower = 1.23f;
    float _glassDefaultGlowPower = 2;

    void InitMaterials();
    void SetColor(::Tolvern::Team team);
    // The player's aim marks the tower.
    void SetSelected();
    void SetUnSelected();
    void SetFlashAmount(float v);

protected:
    void Awake() override;

private:
    struct Ids {
        int outlineColor, outlineScale2, outlineColor2, color, glowColor, glowPower, flash;
    } _ids{};
    // Frame materials 0 and 1 and the flag pole: what the outline covers.
    void ForOutlined(void (*fn)(engine::Material&, const Ids&, const TowerRender&));
};

class TowerFlasher : public engine::Behaviour {
public:
    // --- template values
    TowerRender* _towerRender = nullptr;
    PaintLayers* _towerPaint = nullptr;
    engine::Transform* _baseTransform = nullptr;
    engine::Transform* _flagTransform = nullptr;
    engine::Vector3 _flashScale{1.1f, 1.1f, 1.1f};
    float _flashPhase = 0.5f;
    float _flashYFactor = 4.3f;
    float _flashFlagXFactor = 3.88f;
    float _flashDuration = 0.25f;
    float _maxFrequency = 0.25f;

    // The rest and top-of-bounce poses (the argument is not used).
    void SetDefaultPosition(engine::Vector3 position);
    // Starts a flash when none runs, the last request is at least _maxFrequency ago and the tower
    // is in the level camera's view; every request past the rate limit counts for it.
    void Flash(engine::Vector3 position, bool onlyScale);
    void DisableFlash();
    // Starts a full flash at once, past every check.
    void StartFlash();
    // (1 - t) sin(2 pi t): a bounce that dies away.
    static float SmoothJump(float t);
    bool IsFlashing() const { return _isFlashing; }
    float ScaleAmount() const { return _scaleAmount; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetFlash(float v);

    float _scaleAmount = 0;
    engine::Vector3 _defaultPosition, _flashPosition, _defaultFlagPosition, _flashFlagPosition;
    float _lastSlashTime = 0;
    float _flashAmount = 0;
    bool _isFlashing = false;
    bool _onlyScale = false;
};

class TowerBlow : public engine::Behaviour {
public:
    // --- template values
    Tower* _tower = nullptr;
    engine::SkinnedMeshRenderer* _glassRenderer = nullptr;
    engine::SkinnedMeshRenderer* _paintRenderer = nullptr;
    float _maxPingPongAmount = 0.2f;
    float _pingPongDuration = 1;
    float _blowToMaxDuration = 0.5f;

    float _blowAmount = 0;
    bool _enablePingPong = false;
    float _pingPongAmount = 0;
    bool _enableBlowToMax = false;
    float _startBlowAmount = 0;
    float _time = 0;

    void Init(Tower* tower);
    void ToDefault();
    void StartPingPong();
    void StartBlowToMax();
    // The pulse: amplitude x clamp((cos(pi + 2 pi t) + 1) / 2, 0, 1).
    float PingPong(float t) const;

protected:
    void Update() override;

private:
    void Write();
};

class TowerDestroyer : public engine::Behaviour {
public:
    // --- template values
    BrokenGlass* _brokenGlass = nullptr;
    // the parts shown while the tower stands
    engine::GameObject* _paint = nullptr;
    engine::GameObject* _glass = nullptr;
    engine::GameObject* _flag = nullptr;
    MeshAnimator* _splash = nullptr;  // the blow-up splash

    void Init();
    // Shows the parts again and puts the glass shards back, thrown or not: a pooled tower that
    // blew up in one match stands whole in the next.
    void ToDeafult();
    // The splash takes the pour-splash colours of the team that held the most paint.
    void SetSplashTeam(::Tolvern::Team team);
    ::Tolvern::Team SplashTeam() const { return _splashTeam; }
    // Hides the parts, plays the splash, throws the shards and asks for an interstitial
    // advertisement.
    void DestroyTower();

private:
    ::Tolvern::Team _splashTeam = ::Tolvern::Team::Neutral;
};

// The flag pole and cloth placed to suit the tower's yaw: 0, 90 and 180 degrees are known.
class FlagFitter : public engine::Behaviour {
public:
    engine::Transform* _handleTransform = nullptr;
    engine::Transform* _flagTransform = nullptr;

    void FitFlag(int yRotation);
    void SetRight();
    void SetBack();
    void SetLeft();

private:
    void Set(engine::Vector3 pole, engine::Vector3 poleEuler, engine::Vector3 flagEuler);
};

// A tower component without behaviour.
class TowerCollisions : public engine::Behaviour {};

}  // namespace Tolvern
