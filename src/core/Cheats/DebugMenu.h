#pragma once
// The developer menu and its panels. These types are built only into developer builds (the
// TOLVERN_CHEATS build option): a release build neither compiles nor links them.
#include <string>
#include <vector>

#include <cstdint>

#include "characters/ICharacter.h"
#include "core/Pools/Interface.h"
#include "core/Pools/TavrinPool.h"
#include "core/Team.h"
#include "weapons/WeaponType.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class Camera;
class MeshRenderer;
class ParticleSystem;
class CanvasGroup;
class Dropdown;
class Text;
class Toggle;
}  // namespace engine

namespace Tolvern::Weapon {
class MachineBullet;
class MachineBulletPool;
}  // namespace Tolvern::Weapon

namespace Tolvern {

class LootboxDispenser;
class TeamMatchResult2;
class WinField;
class LootDB;
class PlayerWinRank;
class ShopItem;
class Tower;
class Turret;
class Wallet;
class WinCounter;

class DebugMenu : public engine::Behaviour {
public:
    void OpenMenu();
    void CloseMenu();
};

class CheatsDebug : public engine::Behaviour {
public:
    engine::Text* _moneyText = nullptr;
    engine::Text* _winsText = nullptr;
    engine::Text* _damageReductionText = nullptr;
    engine::Text* _saveText = nullptr;
    Wallet* _wallet = nullptr;
    PlayerWinRank* _winCounter = nullptr;
    engine::Toggle* _enableADToggle = nullptr;

    void AddMoney();
    void AddWins();
    void ClearSave();
    void SetEnableAD(bool enable);
    void RefreshAll();
    void RefreshSave();

protected:
    void Awake() override;
    void OnEnable() override;
};

class AddMoneyCheat : public engine::Behaviour {
public:
    Wallet* _wallet = nullptr;
    WinCounter* _winCounter = nullptr;
    // A press on its interface element.
    void OnPress();
};

class UIHideCheat : public engine::Behaviour {
public:
    engine::CanvasGroup* _group = nullptr;
    engine::CanvasGroup* _group2 = nullptr;
    engine::Camera* _camera = nullptr;
    bool _hide = false;
    void OnPress();
};

class LootboxDebug : public engine::Behaviour {
public:
    LootboxDispenser* _lootboxDispenser = nullptr;
    engine::Dropdown* _dropDown = nullptr;
    void OnClick_AddLootbox();

protected:
    void Awake() override;
};

class CheatsShop : public engine::Behaviour {
public:
    LootDB* _db = nullptr;
    void UnlockAll();
    void AddCards();
};

class AllLootDebug : public engine::Behaviour {
public:
    CheatsShop* _cheatsShop = nullptr;
    void OpenAll();
};

// The weapon table of both weapon panels: 12 entries, the roller has none.
WeaponType WeaponOfDropdownIndex(int index);
// -1 for the roller.
int DropdownIndexOfWeapon(WeaponType weapon);

class PlayerWeaponDebug : public engine::Behaviour {
public:
    engine::Dropdown* _dropDown = nullptr;
    void OnSelected(int index);

protected:
    void Awake() override;
    void OnEnable() override;
};

class BotWeaponDebug : public engine::Behaviour {
public:
    engine::Dropdown* _dropDown = nullptr;
    engine::Toggle* _enableOneToggle = nullptr;
    engine::Toggle* _enableAllToggle = nullptr;
    void OnSelected(int index);
    void OnOneToggle(bool on);
    void OnAllToggle(bool on);

protected:
    void Awake() override;
    void OnEnable() override;
};

class ItemIdDebug : public engine::Behaviour {
public:
    std::vector<ShopItem*> _items;
    bool _debug = false;

protected:
    void Update() override;
};

class Bot;
class CharactersController;

// Bound in the scene to the roster's created and removed events.
class CheatsBots : public engine::Behaviour {
public:
    CharactersController* _charactersController = nullptr;
    // Weak: a bot destroyed without leaving the roster is skipped.
    std::vector<engine::Handle<Bot>> _characters;

    // The listed bots that still exist, in list order.
    std::vector<Bot*> Characters() const;

