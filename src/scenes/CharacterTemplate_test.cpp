// The character model on the shared template: hits, deaths, life cycle, spawn and the
// reliability cases (bad skin ids, missing parts, handlers that destroy, the IK pose).
#include "scenes/CharacterTemplate.h"

#include <gtest/gtest.h>

#include "core/Layers.h"

#include <cmath>
#include <limits>

#include "characters/Character.h"
#include "characters/CharacterFlasher.h"
#include "characters/CharacterHealt.h"
#include "characters/CharacterIK.h"
#include "characters/CharacterImmortal.h"
#include "characters/CharacterTransform.h"
#include "characters/HitSounds.h"
#include "characters/WobbleHead.h"
#include "characters/CharacterRenderer.h"
#include "characters/CharacterSkin.h"
#include "characters/CharacterSkinContainer.h"
#include "characters/ICharacterStats.h"
#include "characters/InfoBar.h"
#include "characters/SkinController.h"
#include "core/Colors/ColorHolder.h"
#include "core/Game.h"
#include "match/IComponentsCache.h"
#include "engine/physics/Collider.h"
#include "core/Colors/FlagHolder.h"
#include "core/GameSettings.h"
#include "core/MainMenu.h"
#include "economy/LootDB.h"
#include "engine/anim/Animator.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "ui/CamerasController.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "match/PlayerPoint.h"
#include "scenes/SkinCatalogue.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;
using Tolvern::Scenes::CharacterTemplateParts;
using Tolvern::Scenes::SkinCatalogue;

// A gun-less fighter: the model as the bots and the player share it.
class TestFighter : public Character {};

