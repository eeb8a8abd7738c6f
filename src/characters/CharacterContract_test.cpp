// The contract seen from its users: one fighter reached through each of its interfaces.
#include <gtest/gtest.h>

#include "characters/ICauseOfDeath.h"
#include "characters/ICharacterAI.h"
#include "characters/ITargetable.h"
#include "characters/TargetType.h"
#include "engine/scene/GameObject.h"
#include "match/RBBox.h"
#include "match/Tower.h"
#include "match/Turret.h"
#include "support/EngineTest.h"

#include <type_traits>

namespace {

using namespace Tolvern;

// In-memory health that lets the fighter below be hurt and killed without the real component; it
// starts full, at 100 of 100.
class FakeHealth : public IHealth {
public:
    void Fill(float byAmount) override { Change(byAmount); }
    void Drain(float byAmount) override { Change(-byAmount); }
    // Writes the value directly and raises nothing, unlike the calls that go through Change.
    void SetCurrent01(float current) override { now = current * max; }
    void SetMaxHealth(int maxHealth) override { max = static_cast<float>(maxHealth); }
    // Adds to the current value rather than replacing it, and raises the events because it ends in
    // Change.
    void SetCurrentHealth(float addHealth) override { Fill(addHealth); }
    float MaxHealth() override { return max; }
    float Current01() override { return now / max; }
    engine::Event<>& OnFilledUp() override { return filled; }
    engine::Event<float>& OnChanged() override { return changed; }
    engine::Event<>& OnDrainedDown() override { return drained; }

    float max = 100, now = 100;
    engine::Event<> filled, drained;
    engine::Event<float> changed;

private:
    // The clamped value is stored before any event, so listeners read the new health. The event
    // carries the requested amount, not the applied one: a drain of 60 at 40 stores 0 and reports
    // -60.
    void Change(float by) {
        now = std::min(std::max(now + by, 0.0f), max);
        changed.Raise(by);
        // Exact comparison works because the clamp returns exactly 0 or max at the limits. A
        // further drain at 0 raises this event again, so the fighter needs its own guard against
        // dying twice.
        if (now == 0) drained.Raise();
        if (now == max) filled.Raise();
    }
};

// One object behind three interfaces, with a single set of overrides answering for every base. Its
// fields are public so that the test can set the team and read what a call left behind.
class FakeFighter : public ICharacterAI, public ITargetable, public ICauseOfDeath {
public:
    // IDamageable / IAliveCharacter
    void DoDamage(ICharacter* attacker, float damage) override {
        // Recorded before the damage switch is looked at, so a hit that is ignored still names its
        // attacker.
        lastAttacker = attacker;
        DoDamage(damage);
    }
    // Both hit forms end here, which keeps the damage switch and the death check in one place.
    void DoDamage(float damage) override {
        if (!damageOn) return;
        health.Drain(damage);
        // The alive test makes a death count once: later hits still drain, but do not raise the
        // event again.
        if (health.Current01() == 0 && alive) CharacterKilled();
    }
    bool IsAlive() override { return alive; }
    IHealth* Health() override { return &health; }
    void CharacterKilled() override {
        // Cleared before the event, so a listener that asks IsAlive already gets false.
        alive = false;
        dead.Raise(this);
    }
    void EnableDamage() override { damageOn = true; }
    void DisableDamage() override { damageOn = false; }
    engine::Event<ICharacter*>& OnDead() override { return dead; }
    // ICharacter
    bool IsActive() override { return active; }
    ::Tolvern::Team Team() override { return team; }
    CharacterTransform* CTransform() override { return nullptr; }
    ::Tolvern::Swimmer* Swimmer() override { return nullptr; }
    void Spawn(PlayerPoint*, const engine::Sprite*, int idInTeam) override { slot = idInTeam; }
    void EnableCharacter() override {
        active = true;
        enabled.Raise(this);
    }
    engine::Event<ICharacter*>& OnEnabled() override { return enabled; }
    void DisableCharacter() override { active = false; }
    engine::Event<ICharacter*>& OnDisabled() override { return disabled; }
    // Health is not refilled here. After a death it is still 0, so the next hit that gets through
    // kills again unless the test fills it first.
    void RespawnCharacter() override { alive = true; }
    engine::Event<ICharacter*>& OnRespawn() override { return respawned; }
    // IArmedCharacter / ICharacterAI
    ::Tolvern::Weapon::Weapon* Weapon() override { return nullptr; }
    ::Tolvern::BotRotator* BotRotator() override { return nullptr; }
    ::Tolvern::BotTarget* BotTarget() override { return nullptr; }
    // ITargetable
    engine::Vector3 GetTargetPosition() override { return {1, 2, 3}; }
    // Takes the team into account, while Character answers from its alive flag alone.
    bool CanBeTargetForTeam(::Tolvern::Team other) override { return alive && other != team; }
    TargetType GetTargetType() override { return TargetType::Enemy; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override { highlighted = true; }
    void UndoAsPlayerTarget() override { highlighted = false; }
    // ICauseOfDeath
    ITargetable* Killer() override { return nullptr; }

    FakeHealth health;
    ::Tolvern::Team team = ::Tolvern::Team::Team2;
    bool alive = true, active = false, damageOn = true, highlighted = false;
    int slot = -1;
    ICharacter* lastAttacker = nullptr;
    engine::Event<ICharacter*> dead, enabled, disabled, respawned;
};

TEST(CharacterContract, OneFighterThroughEveryInterface) {
    // The fighter defaults to Team2, so only the attacker's team has to be set to make the two
    // opponents.
    FakeFighter bot, attacker;
    attacker.team = Team::Team1;
    std::vector<ICharacter*> deaths;
    ICharacter* asCharacter = &bot;
    asCharacter->OnDead().Add([&](ICharacter* who) { deaths.push_back(who); });

    // Weapons hit through IDamageable with an attacker; the poison zone through the alive view.
    IDamageable* asDamageable = &bot;
    // Leaves 100 - 60 = 40 health, so the bot survives and the hit of 40 below brings it to
    // exactly 0.
    asDamageable->DoDamage(&attacker, 60);
    EXPECT_EQ(bot.lastAttacker, &attacker);
    IAliveCharacter* asAlive = &bot;
    asAlive->DoDamage(40);
    EXPECT_FALSE(asAlive->IsAlive());
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0], asCharacter);  // the same object whichever base raised it

