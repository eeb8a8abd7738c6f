#pragma once
// The developer menu and its panels. These types are built only into developer builds (the
// TOLVERN_CHEATS build option): a release build neither compiles nor links them.
#include <string>
#include <vector>

#include <cstdint>

#include "characters/ICharacter.h"
#include "core/Pools/Interface.h"
#include "core/Team.h"
#include "weapons/WeaponType.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class CanvasGroup;
class Dropdown;
class Text;
class Toggle;
}  // namespace engine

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

class CheatsTowers : public engine::Behaviour {
public:
    std::vector<Tower*> _enemyTowers;  // every tower, the player's own too
    // The player's team (the current player's, once the player is in this build).
    Team _playerTeam = Team::Team1;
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
    // The player's team (the current player's, once the player is in this build).
    Team _playerTeam = Team::Team1;
    void ToggleWinResultAsPlayer();
    void AddLootbox();
};

class TestCharacter : public engine::Behaviour {
public:
    Common::Interface<ICharacter> _character;
    void Heal();
    void DoDamage();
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

}  // namespace Tolvern
