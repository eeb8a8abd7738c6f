/*
 * Drives a developer's panels and test rigs: UI callbacks and engine events change wallets, loot,
 * weapon choices, bots, towers, turrets and the win screen, while other behaviours exercise
 * bullets, poison visuals and bit packing. The panels keep little state of their own; they write
 * to shared places such as WeaponManager's static fields and read those back in OnEnable, so a
 * reopened panel shows current values. The match cheats depend on added and removed events to fill
 * their lists before a button acts on them. The pooled rigs move bullets from request through
 * flight to return, so a bullet must leave the rig's use before it can be handed out again.
 */
#include "core/Cheats/DebugMenu.h"
#include "engine/math/Random.h"
#include "engine/input/Input.h"
#include "weapons/BloblobberBullet.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "characters/Bot/Bot.h"
#include "characters/Bot/BotStateMachine.h"
#include "characters/Bot/BotTarget.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "characters/PlayerWinRank.h"
#include "core/Colors/ColorHolder.h"
#include "core/Tween/TTween.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "paint/Stream/MeshPourPaint.h"
#include "weapons/IGunLinkers.h"
#include "weapons/WeaponRecharge.h"
#include "core/AllSavesInit.h"
#include "core/Bootstrap.h"
#include "core/GameSettings.h"
#include "economy/wallets/CurrencyContainer.h"
#include "economy/GunSO.h"
#include "economy/LootDB.h"
#include "economy/LootboxDispenser.h"
#include "economy/ShopItem.h"
#include "economy/wallets/WinCounter.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "weapons/MachineBullet.h"
#include "weapons/MachineBulletPool.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "match/CharactersController.h"
#include "match/LevelController.h"
#include "match/RBBox.h"
#include "match/Tower.h"
#include "weapons/Weapon.h"
#include "match/Turret.h"
#include "platform/AppLovinManager.h"
#include "saves/Save.h"
#include "characters/ICharacter.h"
#include "ui/TeamMatchResult2.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {

using Saves::Save;

void DebugMenu::OpenMenu() {
    gameObject()->SetActive(true);
}

void DebugMenu::CloseMenu() {
    engine::Debug::Log("close");
    gameObject()->SetActive(false);
}

// ---- CheatsDebug

void CheatsDebug::Awake() {
    // The toggle feeds SetEnableAD, while RefreshAll writes the toggle through
    // SetIsOnWithoutNotify. Showing the current flag therefore does not loop back into a write of
    // that flag.
    if (_enableADToggle) _enableADToggle->onValueChanged.AddListener(this, &CheatsDebug::SetEnableAD);
    if (Bootstrap* b = Bootstrap::Instance()) _winCounter = b->WinRank;
}

void CheatsDebug::OnEnable() {
    RefreshAll();
}

// Redraws every text from its source instead of from a cached copy, so the cheats that change a
// value call it afterwards. A missing wallet or rank counter shows as 0, and the toggle shows off
// while there is no ad manager.
void CheatsDebug::RefreshAll() {
    if (_moneyText) _moneyText->SetText("Money: " + engine::Str(_wallet ? _wallet->MoneyAmount() : 0));
    if (_winsText) _winsText->SetText("Win Rank: " + engine::Str(_winCounter ? _winCounter->WinRank() : 0));
    if (_damageReductionText)
        _damageReductionText->SetText("Damage factor: " + engine::Str(GameSettings::DamageReduction().Reduction()));
    if (_enableADToggle) _enableADToggle->SetIsOnWithoutNotify(AppLovinManager::Ad && AppLovinManager::Ad->IsADEnable);
    RefreshSave();
}

// One existing save among the four is enough for "Save exists"; "Save is clear" needs all four to
// be absent.
void CheatsDebug::RefreshSave() {
    if (!_saveText) return;
    bool exists = Save::Stats.IsSaveExist() || Save::Loot.IsSaveExist() || Save::LootTime.IsSaveExist() ||
                  Save::BattlePass.IsSaveExist();
    _saveText->SetText(exists ? "Save exists" : "Save is clear");
}

void CheatsDebug::SetEnableAD(bool enable) {
    if (AppLovinManager::Ad) AppLovinManager::Ad->IsADEnable = enable;
}

void CheatsDebug::AddMoney() {
    if (_wallet) _wallet->AddMoney(100);
    RefreshAll();
}