    // Bases shared through several paths are one object.
    IArmedCharacter* asArmed = &bot;
    ICharacterAI* asAI = &bot;
    // The upcast compiles only if the base is unambiguous, and the equal addresses show that both
    // routes end at the same subobject.
    EXPECT_EQ(static_cast<ICharacter*>(asArmed), asCharacter);
    EXPECT_EQ(static_cast<IDamageable*>(asAI), asDamageable);

    ITargetable* asTarget = &bot;
    EXPECT_EQ(asTarget->GetTargetType(), TargetType::Enemy);
    EXPECT_EQ(asTarget->Team(), asCharacter->Team());
    // The bot is on Team2, so the team half of the check would pass for Team1; the refusal comes
    // from the alive flag alone.
    EXPECT_FALSE(asTarget->CanBeTargetForTeam(Team::Team1));  // dead
    asTarget->TergetOfPlayer();
    EXPECT_TRUE(bot.highlighted);
}

// The real declarations. The target kind travels as one byte with these numbers.
static_assert(sizeof(TargetType) == 1);
// Pins each enumerator to its number, so reordering the enum or inserting a value in the middle
// fails here.
TEST(CharacterContract, TargetTypeNumbers) {
    const std::pair<TargetType, int> table[] = {{TargetType::Tower, 0},   {TargetType::Turret, 1},
                                                {TargetType::RandomP, 2}, {TargetType::Enemy, 3},
                                                {TargetType::RBLootBox, 4}, {TargetType::RBToken, 5}};
    for (auto [type, number] : table) EXPECT_EQ(static_cast<int>(type), number);
    // The size check above would also accept a signed byte; this one fixes the type as unsigned.
    EXPECT_TRUE((std::is_same_v<std::underlying_type_t<TargetType>, std::uint8_t>));
}

// The shared bases are virtual, so a fighter reached through any of its interfaces has one
// IDamageable, one IAliveCharacter and one ICharacter (a plain base would make these
// conversions ambiguous).
static_assert(std::is_convertible_v<ICharacterAI*, IDamageable*>);
static_assert(std::is_convertible_v<ICharacterAI*, IAliveCharacter*>);
static_assert(std::is_convertible_v<ICharacterAI*, ICharacter*>);
// Joins the AI and target interfaces as a real bot would. Only pointers to it are converted, so it
// needs no overrides. A second copy of IDamageable arriving through either base would make the
// conversion ambiguous and fail the build.
struct BothPaths : ICharacterAI, ITargetable {};
static_assert(std::is_convertible_v<BothPaths*, IDamageable*>);
static_assert(std::is_convertible_v<BothPaths*, ITargetable*>);

// A suite name of its own is needed because GoogleTest does not allow TEST and TEST_F to share
// one.
class CharacterContractTargets : public engine::testing::EngineTest {};

// The game's targets: each is one object whichever interface reaches it, and says its kind.
TEST_F(CharacterContractTargets, RealTargetsAreOneObjectThroughTheirInterfaces) {
    auto* holder = engine::GameObject::Create("targets");
    holder->SetActive(false);  // no Awake: only the types are looked at
    Turret* turret = holder->AddComponent<Turret>();
    RBBox* box = holder->AddComponent<RBBox>();
    Tower* tower = holder->AddComponent<Tower>();
    // Both pointers in a row start from the same component, upcast by the compiler. They may hold
    // different addresses, which is why the loop compares them only after a cast to a common type.
    struct Case {
        const char* what;
        engine::Behaviour* behaviour;
        ITargetable* target;
        TargetType type;
    } cases[] = {{"turret", turret, turret, TargetType::Turret},
                 {"box", box, box, TargetType::RBLootBox},
                 {"tower", tower, tower, TargetType::Tower}};
    for (const Case& c : cases) {
        IGetTargetPosition* position = c.target;
        // A cross-cast from the target side to the component side, resolved at run time. It gives
        // null if the object has no single public Behaviour base, so a duplicated base fails the
        // comparison; the next line checks the way back.
        EXPECT_EQ(dynamic_cast<engine::Behaviour*>(position), c.behaviour) << c.what;
        EXPECT_EQ(dynamic_cast<ITargetable*>(c.behaviour), c.target) << c.what;
        EXPECT_EQ(c.target->GetTargetType(), c.type) << c.what;
    }
    // A tower's kind is state, not a constant: it reported Tower in the loop and must report the
    // new kind through the interface after this call.
    tower->InitTarget(TargetType::RBToken);
    EXPECT_EQ(static_cast<ITargetable*>(tower)->GetTargetType(), TargetType::RBToken);
}

}  // namespace