// A turret or tower as an attacker: targetable, but no Character.
class FakeTurret : public ICharacter, public ITargetable {
public:
    // Differs from the Team2 that Make gives by default, so a hit from the turret counts as an
    // enemy's.
    Tolvern::Team team = Tolvern::Team::Team3;
    void DoDamage(ICharacter*, float) override {}
    void DoDamage(float) override {}
    bool IsAlive() override { return true; }
    // Health, transform and swimmer are all null here, so a hit path that used them on its
    // attacker without a check would crash in the turret test.
    IHealth* Health() override { return nullptr; }
    void CharacterKilled() override {}
    void EnableDamage() override {}
    void DisableDamage() override {}
    engine::Event<ICharacter*>& OnDead() override { return e; }
    bool IsActive() override { return true; }
    Tolvern::Team Team() override { return team; }
    CharacterTransform* CTransform() override { return nullptr; }
    Tolvern::Swimmer* Swimmer() override { return nullptr; }
    void Spawn(PlayerPoint*, const engine::Sprite*, int) override {}
    void EnableCharacter() override {}
    engine::Event<ICharacter*>& OnEnabled() override { return e; }
    void DisableCharacter() override {}
    engine::Event<ICharacter*>& OnDisabled() override { return e; }
    void RespawnCharacter() override {}
    engine::Event<ICharacter*>& OnRespawn() override { return e; }
    bool CanBeTargetForTeam(Tolvern::Team) override { return true; }
    TargetType GetTargetType() override { return TargetType::Turret; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    engine::Vector3 GetTargetPosition() override { return {}; }
    // The four event accessors must return a reference to something; they share this one because
    // nothing in the class raises it.
    engine::Event<ICharacter*> e;
};

// Shared ground for the tests: a registered template that builds a fighter through
// BuildCharacterParts, and a record of the parts it made, so a test can act through the character
// and check the result inside its components. Item database, colours and flags are global, so they
// are set up again for each test.
class CharacterModelTest : public engine::testing::EngineTest {
protected:
    // The catalogue has to be in the database before the first fighter is built, because the
    // template makes one skin object per head and body item it finds there. Clearing first keeps
    // items of an earlier test out.
    void SetUp() override {
        EngineTest::SetUp();
        ShopItem::ClearDatabase();
        catalogue_.Enable();
        ColorHolder::LoadDefault();
        FlagHolder::LoadDefault();
        ColorHolder::RanndomizeColors(12);
        // Seeded last, so the random rolls made in the test body start from the same state on
        // every run.
        engine::Random::InitState(5);
        // The builder reads options_ when it runs, not when it is registered, and overwrites
        // lastParts_ each time. Make depends on this: after an Instantiate, lastParts_ describes
        // the newest fighter.
        engine::Templates::Register("TestFighter", [this] {
            auto* root = engine::GameObject::Create("TestFighter");
            auto* c = root->AddComponent<TestFighter>();
            lastParts_ = Scenes::BuildCharacterParts(root, c, options_);
            return root;
        });
    }
    void TearDown() override {
        // This event is static and outlives the test, while handlers added to it capture the
        // test's local variables by reference. Left in place, they would be called with dead
        // references by the next test that enables a character.
        Character::OnCharacterAdded.Clear();
        ShopItem::ClearDatabase();
        EngineTest::TearDown();
    }
    // A fighter with its own copy of the part pointers, which stays valid for that fighter when a
    // later Make replaces lastParts_.
    struct Made {
        TestFighter* c;
        CharacterTemplateParts parts;
    };
    // Returns an enabled fighter that is ready to be hit. The maximum of 100 makes amounts easy to
    // read as fractions: 40 damage is 0.4 of the jar. The team is set before the enabling, and two
    // fighters made with the default are team mates.
    Made Make(Tolvern::Team team = Tolvern::Team::Team2) {
        auto* go = engine::Instantiate(engine::Template("TestFighter"));
        Made m{go->GetComponent<TestFighter>(), lastParts_};
        m.c->Health()->SetMaxHealth(100);
        m.c->SetTeam(team);
        m.c->EnableCharacter();
        return m;
    }
    SkinCatalogue catalogue_;
    // The tests here leave this at its defaults, so the fighters have no gun holster and their
    // hits do not ask for vibration.
    Scenes::CharacterTemplateOptions options_;
    CharacterTemplateParts lastParts_;
};


// The body is on the character layer with its hit collider: a stream leaving the gun inside
// the body is not stopped by it as by a wall, and character triggers see it.
TEST_F(CharacterModelTest, TheBodyIsOnTheCharacterLayer) {
    Made m = Make();
    EXPECT_EQ(m.c->gameObject()->layer(), Layers::CharacterLayer());
    ASSERT_NE(m.c->HitCollider, nullptr);
    // The template takes the two layers by different routes, the body's from Layers and the
    // collider's by name from the layer mask, so this also shows that both lead to the same layer.
    EXPECT_EQ(m.c->HitCollider->gameObject()->layer(), Layers::CharacterLayer());
}

TEST_F(CharacterModelTest, HitsThatChangeNothing) {
    Made victim = Make(Tolvern::Team::Team2);
    Made mate = Make(Tolvern::Team::Team2);
    Made enemy = Make(Tolvern::Team::Team3);
    // One counter serves both the code event and the scene event, so a refused hit that leaks
    // through either of them is seen.
    int events = 0;
    victim.c->OnTakeDamage.Add([&](float) { ++events; });
    victim.c->_onCharacterTakeDamage.AddListener([&](float) { ++events; });
    // A null attacker and a team mate are refused while damage is still enabled. After
    // DisableDamage an enemy's hit and an unattributed one must be refused too.
    victim.c->DoDamage(nullptr, 40);
    victim.c->DoDamage(mate.c, 40);
    victim.c->DisableDamage();
    victim.c->DoDamage(enemy.c, 40);
    victim.c->DoDamage(40);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(victim.c->Health()->Current01(), 1);
}

TEST_F(CharacterModelTest, AnAttributedHitIsMultipliedAndRaisedOnce) {
    Made victim = Make(Tolvern::Team::Team2);
    Made enemy = Make(Tolvern::Team::Team3);
    victim.c->DamageMultiplier = 0.5f;
    StepFrames(20);  // a flash cannot start within 0.25 s of the flasher's creation
    // The code event and the scene event are recorded apart, so each must deliver the hit exactly
    // once and with the multiplied amount.
    std::vector<float> code, scene;
    victim.c->OnTakeDamage.Add([&](float d) { code.push_back(d); });
    victim.c->_onCharacterTakeDamage.AddListener([&](float d) { scene.push_back(d); });
    victim.c->DoDamage(enemy.c, 40);
    EXPECT_EQ(code, std::vector<float>{20});
    EXPECT_EQ(scene, std::vector<float>{20});
    // 40 × 0.5 = 20, and 100 - 20 = 80, which reads as 0.8 here and as "80" on the bar.
    EXPECT_FLOAT_EQ(victim.c->Health()->Current01(), 0.8f);
    EXPECT_EQ(victim.c->Killer(), static_cast<ITargetable*>(enemy.c));
    // The hit started the flash and showed the health on the bar.
    EXPECT_TRUE(victim.parts.flasher->IsFlashing());
    EXPECT_EQ(victim.parts.infoBar->_healthText->text(), "80");
}

TEST_F(CharacterModelTest, DamageThatIsNotANumberIsRefused) {
    Made victim = Make(Tolvern::Team::Team2);
    Made enemy = Make(Tolvern::Team::Team3);
    int events = 0;
    victim.c->OnTakeDamage.Add([&](float) { ++events; });
    // Each value goes in by four ways, two kinds of hit and the jar's own Drain and Fill, because
    // the jar can be reached without passing through DoDamage.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        victim.c->DoDamage(enemy.c, bad);
        victim.c->DoDamage(bad);
        victim.c->Health()->Drain(bad);
        victim.c->Health()->Fill(bad);
    }
    // Here the damage itself is finite, but 10 × infinity is not, so a check made before the
    // multiplication alone would let it through.
    victim.c->DamageMultiplier = std::numeric_limits<float>::infinity();
    victim.c->DoDamage(enemy.c, 10);
    victim.c->DamageMultiplier = 1;
    EXPECT_EQ(events, 0);
    EXPECT_EQ(victim.c->Health()->Current01(), 1);
    EXPECT_GE(logs().Count("not a finite number"), 3);
    // An ordinary hit of 100 must still empty the jar exactly. A NaN that had slipped into the
    // health would spoil this subtraction.
    victim.c->DoDamage(enemy.c, 100);
    EXPECT_EQ(victim.c->Health()->Current01(), 0);
}