void CheatsDebug::AddWins() {
    if (_winCounter) _winCounter->IncreaseWinRank();
    RefreshAll();
}

// Only the save line is redrawn. The money and win texts keep what they showed until the next
// RefreshAll.
void CheatsDebug::ClearSave() {
    AllSavesInit::ClearSaveFile();
    RefreshSave();
}

// ---- small panels

void AddMoneyCheat::OnPress() {
    if (_wallet) _wallet->AddMoney(100);
    if (_winCounter) _winCounter->IncreaseWinsCount();
}

// The two groups are hidden through their alpha, so their objects stay active; the camera is
// switched as a component. All three follow the one _hide flag, which flips even when some of them
// are unset.
void UIHideCheat::OnPress() {
    _hide = !_hide;
    float alpha = _hide ? 0.0f : 1.0f;
    if (_group) _group->alpha = alpha;
    if (_group2) _group2->alpha = alpha;
    if (_camera) _camera->SetEnabled(!_hide);
}

void LootboxDebug::Awake() {
    if (Bootstrap* b = Bootstrap::Instance()) _lootboxDispenser = b->LootboxDispenser;
}

void LootboxDebug::OnClick_AddLootbox() {
    if (_lootboxDispenser && _dropDown) _lootboxDispenser->AddLootBox(_dropDown->value());
}

void CheatsShop::UnlockAll() {
    if (!_db) return;
    for (LootSO* loot : _db->LootsSO)
        if (loot) loot->OpenLoot();
}

// Gives 10 cards to the first database entry whose loot is a gun of the player's current weapon
// type, then stops, so a second entry of that type gets nothing. Null entries and loot that is not
// a GunSO are passed over. With no match nothing changes.
void CheatsShop::AddCards() {
    if (!_db) return;
    WeaponType current = WeaponManager::PlayerWeapon();
    for (LootSO* loot : _db->LootsSO) {
        auto* gun = loot ? dynamic_cast<GunSO*>(loot->_loot) : nullptr;
        if (gun && gun->WeaponType() == current) {
            loot->AddCards(10);
            return;
        }
    }
}

// Looks the shop up on first use and keeps it for later presses. Unlocking covers the whole
// database, whereas the cards go only to the weapon the player holds at that moment.
void AllLootDebug::OpenAll() {
    if (!_cheatsShop) _cheatsShop = engine::FindObjectOfType<CheatsShop>(true);
    if (!_cheatsShop) return;
    _cheatsShop->UnlockAll();
    _cheatsShop->AddCards();
}

// ---- weapon panels

namespace {
// The position in this table is the dropdown's option index, so its order has to match the option
// order in both weapon panels. The two lookups below use a literal 12; a change in length must be
// made there as well.
constexpr WeaponType kDropdownWeapons[] = {
    WeaponType::Pistol,         WeaponType::MachineGun, WeaponType::SniperRifle,         WeaponType::Bazooka,
    WeaponType::Bloblobber,     WeaponType::GrenadeGun, WeaponType::AutomaticRifle,      WeaponType::ShotGun,
    WeaponType::AutomaticGrenadeGun, WeaponType::BigBlobber, WeaponType::TommyGun, WeaponType::AutomaticSniperRifle};
}

// An index outside 0 to 11 falls back to Pistol, so callers can store the result without a check.
// For example 3 gives Bazooka, while -1 and 12 both give Pistol.
WeaponType WeaponOfDropdownIndex(int index) {
    if (index < 0 || index >= 12) return WeaponType::Pistol;
    return kDropdownWeapons[index];
}

// The inverse of WeaponOfDropdownIndex for the listed weapons: Bazooka gives 3. Callers must test
// for -1 before using the result as an option index.
int DropdownIndexOfWeapon(WeaponType weapon) {
    for (int i = 0; i < 12; ++i)
        if (kDropdownWeapons[i] == weapon) return i;
    return -1;
}

void PlayerWeaponDebug::Awake() {
    if (!_dropDown) _dropDown = gameObject()->GetComponent<engine::Dropdown>();
    if (_dropDown) _dropDown->onValueChanged.AddListener(this, &PlayerWeaponDebug::OnSelected);
}

// Shows the weapon in use without firing OnSelected, which would set the player's weapon again. A
// weapon outside the table leaves the dropdown on its previous option.
void PlayerWeaponDebug::OnEnable() {
    int index = DropdownIndexOfWeapon(WeaponManager::PlayerWeapon());
    if (_dropDown && index >= 0) _dropDown->SetValueWithoutNotify(index);
}

