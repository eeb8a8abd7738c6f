/*
 * Checks Dictionary and HashSet as a caller sees them: slot-driven order, exception texts, lookup
 * results and the guard on running enumerations. The order test replays small scripts of
 * operations on both collections at once, because they are expected to reuse slots identically.
 * The enumeration test makes one change during a walk and expects either an exception or a quiet
 * finish. Each test or table case builds its own collections, so no state passes between them.
 */
#include "engine/collections/Dictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/collections/HashSet.h"

namespace engine {
namespace {

// Collects keys through the iterators, so the order test can compare the live walk with the
// separate loop inside Keys().
template <typename D>
std::vector<int> KeysOf(const D& d) {
    std::vector<int> out;
    for (const auto& kv : d) out.push_back(kv.Key);
    return out;
}

TEST(DictionaryTest, IterationFollowsSlotReuse) {
    struct Step {
        char op;  // 'a' add, 'r' remove, 'c' clear
        int key;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> order;
    };
    // In "most recently freed first", keys 1, 2, 3 fill slots 0, 1, 2, and the removals free slot
    // 0, then slot 2. Key 7 takes slot 2, 8 takes slot 0, and 9 finds no free slot and opens slot
    // 3, giving 8, 2, 7, 9.
    const Case cases[] = {
        {"insertion order", {{'a', 5}, {'a', 1}, {'a', 3}}, {5, 1, 3}},
        {"freed slot reused", {{'a', 1}, {'a', 2}, {'a', 3}, {'r', 2}, {'a', 4}}, {1, 4, 3}},
        {"most recently freed first",
         {{'a', 1}, {'a', 2}, {'a', 3}, {'r', 1}, {'r', 3}, {'a', 7}, {'a', 8}, {'a', 9}},
         {8, 2, 7, 9}},
        {"clear resets", {{'a', 1}, {'a', 2}, {'r', 1}, {'c', 0}, {'a', 6}, {'a', 5}}, {6, 5}},
        {"remove missing is a no-op", {{'a', 1}, {'r', 9}, {'a', 2}}, {1, 2}},
    };
    for (const Case& c : cases) {
        Dictionary<int, std::string> d;
        HashSet<int> s;
        for (const Step& st : c.steps) {
            // The comma keeps both calls under the one if, so dictionary and set receive the same
            // step.
            if (st.op == 'a') d.Add(st.key, std::to_string(st.key)), s.Add(st.key);
            if (st.op == 'r') d.Remove(st.key), s.Remove(st.key);
            if (st.op == 'c') d.Clear(), s.Clear();
        }
        EXPECT_EQ(KeysOf(d), c.order) << c.name;
        EXPECT_EQ(d.Keys(), c.order) << c.name;
        EXPECT_EQ(s.ToVector(), c.order) << c.name;
        // Freed slots must not be counted: Count has to match the live entries even when the slot
        // array is longer.
        EXPECT_EQ(d.Count(), static_cast<int>(c.order.size())) << c.name;
    }
}

TEST(DictionaryTest, AddLookupAndErrorsUseRuntimeMessages) {
    Dictionary<std::string, int> d;
    d.Add("a", 1);
    try {
        d.Add("a", 2);
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added.");
    }
    try {
        (void)d.At("b");
        FAIL();
    } catch (const KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "The given key was not present in the dictionary.");
    }
    // On a non-const dictionary d["b"] merely builds a Ref; the lookup happens in its conversion
    // to int&, so the cast is what makes the missing key throw.
    EXPECT_THROW((void)static_cast<int&>(d["b"]), KeyNotFoundException);
    d["b"] = 5;  // the setter inserts
    d["a"] = 7;  // and overwrites
    EXPECT_EQ(static_cast<int&>(d["a"]), 7);
    EXPECT_EQ(d.At("b"), 5);
    // Starting at -1 shows that a failed TryGetValue overwrites the output with the default 0.
    int out = -1;
    EXPECT_FALSE(d.TryGetValue("zz", out));
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(d.TryGetValue("b", out));
    EXPECT_EQ(out, 5);
    EXPECT_FALSE(d.TryAdd("a", 0));
    EXPECT_TRUE(d.ContainsValue(7));
    EXPECT_EQ(d.Find("nope"), nullptr);
    // A const reference selects the other operator[], which returns the value directly and creates
    // no Ref.
    const auto& cd = d;
    EXPECT_EQ(cd["a"], 7);
}

TEST(DictionaryTest, ChangesDuringEnumerationThrow) {
    using Change = std::function<void(Dictionary<int, int>&)>;
    struct Case {
        const char* name;
        Change change;
        bool throws;
    };
    // The flag follows from whether the dictionary really changes: removing the absent key 42 or
    // reading key 1 leaves a walk valid.
    const Case cases[] = {
        {"add", [](auto& d) { d.Add(100, 0); }, true},
        {"remove", [](auto& d) { d.Remove(2); }, true},
        {"overwrite", [](auto& d) { d.Set(1, 9); }, true},
        {"clear", [](auto& d) { d.Clear(); }, true},
        {"remove missing", [](auto& d) { d.Remove(42); }, false},
        {"read", [](auto& d) { (void)d.At(1); }, false},
    };
    for (const Case& c : cases) {
        Dictionary<int, int> d{{1, 1}, {2, 2}, {3, 3}};
        auto walk = [&] {
            for (auto& kv : d)
                if (kv.Key == 3) c.change(d);  // last entry: the end step must still check
        };
        if (c.throws) {
            try {
                walk();
                // ADD_FAILURE records the failure and carries on, so the remaining cases still
                // run, whereas FAIL would leave the test.
                ADD_FAILURE() << c.name;
            } catch (const InvalidOperationException& e) {
                EXPECT_STREQ(e.what(), "Collection was modified; enumeration operation may not execute.");
            }
        } else {
            EXPECT_NO_THROW(walk()) << c.name;
        }
    }
    // Iterating over a snapshot is the safe way to remove while walking.
    Dictionary<int, int> d{{1, 1}, {2, 2}};
    // Keys() returns its own vector, which lives for the whole loop, so the removals never touch
    // what is being walked.
    for (int k : d.Keys()) d.Remove(k);
    EXPECT_EQ(d.Count(), 0);
}

TEST(HashSetTest, SetOperationsAndEnumerationGuard) {
    HashSet<int> s{1, 2, 3};
    EXPECT_FALSE(s.Add(2));
    EXPECT_TRUE(s.Contains(3));
    s.ExceptWith(std::vector<int>{1, 3});
    s.UnionWith(std::vector<int>{4, 5});
    // 4 takes the slot freed last (3's), 5 the one before it (1's).
    EXPECT_EQ(s.ToVector(), (std::vector<int>{5, 2, 4}));
    // Removes 5 and 4, leaving just 2 for the check below, where adding 12 during the walk must
    // make the next step throw.
    EXPECT_EQ(s.RemoveWhere([](int v) { return v > 3; }), 2);
    EXPECT_EQ(s.Count(), 1);
    EXPECT_THROW(for (int v : s) s.Add(v + 10), InvalidOperationException);
}

}  // namespace
}  // namespace engine
