/*
 * Pins down the behaviour that callers of the list, queue and stack depend on: which item goes,
 * which order results, and which exception reports misuse. Each test builds its own containers, so
 * none depends on another having run. Several list checks are repeated through free functions on a
 * plain std::vector, which must give matching results. The last test feeds a queue and a stack the
 * same numbers, because the two differ only in the end items leave from.
 */
#include "engine/collections/List.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/collections/Queue.h"
#include "engine/collections/Stack.h"

namespace engine {
namespace {

TEST(ListTest, RemoveTakesTheFirstOccurrence) {
    List<int> l{1, 2, 3, 2};
    EXPECT_TRUE(l.Remove(2));
    EXPECT_EQ(l.ToVector(), (std::vector<int>{1, 3, 2}));
    EXPECT_FALSE(l.Remove(9));
    std::vector<int> v{4, 5, 4};
    EXPECT_TRUE(RemoveFirst(v, 4));
    EXPECT_EQ(v, (std::vector<int>{5, 4}));
}

TEST(ListTest, BadIndicesThrowArgumentOutOfRange) {
    List<int> l{1, 2};
    List<int> empty;
    std::vector<int> raw;
    EXPECT_THROW((void)l[2], ArgumentOutOfRangeException);
    EXPECT_THROW((void)l[-1], ArgumentOutOfRangeException);
    EXPECT_THROW((void)empty[0], ArgumentOutOfRangeException);
    // Opaque to the optimiser: GCC 12 follows a constant bad index past the throwing check and
    // warns of an out-of-bounds write there (-Warray-bounds, -Wstringop-overflow).
    volatile int atTheEnd = 2, pastTheEnd = 3;
    EXPECT_THROW(l.RemoveAt(atTheEnd), ArgumentOutOfRangeException);
    EXPECT_THROW(l.Insert(pastTheEnd, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(l.RemoveRange(1, 2), ArgumentOutOfRangeException);
    EXPECT_THROW((void)ElementAt(raw, 0), ArgumentOutOfRangeException);
    // Index 2 equals Count here, which Insert accepts as an append although RemoveAt rejects it.
    // This also needs the failed RemoveRange above to have removed nothing.
    l.Insert(2, 3);
    EXPECT_EQ(l[2], 3);
}

TEST(ListTest, SortAndOrderByAreStable) {
    struct Item {
        int key;
        std::string tag;
        bool operator==(const Item&) const = default;
    };
    List<Item> l{{2, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {0, "e"}};
    l.Sort([](const Item& a, const Item& b) { return a.key < b.key; });
    std::string tags;
    for (const Item& i : l) tags += i.tag;
    EXPECT_EQ(tags, "ebdac");

    std::vector<Item> src{{2, "a"}, {1, "b"}, {2, "c"}, {1, "d"}};
    auto asc = OrderBy(src, [](const Item& i) { return i.key; });
    // Ties keep source order in descending sorts too: key 2 gives "ac", then key 1 gives "bd".
    // Reversing the ascending result would give "cadb" instead.
    auto desc = OrderByDescending(src, [](const Item& i) { return i.key; });
    tags.clear();
    for (const Item& i : asc) tags += i.tag;
    EXPECT_EQ(tags, "bdac");
    tags.clear();
    for (const Item& i : desc) tags += i.tag;
    EXPECT_EQ(tags, "acbd");
}

TEST(ListTest, ChangingDuringEnumerationThrows) {
    List<int> l{1, 2, 3};
    // The change comes on the last item, so the loop must throw rather than end quietly.
    EXPECT_THROW(for (int v : l) if (v == 3) l.Add(4), InvalidOperationException);
    EXPECT_THROW(for (int v : l) if (v == 1) l.Remove(1), InvalidOperationException);
    // Walking a copy is fine.
    List<int> copy(l.ToVector());
    for (int v : copy) l.Remove(v);
    EXPECT_EQ(l.Count(), 0);
    List<int> r{1, 2, 3, 4};
    EXPECT_EQ(r.RemoveAll([](int v) { return v % 2 == 0; }), 2);
    EXPECT_EQ(r.ToVector(), (std::vector<int>{1, 3}));
    // With no match, Find returns 0 here, which looks the same as finding a stored 0.
    EXPECT_EQ(r.Find([](int v) { return v > 5; }), 0);
    EXPECT_EQ(r.IndexOf(3), 1);
}

TEST(QueueStackTest, OrderAndEmptyErrors) {
    Queue<int> q;
    Stack<int> s;
    for (int i = 1; i <= 3; ++i) q.Enqueue(i), s.Push(i);
    EXPECT_EQ(q.Dequeue(), 1);
    EXPECT_EQ(s.Pop(), 3);
    EXPECT_EQ(q.Peek(), 2);
    EXPECT_EQ(s.Peek(), 2);
    // Copying through the iterators removes nothing, and shows that enumeration follows the order
    // in which items would leave.
    std::vector<int> qs(q.begin(), q.end()), ss(s.begin(), s.end());
    EXPECT_EQ(qs, (std::vector<int>{2, 3}));
    EXPECT_EQ(ss, (std::vector<int>{2, 1}));
    q.Clear();
    s.Clear();
    struct Case {
        const char* expected;
        std::function<void()> call;
    };
    const Case cases[] = {{"Queue empty.", [&] { q.Dequeue(); }},
                          {"Queue empty.", [&] { q.Peek(); }},
                          {"Stack empty.", [&] { s.Pop(); }},
                          {"Stack empty.", [&] { s.Peek(); }}};
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call returns without throwing.
            ADD_FAILURE() << c.expected;
        } catch (const InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), c.expected);
        }
    }
    int out = 0;
    // The Try forms report an empty collection through their result, and leave out unchanged.
    EXPECT_FALSE(q.TryDequeue(out));
    EXPECT_FALSE(s.TryPop(out));
}

}  // namespace
}  // namespace engine