void PlayerWeaponDebug::OnSelected(int index) {
    WeaponManager::SetPlayerWeapon(WeaponOfDropdownIndex(index), true);
}

void BotWeaponDebug::Awake() {
    if (_dropDown) _dropDown->onValueChanged.AddListener(this, &BotWeaponDebug::OnSelected);
    if (_enableOneToggle) _enableOneToggle->onValueChanged.AddListener(this, &BotWeaponDebug::OnOneToggle);
    if (_enableAllToggle) _enableAllToggle->onValueChanged.AddListener(this, &BotWeaponDebug::OnAllToggle);
}

// Reads WeaponManager's static fields back into the controls without notifying, so opening the
// panel changes no setting.
void BotWeaponDebug::OnEnable() {
    int index = DropdownIndexOfWeapon(WeaponManager::DebugBotWeapon);
    if (_dropDown && index >= 0) _dropDown->SetValueWithoutNotify(index);
    if (_enableOneToggle) _enableOneToggle->SetIsOnWithoutNotify(WeaponManager::UseBotDebugWeapon);
    if (_enableAllToggle) _enableAllToggle->SetIsOnWithoutNotify(WeaponManager::UseRandomBotWeapon);
}

void BotWeaponDebug::OnSelected(int index) {
    WeaponManager::DebugBotWeapon = WeaponOfDropdownIndex(index);
}

// Keeps the two bot weapon modes exclusive: switching this one on clears the random mode and its
// toggle. Switching it off leaves the other flag alone, so both may be off but these handlers
// never leave both on.
void BotWeaponDebug::OnOneToggle(bool on) {
    if (!on) {
        WeaponManager::UseBotDebugWeapon = false;
        return;
    }
    WeaponManager::UseBotDebugWeapon = true;
    WeaponManager::UseRandomBotWeapon = false;
    // The flag behind the other toggle is already cleared, so only its display has to follow; a
    // notification would just run OnAllToggle for nothing.
    if (_enableAllToggle) _enableAllToggle->SetIsOnWithoutNotify(false);
}

void BotWeaponDebug::OnAllToggle(bool on) {
    if (!on) {
        WeaponManager::UseRandomBotWeapon = false;
        return;
    }
    WeaponManager::UseRandomBotWeapon = true;
    WeaponManager::UseBotDebugWeapon = false;
    if (_enableOneToggle) _enableOneToggle->SetIsOnWithoutNotify(false);
}

// _debug works as a one-shot trigger: setting it logs the list once in the next update, and
// clearing it first stops the log from repeating every frame.
void ItemIdDebug::Update() {
    if (!_debug) return;
    _debug = false;
    for (ShopItem* item : _items)
        if (item) engine::Debug::Log(item->LootName() + " ID: " + engine::Str(item->GetID()));
}

// ---- match cheats

void CheatsTowers::OnTowerAdded(Tower* tower) {
    _enemyTowers.push_back(tower);
}

void CheatsTowers::OnTowerRemoved(Tower* tower) {
    std::erase(_enemyTowers, tower);
}

// Turns the weak handles into plain pointers and drops the dead ones. The result is a separate
// vector, so callers may loop over it while events add to or erase from _characters. The pointers
// are not weak, so take a new list for each action instead of storing one.
std::vector<Bot*> CheatsBots::Characters() const {
    std::vector<Bot*> live;
    for (const engine::Handle<Bot>& bot : _characters)
        if (Bot* b = bot.Get()) live.push_back(b);
    return live;
}

void CheatsBots::OnCharacterCreated(ICharacter* character) {
    if (auto* bot = dynamic_cast<Bot*>(character)) _characters.emplace_back(bot);
}

// For a character that is not a bot the cast gives null, and the predicate then removes only
// entries whose bot no longer exists.
void CheatsBots::OnCharacterRemoved(ICharacter* character) {
    auto* bot = dynamic_cast<Bot*>(character);
    // The entries of destroyed bots go with it.
    std::erase_if(_characters, [bot](const engine::Handle<Bot>& h) { return h.Get() == nullptr || h.Get() == bot; });
}

void CheatsBots::KillAll() {
    for (Bot* bot : Characters())
        if (IHealth* health = bot->Health()) health->Drain(FLT_MAX);
}