TEST_F(CharacterModelTest, DeathIsReportedOnceAndOnlyCharactersAreCredited) {
    Made victim = Make(Tolvern::Team::Team2);
    Made killer = Make(Tolvern::Team::Team3);
    int kills = 0, deaths = 0;
    // Starts away from where the fighter stands, so a death event that is not raised, or carries
    // no position, fails the comparison below.
    engine::Vector3 deadAt{9, 9, 9};
    // The two arguments have the same type, so the handler checks their order: killer first, then
    // victim.
    killer.c->OnMadeKill.Add([&](Character* k, Character* v) {
        EXPECT_EQ(k, killer.c);
        EXPECT_EQ(v, victim.c);
        ++kills;
    });
    victim.c->OnDead().Add([&](ICharacter*) { ++deaths; });
    victim.c->_onCharacterDead.AddListener([&](engine::Vector3 p) { deadAt = p; });
    victim.c->DoDamage(killer.c, 500);
    // However often the death is announced, the kill and the death must each come out once, so the
    // call is repeated on purpose.
    victim.c->CharacterKilled();
    victim.c->CharacterKilled();
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(deadAt, victim.c->transform()->position());
    EXPECT_EQ(victim.c->Killer(), static_cast<ITargetable*>(killer.c));

    // A turret is recorded as the killer but credits nobody.
    victim.c->RespawnCharacter();
    FakeTurret turret;
    victim.c->DoDamage(&turret, 500);
    EXPECT_EQ(victim.c->Killer(), static_cast<ITargetable*>(&turret));
    // The respawn made a new death possible, so deaths goes from 1 to 2, while kills stays at 1
    // because the turret is no Character.
    victim.c->CharacterKilled();
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(deaths, 2);
    // An unattributed hit clears both.
    victim.c->RespawnCharacter();
    victim.c->DoDamage(1);
    EXPECT_EQ(victim.c->Killer(), nullptr);
}

TEST_F(CharacterModelTest, HealthJarEventsAndHealsAsNegativeDamage) {
    Made m = Make();
    IHealth* h = m.c->Health();
    std::vector<float> changed, taken;
    int drained = 0, filled = 0;
    h->OnChanged().Add([&](float v) { changed.push_back(v); });
    h->OnDrainedDown().Add([&] { ++drained; });
    h->OnFilledUp().Add([&] { ++filled; });
    m.c->OnTakeDamage.Add([&](float v) { taken.push_back(v); });
    h->Fill(6);  // full already: nothing
    // 0.3 of 100 is 30. Setting the level directly raises no change event, which is why the list
    // below begins with the drain.
    h->SetCurrent01(0.3f);
    h->Drain(50);
    h->Drain(5);  // at zero: nothing
    h->Fill(6);
    // The event carries the amount asked for, not the amount that fitted: the jar held 30 and
    // stopped at zero, yet -50 is reported.
    EXPECT_EQ(changed, (std::vector<float>{-50, 6}));
    // A heal is passed on as damage of the opposite sign, so Fill(6) arrives as -6. The direct
    // Drain(50) does not show up here, since it is no hit.
    EXPECT_EQ(taken, std::vector<float>{-6});
    EXPECT_EQ(drained, 1);
    EXPECT_EQ(filled, 0);
    // The maximum is lowered without touching the current value.
    h->SetMaxHealth(3);
    // The jar was drained to 0 and then filled by 6, so it now holds more than its maximum of 3.
    EXPECT_EQ(m.parts.health->CurrentHealth(), 6);
    // The fraction of 450.7 is dropped, giving 450, and the jar is filled to the new maximum;
    // without the filling it would read 6 / 450.
    m.c->SetCharacterStats(BotStats(450.7f));
    EXPECT_EQ(h->MaxHealth(), 450);
    EXPECT_EQ(h->Current01(), 1);
}

TEST_F(CharacterModelTest, LifeCycleEventsAndTheirOrder) {
    Made m = Make();
    std::vector<std::string> seen;
    // Records the state during the event as well as the event itself: listeners to the respawn
    // still see a character that is not alive.
    m.c->OnRespawn().Add([&](ICharacter* c) { seen.push_back(c->IsAlive() ? "respawn:alive" : "respawn:dead"); });
    m.c->OnDisabled().Add([&](ICharacter*) { seen.push_back("disabled"); });
    m.c->OnEnabled().Add([&](ICharacter*) { seen.push_back("enabled"); });
    Character::OnCharacterAdded.Add([&](Character*) { seen.push_back("added"); });
    // Takes the jar below full first, so the check after DisableCharacter shows a refill and not
    // health that was full all along.
    m.c->DoDamage(5);
    m.c->DisableCharacter();
    EXPECT_FALSE(m.c->IsAlive());
    EXPECT_FALSE(m.c->IsActive());
    EXPECT_EQ(m.c->Health()->Current01(), 1);
    m.c->RespawnCharacter();
    m.c->EnableCharacter();
    EXPECT_TRUE(m.c->IsActive());
    // The handlers were added after Make had enabled the fighter once, so "added" here comes from
    // the second enabling, and it follows the character's own enabled event.
    EXPECT_EQ(seen, (std::vector<std::string>{"disabled", "respawn:dead", "enabled", "added"}));
}