    void OnCharacterCreated(ICharacter* character);
    void OnCharacterRemoved(ICharacter* character);
    void KillAll();
    void RemoveAll();
    void ResetTargetsAll();
    void FreezeBotsAll();
};

class CheatsTowers : public engine::Behaviour {
public:
    std::vector<Tower*> _enemyTowers;  // every tower, the player's own too
    void OnTowerAdded(Tower* tower);
    void OnTowerRemoved(Tower* tower);
    void DestroyEnemyTowers();
    void DamageOwnTower();
    void DestroyOwnTower();
    void ToggleActive(engine::GameObject* object);
};

class CheatsTurrets : public engine::Behaviour {
public:
    std::vector<Turret*> _enemyTurrets;
    void AddTurret(Turret* turret);
    void RemoveTurret(Turret* turret);
    void KillAllTurrets();
};

class CheatsWinField : public engine::Behaviour {
public:
    TeamMatchResult2* _teamMatchResult = nullptr;
    engine::Behaviour* _canvas = nullptr;
    engine::Camera* _winCamera = nullptr;
    WinField* winField = nullptr;
    LootboxDispenser* _lootboxDispenser = nullptr;
    void ToggleWinResultAsPlayer();
    void AddLootbox();
};

// The royal-battle boxes of the scene: break them all, or freeze and free their pieces.
class CheatsBRBox : public engine::Behaviour {
public:
    bool state = false;
    // Every box of the scene breaks; the rigid bodies below each box are then made kinematic.
    void DestroyAll();
    // Flips `state`, then sets the kinematic flag of the rigid bodies of each child's children
    // of `parent` to it.
    void EnableAllChildren(engine::GameObject* parent);
    // `state` = true, the rigid bodies of the box's children become kinematic, the box is
    // activated.
    void ChangeBoxScale(engine::GameObject* box);
};

// The local player's team, for the cheats that act "as the player": the current player's, or
// the level's player team while there is no player.
Team CheatsPlayerTeam();

class TestCharacter : public engine::Behaviour {
public:
    Common::Interface<ICharacter> _character;
    void Heal();
    void DoDamage();
};

namespace Weapon {
class Weapon;
class BloblobberBullet;
class Projectile;
}

// A gun of a weapon test scene that fires on its own from the start: set up for its team at
// level 1, activated, its player linker switched on, and recharged every frame.
class WeaponActivator : public engine::Behaviour {
public:
    // When unset, the first gun found under this object.
    ::Tolvern::Weapon::Weapon* _gun = nullptr;
    Team _team = Team::Team2;

protected:
    void Start() override;
    void Update() override;
};

// A machine-gun bullet rig: one bullet from its pool every `_frequency` seconds; each listed
// bullet ages by the frame and moves until it is a second old, then goes back to the pool.
// A rig bullet flies as the pool hands it out (its aim is the rig's business, not the gun's).
class MachineTest : public engine::Behaviour {
public:
    float _frequency = 0.1f;
    ::Tolvern::Weapon::MachineBulletPool* _pool = nullptr;
    std::vector<::Tolvern::Weapon::MachineBullet*> _bullets;

protected:
    void Update() override;

private:
    float _shotTime = 0;
};

// The weapon test scene: ten teams' colours; the scene's stream tubes gathered under one
// kinematic body ("pourContainer") at the start.
class SetupWeaponTest : public engine::Behaviour {
public:
    WeaponActivator* AddWeaponActivator(engine::GameObject* object);

protected:
    void Awake() override;
    void Start() override;
};

// A prototype of the poison zone's look: the zone plane's fill radius and four quarter-ring
// emitters whose arcs open as the zone closes in from `_maxRadius` to `_peakRadius`, with a
// skull emitter inside the peak radius.
class PoisonTest : public engine::Behaviour {
public:
    struct PoisonParticles {
        engine::ParticleSystem* _particleSystem = nullptr;
        float _radiusOffset = 0;
        // The arc shows only while the zone's radius is below this.
        float _showRadius = 0;
        // Set by Init: the emitter's turn about z and its horizontal scale.
        float _rotation = 0;
        float _circleScale = 1;
    };
    static int _fillRadiusId();

    float _maxRadius = 71.6f;
    float _peakRadius = 51;
    float _particleCountPerRadius = 10;
    float _skullParticleCountPerRadius = 0.1f;
    engine::MeshRenderer* _plane = nullptr;
    PoisonParticles _poisonParticles[4];
    engine::ParticleSystem* _skullParticles = nullptr;

    void Init();
    void SetRadius(float radius);
};

// Packs two small integers (below 32) and a fraction in [0, 1] into 32 bits.
class TestPack : public engine::Behaviour {
public:
    static uint32_t toUINT(int a, int b, float f);
    static void fromUINT(uint32_t value, int& a, int& b, float& f);
    void Test();
};

class TestProgress : public engine::Behaviour {
public:
    int _level = 0;
    float _defaultStart = 0;
    int _defaultStartLevel = 0;
    float _progressionAdd = 0;
    int _debugColorLevel = 0;
    std::vector<std::string> count{"a", "b", "c"};
    void Recompute();

protected:
    void Update() override { Recompute(); }
};

class TestA : public engine::Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Logs trigger contacts (collision contacts come with the physics contact records).
class CollideTest : public engine::Behaviour {
protected:
    void OnTriggerEnter(engine::Collider* other) override;
};


// A bloblobber volley rig: key B starts a volley unless one runs; every `_shootfrequency`
// seconds of it one blob from the rig's pool leaves the rig along its forward axis (spread by
// `_directionRange`, force `_shootForce` ± `_forceRange`), `_oneShootAmount` blobs in all, the
// volley ending when the timer fills once more. A blob that ends goes back to the pool.
class BloblobberShooterTest : public engine::Behaviour {
public:
    TavrinPool<::Tolvern::Weapon::BloblobberBullet> _bullets;  // template and pre-fill
    float _shootfrequency = 0.1f;
    int _oneShootAmount = 5;
    float _directionRange = 0.1f;
    float _shootForce = 600;
    float _forceRange = 100;

    // What key B does.
    void StartVolley();
    bool VolleyRunning() const { return _isShooting; }
    int ShotsFired() const { return _shotsFired; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 RandomDirection() const;
    float RandomForce() const;
    void Shoot();
    void BulletDestroyed(::Tolvern::Weapon::Projectile* bullet);

    bool _isShooting = false;
    float _timer = 0;
    int _count = 0;
    int _shotsFired = 0;
};

}  // namespace Tolvern