// Bots leave through the roster, not by a direct erase, so its removed event also reaches other
// listeners. Without a roster the call logs an error and leaves the list as it was.
void CheatsBots::RemoveAll() {
    if (!_charactersController) {
        engine::Debug::LogError("CheatsBots: no roster to remove the bots from", this);
        return;
    }
    // The roster's removed event takes each bot out of the list meanwhile.
    for (Bot* bot : Characters()) _charactersController->RemoveCharacter(bot);
}

// Undoes FreezeBotsAll. The agent is switched on before the state changes to running, and the
// freeze changes to idle before it switches the agent off, so keep both orders if you edit either.
// Targets are enabled before they are updated. Every part of a bot is optional and checked
// separately.
void CheatsBots::ResetTargetsAll() {
    for (Bot* bot : Characters()) {
        if (bot->AgentController) bot->AgentController->EnableAgent();
        if (bot->StateMachine) bot->StateMachine->ChangeState(bot->StateMachine->RunningState.get());
        if (Weapon::Weapon* gun = bot->Weapon()) gun->TryActivateWeapon();
        if (BotTarget* target = bot->BotTarget()) {
            target->EnableFightTarget(true);
            target->EnableMoveTarget(true);
            target->TryUpdateFightTarget();
            target->TryUpdateMoveTarget();
        }
    }
}

// Stops a bot in four places: state, navigation agent, gun and both targets. Missing one would
// leave that part running, and ResetTargetsAll has to restore whatever is added here.
void CheatsBots::FreezeBotsAll() {
    for (Bot* bot : Characters()) {
        if (bot->StateMachine) bot->StateMachine->ChangeState(bot->StateMachine->IdleState.get());
        if (bot->AgentController) bot->AgentController->DisableAgent();
        if (Weapon::Weapon* gun = bot->Weapon()) gun->TryDeactivateWeapon();
        if (BotTarget* target = bot->BotTarget()) {
            target->EnableFightTarget(false);
            target->EnableMoveTarget(false);
        }
    }
}

Team CheatsPlayerTeam() {
    if (Player* player = InputInit::Player.Get()) return player->Team();
    return LevelController::CurrentPlayerTeam();
}

// The list holds the towers of both sides, so the team comparison is what spares the player's own.
// The team is read once before the loop, which keeps the choice the same for every tower.
void CheatsTowers::DestroyEnemyTowers() {
    const Team playerTeam = CheatsPlayerTeam();
    for (Tower* t : _enemyTowers)
        if (t && t->Team() != playerTeam && t->Health()) t->Health()->Drain(FLT_MAX);
}

void CheatsTowers::DamageOwnTower() {
    const Team playerTeam = CheatsPlayerTeam();
    for (Tower* t : _enemyTowers)
        if (t && t->Team() == playerTeam) {
            t->DoDamage(Team::Team2, 1000);
            return;
        }
}

void CheatsTowers::DestroyOwnTower() {
    DamageOwnTower();
}

void CheatsTowers::ToggleActive(engine::GameObject* object) {
    if (object) object->SetActive(!object->activeSelf());
}

void CheatsTurrets::AddTurret(Turret* turret) {
    _enemyTurrets.push_back(turret);
}

void CheatsTurrets::RemoveTurret(Turret* turret) {
    std::erase(_enemyTurrets, turret);
}

// Unlike the tower cheat this has no team test: every listed turret with health is drained,
// whichever side it is on.
void CheatsTurrets::KillAllTurrets() {
    for (Turret* t : _enemyTurrets)
        if (t && t->Health()) t->Health()->Drain(FLT_MAX);
}

// Asks the result screen whether it is shown and keeps no flag here, so the button still does the
// right thing after the screen was opened or closed elsewhere. The canvas and camera are switched
// on before the result is shown.
void CheatsWinField::ToggleWinResultAsPlayer() {
    if (!_teamMatchResult) return;
    if (_teamMatchResult->IsShown()) {
        if (_canvas) _canvas->SetEnabled(false);
        if (_winCamera) _winCamera->SetEnabled(false);
        _teamMatchResult->HideResult();
    } else {
        if (_canvas) _canvas->SetEnabled(true);
        if (_winCamera) _winCamera->SetEnabled(true);
        _teamMatchResult->ShowWinResult(CheatsPlayerTeam());
    }
}