// Shots find a character through the component cache by the object their ray or contact hit.
TEST_F(CharacterModelTest, EnabledCharactersReachTheCacheUnderTheirHitCollider) {
    // The reference is kept across the ClearAll below, so the cache has to empty this store in
    // place and not replace it.
    auto& characters = Game::Cache().Characters();
    Made a = Make();
    ASSERT_NE(a.c->HitCollider, nullptr);
    // The key is the collider's own object, a child of the fighter. The fighter's root would not
    // be found.
    EXPECT_EQ(characters.Get(a.c->HitCollider->gameObject()), static_cast<ICharacter*>(a.c));
    // A pooled character enabled again within a match keeps its one entry.
    a.c->DisableCharacter();
    a.c->EnableCharacter();
    EXPECT_EQ(characters.Count(), 1);
    // Another character on the same key is the store's duplicate-key error, the store unchanged.
    Made b = Make();
    EXPECT_EQ(characters.Count(), 2);
    // The same key with another character throws, unlike the re-enabling above, where key and
    // character both match the entry.
    EXPECT_THROW(characters.Add(a.c->HitCollider->gameObject(), b.c), engine::ArgumentException);
    EXPECT_EQ(characters.Get(a.c->HitCollider->gameObject()), static_cast<ICharacter*>(a.c));
    // The level unload empties it; the next enabling registers again.
    Game::Cache().ClearAll();
    // No disabling comes first: enabling an already enabled character is enough to register it
    // again. The other fighter is not enabled again, so the count is 1 and not 2.
    a.c->EnableCharacter();
    EXPECT_EQ(characters.Count(), 1);
}

TEST_F(CharacterModelTest, SpawnPlacesNamesHealsAndColoursABot) {
    // The menu's skin controller rolls the bots' skins.
    auto* menuGo = engine::GameObject::Create("Menu");
    auto* menu = menuGo->AddComponent<MainMenu>();
    auto* lootDb = std::make_unique<LootDB>().release();
    // Owns the database until the test ends; the skin controller gets just the plain pointer.
    std::unique_ptr<LootDB> ownDb(lootDb);
    catalogue_.FillRarities(*lootDb);
    auto* skins = menuGo->AddComponent<SkinController>();
    skins->_lootDB = lootDb;
    menu->SkinController = skins;

    auto* pointGo = engine::GameObject::Create("Point");
    pointGo->transform()->SetPosition(engine::Vector3(10, 0, 5));
    auto* point = pointGo->AddComponent<PlayerPoint>();
    point->_team = Tolvern::Team::Team1;
    point->_randomizePosition = true;

    GameSettings::Difficulty().TeammatesDamageReduction = true;
    // Starts on another team than the point's and with a fifth of its health, so the team and the
    // full jar seen below must come from Spawn.
    Made m = Make(Tolvern::Team::Team4);
    m.c->Health()->SetCurrent01(0.2f);
    engine::Sprite flag("de");
    m.c->Spawn(point, &flag, 1);
    EXPECT_EQ(m.c->Team(), Tolvern::Team::Team1);
    // The bot does not land on the point itself but 2.1 along the point's right axis, so bots
    // spawned at one point need not stand inside each other.
    EXPECT_EQ(m.c->transform()->position(), engine::Vector3(10, 0, 5) + point->Right() * 2.1f);
    EXPECT_EQ(m.c->Health()->Current01(), 1);
    EXPECT_EQ(m.c->gameObject()->name(), "TestFighter " + m.c->PlayerInfo().playerName);
    EXPECT_EQ(m.parts.infoBar->_playerName->text(), m.c->PlayerInfo().playerName);
    EXPECT_EQ(m.parts.infoBar->ShownFlag(), &flag);
    // The setting is a divisor: a reduction of 2 would give a multiplier of 0.5 and so halve each
    // hit.
    EXPECT_FLOAT_EQ(m.c->DamageMultiplier, 1 / GameSettings::DamageReduction().Reduction());
    const TeamColors& colors = ColorHolder::RandomizedTeam(Tolvern::Team::Team1);
    EXPECT_EQ(m.parts.renderer->_bagRenderer->material()->GetColor("_Color"), colors.Character);
    EXPECT_EQ(m.parts.infoBar->_barRenderer->material()->GetColor("_FillColor"), colors.InfoColor.BarColor);
    EXPECT_TRUE(m.parts.skin->_currentBodySkin.Skin && m.parts.skin->_currentBodySkin.Skin->activeSelf());
    // The settings are shared by the whole program, so the switch is put back. The second bot,
    // spawned at the same point, then shows that the multiplier is 1 with the setting off.
    GameSettings::Difficulty().TeammatesDamageReduction = false;
    Made other = Make();
    other.c->Spawn(point, &flag, 0);
    EXPECT_EQ(other.c->DamageMultiplier, 1);
}

