/*
 * Checks joining and parent lookup on literal paths, without touching the disk, including rooted,
 * empty and trailing-slash input.
 */
#include "engine/storage/Path.h"

#include <gtest/gtest.h>

#include "engine/storage/File.h"

using engine::Directory;
using engine::Path;

TEST(Path, CombineAndParent) {
    struct Case {
        const char *a, *b, *combined;
    };
    const Case cases[] = {
        {"/data/files", "LootDB_V?", "/data/files/LootDB_V?"},
        {"/data/files/", "x.json", "/data/files/x.json"},
        {"/data/files", "/abs/x", "/abs/x"},  // a rooted second part wins
        {"", "x", "x"},
        {"/data", "", "/data"},
    };
    for (const Case& c : cases) EXPECT_EQ(Path::Combine(c.a, c.b), c.combined) << c.a << " + " << c.b;
    // The variadic form folds from the left: "/a" and "b" give "/a/b", which then takes "c".
    EXPECT_EQ(Path::Combine("/a", "b", "c"), "/a/b/c");

    EXPECT_EQ(Directory::GetParent("/a/b/c"), "/a/b");
    EXPECT_EQ(Directory::GetParent("/a/b/c/"), "/a/b");
    EXPECT_EQ(Directory::GetParent("/a"), "/");
    EXPECT_EQ(Directory::GetParent("/"), "");
    EXPECT_EQ(Directory::GetParent("name"), "");
}