namespace {
// Covers the rigid bodies found under root, not just one on root itself. The root must not be
// null; callers check or take it from an existing object.
void SetKinematic(engine::GameObject* root, bool kinematic) {
    for (engine::Rigidbody* body : root->GetComponentsInChildren<engine::Rigidbody>(true)) body->isKinematic = kinematic;
}
}  // namespace

// The kinematic flag is set after BoxDestroyed, so true is what the bodies are left with, whatever
// the break did to them.
void CheatsBRBox::DestroyAll() {
    for (RBBox* box : engine::FindObjectsOfType<RBBox>()) {
        box->BoxDestroyed();
        SetKinematic(box->gameObject(), true);
    }
}

// Starting from false, the first call freezes the pieces and the second frees them. The flip comes
// before the null check, so a call without a parent still reverses what the next one does. Bodies
// on `parent` or directly on its children are not reached, because the walk begins two levels
// down.
void CheatsBRBox::EnableAllChildren(engine::GameObject* parent) {
    state = !state;
    if (!parent) return;
    engine::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        for (int j = 0; j < child->childCount(); ++j) SetKinematic(child->GetChild(j)->gameObject(), state);
    }
}

// Shares `state` with EnableAllChildren: setting it to true here means that the next call there
// flips it to false and frees the pieces. No scale is changed.
void CheatsBRBox::ChangeBoxScale(engine::GameObject* box) {
    state = true;
    if (!box) return;
    engine::Transform* t = box->transform();
    for (int i = 0; i < t->childCount(); ++i) SetKinematic(t->GetChild(i)->gameObject(), true);
    box->SetActive(true);
}

// Without a gun it logs an error and leaves _gun null, which also turns Update into a no-op. Init
// comes before the owner, activation and stats calls, and OnStartDrag comes last, after the linker
// is enabled, so a linker that listens for the drag is already on.
void WeaponActivator::Start() {
    if (!_gun) _gun = gameObject()->GetComponentInChildren<Weapon::Weapon>(true);
    if (!_gun) {
        engine::Debug::LogError("WeaponActivator: no gun under this object", this);
        return;
    }
    _gun->Init();
    _gun->SetOwner(_team);
    _gun->TryActivateWeapon();
    _gun->SetStats(1);
    // Linkers are recognised by interface, not by concrete type, and the break means only the
    // first one found is enabled.
    for (engine::Behaviour* b : _gun->GetComponents<engine::Behaviour>())
        if (dynamic_cast<Weapon::IPlayerGunLinker*>(b)) {
            b->SetEnabled(true);
            break;
        }
    _gun->OnStartDrag();
}

void WeaponActivator::Update() {
    if (!_gun) return;
    if (Weapon::WeaponRecharge* recharge = _gun->WeaponRecharge()) recharge->TryRechrge();
}

WeaponActivator* SetupWeaponTest::AddWeaponActivator(engine::GameObject* object) {
    return object ? object->AddComponent<WeaponActivator>() : nullptr;
}

void SetupWeaponTest::Awake() { ColorHolder::RanndomizeColors(10); }

void SetupWeaponTest::Start() {
    engine::GameObject* container = engine::GameObject::Create("pourContainer");
    container->AddComponent<engine::Rigidbody>()->isKinematic = true;
    for (MeshPourPaint* tube : engine::FindObjectsOfType<MeshPourPaint>(true))
        tube->transform()->SetParent(container->transform());
}

// The name lookup runs once, on first use, and later calls return the stored id.
int PoisonTest::_fillRadiusId() {
    static const int id = engine::Shader::PropertyToID("_FillRadius");
    return id;
}

// Must run before SetRadius, which divides by _circleScale and builds on _rotation. The emitters
// are turned by 0, 90, 180 and 270 degrees and start closed: no arc and no emission. The extra 45
// points each at the middle of its quarter, for example 135 for index 1.
void PoisonTest::Init() {
    for (int i = 0; i < 4; ++i) {
        PoisonParticles& p = _poisonParticles[i];
        p._rotation = 90.0f * static_cast<float>(i);
        if (!p._particleSystem) continue;
        p._circleScale = p._particleSystem->transform()->localScale().x;
        p._particleSystem->shape.arc = 0;
        p._particleSystem->shape.rotation.z = p._rotation + 45;
        p._particleSystem->emission.rateOverTime = 0;
        p._particleSystem->shape.radius = _maxRadius;
    }
}