// Unknown, zero, negative and wrong-kind ids from the saves, the cloud copy or a roll: each
// shows the stored skin or the kind's default, never throws.
TEST_F(CharacterModelTest, SkinIdsEndInTheSkinOrTheDefault) {
    Made m = Make();
    CharacterSkin* skin = m.parts.skin;
    // Both "" and "Head" as shownHead mean that no other head is visible over the bare one. A body
    // falls back to id 1, as with 999, -4 and the head id 18.
    struct Case {
        const char* what;
        int body, head;
        int shownBody;
        const char* shownHead;  // object name, or "" for none beyond the bare head
    } cases[] = {
        {"stored known", 3, 20, 3, "HeadHelmet"},
        {"cloud unknown body", 999, 21, 1, "HeadCrown"},
        {"rolled zero head", 2, 0, 2, ""},
        {"negative ids", -4, -7, 1, "Head"},
        {"wrong kind (a head id as body)", 18, 3, 1, "Head"},
    };
    // The cases run in order on one fighter, so each must also take off what the one before it put
    // on, such as the helmet of the first case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterSkinID id;
        id.BodySkinID = c.body;
        id.HeadSkinID = c.head;
        EXPECT_NO_THROW(skin->SetSkin(id));
        EXPECT_EQ(skin->_currentBodySkin.SkinID, c.shownBody);
        int activeBodies = 0;
        // Counted over the whole container and not read from the current skin, so a body left
        // active by mistake is found as well.
        for (const SkinObject& s : m.parts.container->Skins)
            if (dynamic_cast<BodyShopItem*>(s.dbItem) && s.Skin->activeSelf()) ++activeBodies;
        EXPECT_EQ(activeBodies, 1);
        int activeHeads = 0;
        std::string shown;
        // The bare head is skipped by its name, because it is active in every case and would
        // otherwise count as a chosen head.
        for (const SkinObject& s : m.parts.container->Skins)
            if (dynamic_cast<HeadShopItem*>(s.dbItem) && s.Skin->activeSelf() && s.Skin->name() != "Head") {
                ++activeHeads;
                shown = s.Skin->name();
            }
        if (std::string(c.shownHead).empty() || std::string(c.shownHead) == "Head") {
            EXPECT_EQ(activeHeads, 0);
        } else {
            EXPECT_EQ(shown, c.shownHead);
        }
        // The bare head stays active even under a helmet or crown, since those are worn over it.
        EXPECT_TRUE(m.parts.container->FindSkinOfId(SkinCatalogue::kDefaultHeadId)->activeSelf());
    }
    // One warning per unknown id, however often it comes back.
    CharacterSkinID again;
    // The second case has already asked for body 999, so this request is a repeat and the number
    // of log lines must stay at 1.
    again.BodySkinID = 999;
    again.HeadSkinID = 17;
    skin->SetSkin(again);
    EXPECT_EQ(logs().Count("No body skin of id 999"), 1);
    // The container's own lookup keeps its error for callers that ask directly.
    try {
        m.parts.container->GetSkinOfId(999);
        ADD_FAILURE() << "no throw";
    } catch (const engine::KeyNotFoundException& e) {
        // A search for the text that may match at position 0 alone is a starts-with test, so
        // whatever follows this prefix in the message is left open.
        EXPECT_EQ(std::string(e.what()).rfind("Cant find skin of id: 999\t\n<color=yellow>", 0), 0u);
    }
}

TEST_F(CharacterModelTest, ContainerWithoutTheDefaultKeepsTheCurrentSkin) {
    Made m = Make();
    CharacterSkinID first;
    // A body and a head that are not the defaults, so keeping them can be told apart from falling
    // back.
    first.BodySkinID = 4;
    first.HeadSkinID = 22;
    m.parts.skin->SetSkin(first);
    // Drop the defaults (and the bare head) from the container.
    auto& entries = m.parts.container->Skins;
    // Ids 1 and 17 are the fallbacks for body and head. With both gone, an unknown id has nothing
    // to end in.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const SkinObject& s) { return s.SkinID == 1 || s.SkinID == 17; }),
                  entries.end());
    m.parts.container->OnBeforeSerialize();
    CharacterSkinID bad;
    bad.BodySkinID = 77;
    bad.HeadSkinID = 78;
    EXPECT_NO_THROW(m.parts.skin->SetSkin(bad));
    EXPECT_EQ(m.parts.skin->_currentBodySkin.SkinID, 4);
    EXPECT_TRUE(m.parts.skin->_currentBodySkin.Skin->activeSelf());
    EXPECT_TRUE(m.parts.skin->_currentHeadSkin.Skin->activeSelf());
    // One line for the body and one for the head: each kind is resolved by itself.
    EXPECT_EQ(logs().Count("the current skin stays"), 2);
}

TEST_F(CharacterModelTest, DuplicateSkinEntriesWarnAndTheFirstWins) {
    Made m = Make();
    auto& entries = m.parts.container->Skins;
    // The copy keeps the item and the id and gets another object, so the object returned by the
    // lookup tells which of the two entries won.
    SkinObject dup = entries.front();
    auto* extra = engine::GameObject::Create("Duplicate");
    dup.Skin = extra;
    entries.push_back(dup);
    // This call checks the list and reports the duplicate; adding the entry to the list by hand
    // reports nothing.
    m.parts.container->OnBeforeSerialize();
    EXPECT_TRUE(logs().Contains("Skin duplicate: ID " + std::to_string(dup.dbItem->GetID()) + ", Name >"));
    EXPECT_NE(m.parts.container->GetSkinOfId(dup.dbItem->GetID()), extra);
}

