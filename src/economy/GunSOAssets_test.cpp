/*
 * Checks gun loading against the shipped data file and against small JSON texts built in the test.
 * The shipped file must load without an error and cover every weapon type. The other tests feed
 * broken entries, broken documents and a missing path, then compare the returned guns with the
 * captured log.
 */
#include "economy/GunSOAssets.h"

#include <gtest/gtest.h>

#include <set>

#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

class GunAssets : public engine::testing::EngineTest {};

TEST_F(GunAssets, TheShippedFileHasOneGunPerWeaponType) {
    auto guns = GunSOAssets::Load(GunSOAssets::DefaultPath());
    // An ASSERT, because guns[0] is read below and must exist.
    ASSERT_EQ(guns.size(), static_cast<std::size_t>(WeaponTypeCount));
    std::set<WeaponType> types;
    for (const auto& g : guns) {
        types.insert(g->WeaponType());
        EXPECT_GT(g->DefaultDamage, 0) << g->name;
        EXPECT_EQ(g->Level, 0) << g->name;
    }
    // Equal sizes of the set and the list mean that no two guns share a type.
    EXPECT_EQ(types.size(), static_cast<std::size_t>(WeaponTypeCount));
    EXPECT_EQ(guns[0]->name, "PistolSO");
    EXPECT_EQ(guns[0]->WeaponType(), WeaponType::Pistol);
    EXPECT_TRUE(logs().OfType(engine::LogType::Error).empty());
}

// A bad entry is refused with an error naming it; the entries around it still load.
TEST_F(GunAssets, BadEntriesAreRefusedByName) {
    struct Case {
        const char* entry;
        const char* logged;
    };
    // Each entry breaks one rule of the parser. The bare 7 has no name to report, and as the
    // middle of three entries it is logged as "#1".
    for (Case c : {Case{R"({"name":"RayGunSO","_weaponType":13,"DefaultDamage":5})",
                        "Gun asset RayGunSO (test): unknown weapon type 13; not loaded"},
                   Case{R"({"name":"MinusSO","_weaponType":-1,"DefaultDamage":5})", "unknown weapon type -1"},
                   Case{R"({"name":"HealerSO","_weaponType":1,"DefaultDamage":-3})",
                        "Gun asset HealerSO (test): negative DefaultDamage -3; not loaded"},
                   Case{R"({"name":"TextSO","_weaponType":"Bazooka","DefaultDamage":5})", "TextSO (test): no weapon type"},
                   Case{R"({"name":"NoDamageSO","_weaponType":2})", "NoDamageSO (test): no DefaultDamage"},
                   Case{R"({"name":"OddLevelSO","_weaponType":2,"DefaultDamage":5,"Level":"x"})", "OddLevelSO (test): bad field"},
                   Case{R"(7)", "Gun asset #1 (test): not an object"}}) {
        // The log is emptied for each case, so the error count below belongs to this entry alone.
        logs().Clear();
        // The bad entry sits between two good ones, which shows that loading goes on after a
        // refusal.
        std::string json = std::string(R"({"Guns":[{"name":"PistolSO","_weaponType":0,"DefaultDamage":10},)") +
                           c.entry + R"(,{"name":"RollerSO","_weaponType":4,"DefaultDamage":25,"Level":2}]})";
        auto guns = GunSOAssets::Parse(json, "test");
        ASSERT_EQ(guns.size(), 2u) << c.entry;
        EXPECT_EQ(guns[1]->name, "RollerSO");
        EXPECT_EQ(guns[1]->Level, 2);
        EXPECT_TRUE(logs().Contains(c.logged)) << c.entry << "\n" << logs().All();
        // Exactly one error also shows that the two good neighbours logged none.
        EXPECT_EQ(logs().OfType(engine::LogType::Error).size(), 1u) << c.entry;
    }
}

TEST_F(GunAssets, AnUnreadableFileLoadsNoGun) {
    EXPECT_TRUE(GunSOAssets::Load((dataFolder().path() / "missing.json").string()).empty());
    EXPECT_TRUE(logs().Contains("Gun assets: cannot read"));
    // The text stops after the key, so it fails as JSON; "{}" below is valid JSON that lacks the
    // array.
    EXPECT_TRUE(GunSOAssets::Parse("{\"Guns\":", "cut").empty());
    EXPECT_TRUE(logs().Contains("Gun assets cut: not JSON"));
    EXPECT_TRUE(GunSOAssets::Parse("{}", "empty").empty());
    EXPECT_TRUE(logs().Contains("Gun assets empty: no \"Guns\" array"));
}

}  // namespace