// Call it whenever the zone's radius changes. The plane, the ring emitters and the skulls are all
// derived from r and the settings, with no memory of earlier radii in the arcs.
void PoisonTest::SetRadius(float r) {
    if (_plane)
        if (engine::Material* m = _plane->material().get()) m->SetFloat(_fillRadiusId(), r);
    const float span = _peakRadius - _maxRadius;
    // Progress of the closing zone: 0 at _maxRadius, 1 at _peakRadius, clamped outside. With 71.6
    // and 51, a radius of 61.3 gives -10.3 / -20.6, about 0.5. Equal radii would divide by zero,
    // so they give 0.
    const float t = span == 0 ? 0.0f : std::clamp((r - _maxRadius) / span, 0.0f, 1.0f);
    for (PoisonParticles& p : _poisonParticles) {
        if (!p._particleSystem) continue;
        engine::ParticleSystem& ps = *p._particleSystem;
        // Dividing by the emitter's own scale cancels the scaling its transform applies, so the
        // ring's size in the scene follows r.
        ps.shape.radius = r / p._circleScale + p._radiusOffset;
        const float arc = r < p._showRadius ? std::min(TavrinTween::TTween::InQuad(t) * 90.0f, 90.0f) : 0.0f;
        ps.shape.arc = arc;
        // Half the arc is taken off so that the arc opens evenly to both sides of the quarter's
        // middle. For index 1 an arc of 30 starts at 120 and ends at 150; a full 90 starts at 90
        // and ends at 180, where the next quarter begins.
        ps.shape.rotation.z = p._rotation + 45 - arc / 2;
        // Emission grows with both arc and radius, which keeps particle density along the ring
        // steady as it opens or shrinks. A closed arc emits nothing.
        ps.emission.rateOverTime = arc / 90 * 2 * std::numbers::pi_v<float> * r * _particleCountPerRadius;
    }
    // Inside the peak radius both values rise as the zone shrinks: at r = 25.5 with a peak of 51
    // the thickness is 0.5 and the rate is half of _skullParticleCountPerRadius.
    if (_skullParticles && r < _peakRadius) {
        _skullParticles->shape.radiusThickness = 1 - r / _peakRadius;
        _skullParticles->emission.rateOverTime = (1 - r / _peakRadius) * _skullParticleCountPerRadius;
    }
}

void CheatsWinField::AddLootbox() {
    if (_lootboxDispenser) _lootboxDispenser->TryShowlootboxIcon(0);
}

void TestCharacter::Heal() {
    if (ICharacter* c = _character.get(); c && c->Health()) c->Health()->SetCurrent01(1);
}

void TestCharacter::DoDamage() {
    if (ICharacter* c = _character.get()) c->DoDamage(1);
}

// ---- test rigs

uint32_t TestPack::toUINT(int a, int b, float f) {
    auto fraction = static_cast<uint32_t>(std::nearbyint(static_cast<double>(f) * 4194303.0));
    return (static_cast<uint32_t>(b) << 27) | (static_cast<uint32_t>(a) << 22) | fraction;
}

// The exact reverse of toUINT, so both must change together. a needs the mask because b lies above
// it; b is what remains after the unsigned shift. The integers come back unchanged, the fraction
// to within about half a step of 1/4194303.
void TestPack::fromUINT(uint32_t value, int& a, int& b, float& f) {
    f = static_cast<float>(value & 0x3FFFFFu) / 4194303.0f;
    a = static_cast<int>((value >> 22) & 31u);
    b = static_cast<int>(value >> 27);
}

void TestPack::Test() {
    int a = 0, b = 0;
    float f = 0;
    fromUINT(toUINT(12, 6, 0.683123f), a, b, f);
    engine::Debug::Log(engine::Format("{0}, {1}, {2}", a, b, f));
}

// Five steps make up one colour. A multiple of 5 counts as the full end of the previous colour,
// not the empty start of the next: n = 5 gives progress 1 and colour 0, while n = 7 gives 0.4 and
// colour 1. The start fraction is truncated, so 0.5 adds 2 levels.
void TestProgress::Recompute() {
    _defaultStartLevel = static_cast<int>(_defaultStart * 5);
    int n = _level + _defaultStartLevel;
    _progressionAdd = (n % 5) * 0.2f;
    if (n % 5 == 0) _progressionAdd = 1;
    int colour = n / 5 - (n % 5 == 0 ? 1 : 0);
    int size = static_cast<int>(count.size());
    _debugColorLevel = size > 0 ? colour % size : 0;
}