TEST_F(CharacterModelTest, MissingTemplatePartsGiveOneErrorAtInitAndHitsStillWork) {
    // Carries health and nothing else of the shared parts, so all links that BuildCharacterParts
    // would set stay empty.
    engine::Templates::Register("Bare", [] {
        auto* root = engine::GameObject::Create("Bare");
        root->AddComponent<TestFighter>();
        root->AddComponent<CharacterHealt>();
        return root;
    });
    logs().Clear();
    auto* c = engine::Instantiate(engine::Template("Bare"))->GetComponent<TestFighter>();
    auto errors = logs().OfType(engine::LogType::Error);
    // Stops the test here when the count is wrong, because the next lines read errors[0]. The
    // single error has to name the object and each absent part together.
    ASSERT_EQ(errors.size(), 1u);
    for (const char* part : {"Bare", "CharacterFlasher", "InfoBar", "CharacterIK", "gun holster"})
        EXPECT_NE(errors[0].text.find(part), std::string::npos) << part;
    // Made after the errors were collected, and the log is cleared again before the hits, so
    // nothing logged while creating this fighter is counted.
    Made enemy = Make(Tolvern::Team::Team5);
    c->Health()->SetMaxHealth(100);
    c->SetTeam(Tolvern::Team::Team2);
    c->EnableCharacter();
    logs().Clear();
    // Five hits of 10 take 50 of 100, so the jar ends at 0.5. Every hit meets the absent flasher
    // and bar again, and none may log an error.
    for (int i = 0; i < 5; ++i) EXPECT_NO_THROW(c->DoDamage(enemy.c, 10));
    EXPECT_FLOAT_EQ(c->Health()->Current01(), 0.5f);
    EXPECT_TRUE(logs().OfType(engine::LogType::Error).empty());
}

// A handler that destroys or disables the character while its events run: the other handlers
// still run and nothing dangles.
TEST_F(CharacterModelTest, HandlersThatDestroyTheCharacter) {
    Made victim = Make(Tolvern::Team::Team2);
    Made dying = Make(Tolvern::Team::Team2);
    Made enemy = Make(Tolvern::Team::Team3);
    int after = 0, deadAfter = 0;
    victim.c->OnTakeDamage.Add([&](float) { victim.c->DisableCharacter(); });
    // The handlers still to come run after the object that owns the event is gone, so the raising
    // code may not go back to the character for them.
    victim.c->OnTakeDamage.Add([&](float) { engine::Object::DestroyImmediate(victim.c->gameObject()); });
    victim.c->OnTakeDamage.Add([&](float) { ++after; });
    victim.c->_onCharacterTakeDamage.AddListener([&](float) { ++after; });
    victim.c->DoDamage(enemy.c, 150);
    // One later handler of the code event and one of the scene event, which is raised after the
    // character has been destroyed.
    EXPECT_EQ(after, 2);

    dying.c->OnDead().Add([&](ICharacter*) { engine::Object::DestroyImmediate(dying.c->gameObject()); });
    dying.c->OnDead().Add([&](ICharacter*) { ++deadAfter; });
    dying.c->DoDamage(enemy.c, 150);
    dying.c->CharacterKilled();
    EXPECT_EQ(deadAfter, 1);
    // Gives updates that were still pending for the destroyed fighters a chance to run.
    StepFrames(2);
}

TEST_F(CharacterModelTest, AimedSpineHoldsItsAngleOverManyFrames) {
    Made m = Make();
    m.parts.ik->SetAngle(12);
    m.parts.ik->EnableIK();
    // Read before a frame has applied the aim, so this is the pose without the added angle.
    const engine::Vector3 rest = m.parts.spine->localEulerAngles();
    // The aim is added to the pose in each frame, which works because the animator restores the
    // bones first. Without that the angle would pile up over 600 frames instead of staying at 12.
    for (int i = 0; i < 600; ++i) StepFrame();
    engine::Vector3 e = m.parts.spine->localEulerAngles();
    EXPECT_NEAR(e.x, rest.x + 12, 1e-3);
    // The roll follows the aim in proportion: 12 × 0.675 = 8.1 degrees.
    EXPECT_NEAR(e.z, rest.z + 12 * 0.675f, 1e-3);
    EXPECT_EQ(m.parts.animator->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 1);
    m.parts.ik->DisableIK();
    StepFrame();
    EXPECT_NEAR(m.parts.spine->localEulerAngles().x, rest.x, 1e-3);
}


// --- parts

