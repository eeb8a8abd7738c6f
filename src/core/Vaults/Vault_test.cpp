/*
 * Checks the two registries: the keyed Vault, with its duplicates, absent keys, factory and
 * walking order, and the list-based Vault2, with its live view, index limits and random pick. Each
 * test builds its own container, but the random test also reseeds the global generator.
 */
#include "core/Vaults/Vault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Vaults/Vault2.h"

namespace {

struct Thing {
    int id;
};

TEST(VaultTest, KeyedAddGetRemoveAndDuplicates) {
    Thing a{1}, b{2};
    // Keys are addresses, so two Things count as different keys even if their contents match.
    Common::Vault<const void*, Thing*> vault;
    vault.Add(&a, &a);
    vault.Add(&b, &b);
    EXPECT_THROW(vault.Add(&a, &b), engine::ArgumentException);
    EXPECT_EQ(vault.Get(&a), &a);  // unchanged by the failed add
    EXPECT_EQ(vault.Count(), 2);
    int never = 0;
    EXPECT_EQ(vault.Get(&never), nullptr);  // absent: null, no error
    vault.Remove(&never);                   // absent: no error
    vault.Remove(&a);
    EXPECT_EQ(vault.Get(&a), nullptr);
    vault.Clear();
    EXPECT_EQ(vault.Count(), 0);
}

TEST(VaultTest, FactoryAndForEachOrder) {
    Common::Vault<int, std::string> vault([](const int& k) { return "v" + std::to_string(k); });
    vault.Add(3);
    vault.Add(1);
    vault.Add(2);
    vault.Remove(3);
    vault.Add(9);  // reuses the freed first slot
    std::vector<std::string> seen;
    vault.ForEach([&](const int& k, const std::string& v) { seen.push_back(v); });
    // Key 3 held the first slot; after its removal key 9 takes that slot and comes out ahead of 1
    // and 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"v9", "v1", "v2"}));
    EXPECT_THROW(vault.ForEach([&](const int& k, const std::string&) { vault.Remove(k); }),
                 engine::InvalidOperationException);

    // Without a factory there is nothing to make the value from, so the key-only Add throws.
    Common::Vault<int, int> plain;
    EXPECT_THROW(plain.Add(1), engine::NullReferenceException);
}

TEST(Vault2Test, ListSemantics) {
    Tolvern::Vault2<char> v;
    auto view = v.Items();
    v.Add('A');
    v.Add('B');
    v.Add('A');
    EXPECT_EQ(view.Count(), 3);  // a view taken earlier shows later additions
    // Takes out only the first 'A', leaving B, A.
    v.Remove('A');
    EXPECT_EQ(v.Count(), 2);
    EXPECT_EQ(v[0], 'B');
    EXPECT_EQ(v[1], 'A');
    v.Remove('Z');
    EXPECT_EQ(v.Count(), 2);
    EXPECT_THROW((void)v[2], engine::ArgumentOutOfRangeException);
    EXPECT_THROW((void)v[-1], engine::ArgumentOutOfRangeException);
}

TEST(Vault2Test, RandomPick) {
    Tolvern::Vault2<int> v;
    EXPECT_THROW((void)v.GetRandomElement(), engine::ArgumentOutOfRangeException);
    v.Add(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(v.GetRandomElement(), 7);
    v.Add(8);
    v.Add(9);
    // A fixed seed makes the counts repeatable. About 100 picks per value are expected from 300,
    // so 50 is a loose floor.
    engine::Random::InitState(3);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 300; ++i) seen[v.GetRandomElement() - 7]++;
    for (int n : seen) EXPECT_GT(n, 50);
    // The pick takes exactly one draw.
    engine::Random::InitState(11);
    v.GetRandomElement();
    auto after = engine::Random::state();
    engine::Random::InitState(11);
    // One raw draw from the same seed must leave the generator in the state the pick left.
    engine::Random::NextUInt();
    EXPECT_EQ(engine::Random::state(), after);
}

}  // namespace