void TestA::OnEnable() {
    engine::Debug::Log("显示的面板" + gameObject()->name());
}

void TestA::OnDisable() {
    engine::Debug::Log("关闭的面板" + gameObject()->name());
}

void CollideTest::OnTriggerEnter(engine::Collider* other) {
    engine::Debug::Log("Trigger: " + (other ? other->gameObject()->name() : std::string()));
}

}  // namespace Tolvern

namespace Tolvern {

void MachineTest::Update() {
    // Clamping to _frequency drops any excess, so one long frame gives one bullet, not several to
    // catch up.
    _shotTime = std::min(_shotTime + engine::Time::deltaTime(), _frequency);
    if (_shotTime >= _frequency) {
        _shotTime = 0;
        if (_pool) _bullets.push_back(_pool->RequestBullet());
    }
    // The index moves on only when a bullet stays. After an erase the next bullet slides into the
    // same slot, and advancing would skip its ageing and movement for this frame.
    for (size_t i = 0; i < _bullets.size();) {
        Weapon::MachineBullet* bullet = _bullets[i];
        bullet->IncreaseMoveTime();
        if (bullet->MoveTime() >= 1) {
            if (_pool) _pool->ReturnBullet(bullet);
            _bullets.erase(_bullets.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            bullet->Move();
            ++i;
        }
    }
}


// --- the bloblobber volley rig

void BloblobberShooterTest::Awake() {
    // The death handler is attached while the pool's items are set up, not in Shoot, so firing the
    // same blob again does not add a second handler. Items start inactive until Shoot needs them.
    _bullets.GenerateItems(
        [this](Weapon::BloblobberBullet* b) {
            if (!b) return;
            b->gameObject()->SetActive(false);
            b->OnDied.Add(this, &BloblobberShooterTest::BulletDestroyed);
        },
        transform());
}

// The timer starts empty, so the first blob comes after one full interval, not on the key press. A
// call during a running volley is ignored and does not restart the count.
void BloblobberShooterTest::StartVolley() {
    if (_isShooting) return;
    _isShooting = true;
    _timer = 0;
    _count = 0;
}

void BloblobberShooterTest::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::B)) StartVolley();
    if (!_isShooting) return;
    _timer = std::min(_timer + engine::Time::deltaTime(), _shootfrequency);
    if (_timer < _shootfrequency) return;
    _timer = 0;
    // The count goes up before the test, so with an amount of 5 the fills 1 to 5 shoot and the
    // sixth only ends the volley. StartVolley is therefore refused for one more interval after the
    // last blob.
    if (++_count == _oneShootAmount + 1) {
        _isShooting = false;
        return;
    }
    Shoot();
}

// Adds a separate offset to each world axis and does not normalise, so the length varies slightly
// and so does the launch strength, on top of RandomForce.
engine::Vector3 BloblobberShooterTest::RandomDirection() const {
    engine::Vector3 d = transform()->forward();
    d.x += engine::Random::Range(-_directionRange, _directionRange);
    d.y += engine::Random::Range(-_directionRange, _directionRange);
    d.z += engine::Random::Range(-_directionRange, _directionRange);
    return d;
}

float BloblobberShooterTest::RandomForce() const {
    return _shootForce + engine::Random::Range(-_forceRange, _forceRange);
}

// When the pool gives no blob the shot is lost: it still counts towards the volley in _count, but
// not in _shotsFired. A reused blob gets its position and direction anew here, before contacts are
// allowed, so it does not collide where it last ended.
void BloblobberShooterTest::Shoot() {
    Weapon::BloblobberBullet* blob = _bullets.RequestItem();
    if (!blob) return;
    blob->gameObject()->SetActive(true);
    blob->SetPosition(transform()->position());
    blob->SetDirection(RandomDirection() * RandomForce());
    blob->AllowContacts(true);
    ++_shotsFired;
}

// Closes the loop begun in Shoot: the blob is deactivated before it goes back, so what the pool
// holds is inactive. The event passes the base type, hence the cast; other projectiles are
// ignored.
void BloblobberShooterTest::BulletDestroyed(Weapon::Projectile* bullet) {
    auto* blob = dynamic_cast<Weapon::BloblobberBullet*>(bullet);
    if (!blob) return;
    blob->gameObject()->SetActive(false);
    _bullets.ReturnItem(blob);
}

}  // namespace Tolvern