TEST_F(CharacterModelTest, SpeedIsTheFramesDisplacementTimesTen) {
    Made m = Make();
    StepFrame();
    EXPECT_EQ(m.parts.characterTransform->VelocityMagnitude, 0);
    // A sideways step of 0.1 gives 0.1 × 10 = 1 for both frame lengths. A speed divided by the
    // frame time would give 6 and 3.
    for (double dt : {1.0 / 60, 1.0 / 30}) {
        m.c->transform()->SetPosition(m.c->transform()->position() + engine::Vector3(0.1f, 3, 0));
        StepFrame(dt);
        EXPECT_NEAR(m.parts.characterTransform->VelocityMagnitude, 1, 1e-4);  // height ignored
    }
    // Disabling the component has to undo the scale it set, so that a pooled character does not
    // come back at double size.
    m.parts.characterTransform->SetScale(2);
    m.parts.characterTransform->SetEnabled(false);
    EXPECT_EQ(m.c->transform()->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(CharacterModelTest, FlashStartsAtMostOncePerQuarterSecond) {
    Made m = Make();
    CharacterFlasher* f = m.parts.flasher;
    StepFrames(20);
    f->Flash(false);
    EXPECT_TRUE(f->IsFlashing());
    StepFrames(6);  // 0.1 s
    f->Flash(false);
    // Taken after the second call, which came 0.1 s after the first and should have been refused,
    // so this is still the time of the first start.
    float started = f->_lastSlashTime;
    // Counted from the first start these are 6 + 12 = 18 frames, or 0.3 s.
    StepFrames(12);  // 0.3 s after the first start: it has ended
    EXPECT_FALSE(f->IsFlashing());
    EXPECT_EQ(m.parts.renderer->_bagRenderer->material()->GetFloat("_Flash"), 0);
    f->Flash(false);
    EXPECT_TRUE(f->IsFlashing());
    EXPECT_GT(f->_lastSlashTime, started);
    // The flash state is set by the call itself, but the material gets its value when the next
    // frame runs.
    StepFrame();
    EXPECT_EQ(m.parts.renderer->_bagRenderer->material()->GetFloat("_Flash"), 1);
}

TEST_F(CharacterModelTest, HitSoundAtMostEveryPointFourSeconds) {
    Made m = Make();
    int sounds = 0;
    m.parts.hitSounds->_onHit.AddListener([&](engine::Vector3) { ++sounds; });
    // 60 frames make one second and 0.4 s is 24 frames, so the sound falls on frames 0, 24 and 48;
    // the next would be frame 72, after the loop.
    for (int i = 0; i < 60; ++i) {
        m.parts.hitSounds->HitSound(1);
        StepFrame();
    }
    EXPECT_EQ(sounds, 3);  // at 0, 0.4 and 0.8 s
}

TEST_F(CharacterModelTest, InfoBarTiltsTowardTheCameraWithAFixedYaw) {
    auto* camGo = engine::GameObject::Create("LevelCamera");
    auto* controller = engine::GameObject::Create("Cameras")->AddComponent<CamerasController>();
    controller->levelCameraTransform = camGo->transform();
    // Two cameras in different directions: the tilt may change with the camera, while the yaw must
    // stay at 90 for both. A new fighter is made for each, so no rotation is carried over.
    for (engine::Vector3 camAt : {engine::Vector3(0, 20, -20), engine::Vector3(15, 10, 3)}) {
        camGo->transform()->SetPosition(camAt);
        Made m = Make();
        StepFrame();
        engine::Vector3 e = m.parts.infoBar->transform()->eulerAngles();
        EXPECT_NEAR(e.y, 90, 1e-3);
        EXPECT_NEAR(e.x, m.parts.infoBar->_targetRotation.x, 1e-3);
    }
}

TEST_F(CharacterModelTest, ShieldRefillsEveryHitForFiveSecondsThenEnds) {
    auto* immortal = engine::GameObject::Create("Immortal")->AddComponent<CharacterImmortal>();
    // The pool refers to its template by name, so it can be set before the line below registers
    // it.
    immortal->_shieldPool._prefab = engine::Template("Shield");
    engine::Templates::Register("Shield", [] { return engine::GameObject::Create("Shield"); });
    Made victim = Make();
    Made enemy = Make(Tolvern::Team::Team6);
    immortal->MakeCharacterImmortal(victim.c);
    immortal->MakeCharacterImmortal(victim.c);  // ignored
    EXPECT_EQ(immortal->_immortalCharacters.size(), 1u);
    // Five times the maximum health, so a full jar afterwards cannot be explained by a hit that
    // was merely small.
    victim.c->DoDamage(enemy.c, 500);
    EXPECT_EQ(victim.c->Health()->Current01(), 1);
    // 302 frames, two more than the five seconds, so the end of the shield has been handled when
    // the checks run.
    StepFrames(60 * 5 + 2);
    EXPECT_TRUE(immortal->_immortalCharacters.empty());
    EXPECT_EQ(immortal->_shieldPool.Count(), 1);
    // The same hit as before now empties the jar, which shows that the shield's hold on the victim
    // was released with it.
    victim.c->DoDamage(enemy.c, 500);
    EXPECT_EQ(victim.c->Health()->Current01(), 0);
}

// Disabling the shield component, disabling the character or destroying it ends a shield
// early: its object goes back once and the count that ends later touches nothing.
TEST_F(CharacterModelTest, ShieldEndsEarlyReturnsOnce) {
    engine::Templates::Register("Shield", [] { return engine::GameObject::Create("Shield"); });
    enum Ender { DisableComponent, DisableCharacter, DestroyCharacter, DestroyNow };
    // A new component and a new victim for each way of ending, so the pool count starts from zero
    // each time.
    for (Ender how : {DisableComponent, DisableCharacter, DestroyCharacter, DestroyNow}) {
        SCOPED_TRACE(static_cast<int>(how));
        auto* immortal = engine::GameObject::Create("Immortal")->AddComponent<CharacterImmortal>();
        immortal->_shieldPool._prefab = engine::Template("Shield");
        Made victim = Make();
        immortal->MakeCharacterImmortal(victim.c);
        StepFrames(30);
        switch (how) {
            case DisableComponent: immortal->SetEnabled(false); break;
            case DisableCharacter: victim.c->DisableCharacter(); break;
            // Destroy takes effect at the end of the frame and DestroyImmediate at once, so the
            // shield has a chance to react before the object goes in the first case but not in the
            // second.
            case DestroyCharacter: engine::Object::Destroy(victim.c->gameObject()); break;
            case DestroyNow: engine::Object::DestroyImmediate(victim.c->gameObject()); break;
        }
        StepFrames(2);
        EXPECT_TRUE(immortal->_immortalCharacters.empty());
        // After an immediate destroy nothing is left to give back, so the pool stays empty; the
        // other three ways return one object.
        EXPECT_EQ(immortal->_shieldPool.Count(), how == DestroyNow ? 0 : 1);
        // Runs past the moment when the five-second count would have ended. A count still alive
        // would return the object a second time and change the number.
        StepFrames(60 * 6);
        EXPECT_EQ(immortal->_shieldPool.Count(), how == DestroyNow ? 0 : 1);
        engine::Object::DestroyImmediate(immortal->gameObject());
    }
}

// Every skin's material copies are made when the character is created, so re-spawns with
// other skins and team colours make none.
TEST_F(CharacterModelTest, RespawnsMakeNoMaterialCopies) {
    auto* menuGo = engine::GameObject::Create("Menu");
    auto* menu = menuGo->AddComponent<MainMenu>();
    std::unique_ptr<LootDB> db(new LootDB());
    catalogue_.FillRarities(*db);
    auto* skins = menuGo->AddComponent<SkinController>();
    skins->_lootDB = db.get();
    menu->SkinController = skins;
    auto* point = engine::GameObject::Create("Point")->AddComponent<PlayerPoint>();
    engine::Sprite flag("fr");
    Made m = Make();
    m.c->Spawn(point, &flag, 0);
    // Taken after the first spawn, so copies made while the fighter was created or first shown are
    // not counted; from here on the number may not move.
    const uint64_t before = engine::Renderer::MaterialInstancesMade();
    for (int i = 0; i < 200; ++i) {
        CharacterSkinID id;
        // The index wraps at the length of each list, so 200 rounds pass through the rows again
        // and again, with body and head combined differently whenever the lists differ in length.
        id.BodySkinID = SkinCatalogue::BodyRows()[i % SkinCatalogue::BodyRows().size()].dbId;
        id.HeadSkinID = SkinCatalogue::HeadRows()[i % SkinCatalogue::HeadRows().size()].dbId;
        m.parts.skin->SetSkin(id);
        // Cycles through four teams, so the colours change from one spawn to the next.
        point->_team = static_cast<Tolvern::Team>(i % 4);
        m.c->Spawn(point, &flag, i % 3);
        // Marking and unmarking the fighter as the player's target is part of each round, because
        // that must not make material copies either.
        m.c->TergetOfPlayer();
        m.c->UndoAsPlayerTarget();
    }
    EXPECT_EQ(engine::Renderer::MaterialInstancesMade(), before);
}

TEST_F(CharacterModelTest, HeadWobblesAfterAMoveWithinBounds) {
    Made m = Make();
    WobbleHead* w = m.c->GetComponentInChildren<WobbleHead>();
    ASSERT_NE(w, nullptr);
    // Without movement there is nothing to add, which gives a zero to compare the push below with.
    StepFrames(3);
    EXPECT_EQ(w->wobbleAmountToAddX, 0);
    m.c->transform()->SetPosition(m.c->transform()->position() + engine::Vector3(1, 0, 0));
    StepFrame();
    // A move along +x pushes the head the other way, hence the minus sign.
    EXPECT_NEAR(w->wobbleAmountToAddX, -0.03f, 1e-6);  // clamped to MaxWobble
    // Angles are read back in 0..360, so a wobble that swings through zero reads as a full
    // turn and adds the clamped amount again: it keeps swinging, within bounds.
    float largest = 0;
    for (int i = 0; i < 600; ++i) {
        StepFrame();
        largest = std::max(largest, std::abs(w->wobbleAmountX));
    }
    // The upper bound shows that the swing does not build up over ten seconds, the lower one that
    // the head moved at all.
    EXPECT_LT(largest, 0.1f);
    EXPECT_GT(largest, 0.0f);
}

}  // namespace
