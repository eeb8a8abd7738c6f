/*
 * Exercises the two routes by which FlagManager hands out pictures: Init publishes them in the
 * statics that the lookups read, and Initscr appends them to a FlagHolder asset. The fixture owns
 * the sprites, and Make puts a component with a given list and default flag on a new object,
 * leaving the choice of route to the test. Since the statics are shared by the whole process,
 * TearDown empties them so that the next test starts with nothing published.
 */
#include "core/Colors/FlagManager.h"

#include <gtest/gtest.h>

#include <set>

#include "core/Colors/FlagHolder.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

class FlagManagerTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        // The statics outlive the test; the pictures they point at do not.
        FlagManager::_spritesHalper.clear();
        FlagManager::_defaultFlagHalper = nullptr;
        FlagManager::_flags.Clear();
        EngineTest::TearDown();
    }
    FlagManager* Make(std::vector<const engine::Sprite*> sprites, const engine::Sprite* defaultFlag) {
        auto* m = engine::GameObject::Create("Flags")->AddComponent<FlagManager>();
        m->_sprites = std::move(sprites);
        m->_defaultFlag = defaultFlag;
        return m;
    }
    engine::Sprite fr{"fr"}, de{"de"}, jp{"jp"}, fr2{"fr"}, none{"none"}, other{"other"};
};

TEST_F(FlagManagerTest, InitPublishesThePicturesAndLookupsReadThem) {
    EXPECT_EQ(FlagManager::GetFlagSprite("fr"), nullptr);  // nothing published yet
    // fr and fr2 share the name "fr" but have different addresses, so comparing pointers shows
    // which of them the map kept.
    Make({&fr, &de, &fr2}, &none)->Init();
    EXPECT_EQ(FlagManager::GetFlagSprite("fr"), &fr);  // a repeated name keeps its first picture
    EXPECT_TRUE(logs().Contains("duplicate flag name fr"));
    EXPECT_EQ(FlagManager::GetFlagSprite("de"), &de);
    for (const char* missing : {"jp", "FR", ""})
        EXPECT_EQ(FlagManager::GetFlagSprite(missing), &none) << missing;

    // A second Init replaces everything the first published.
    Make({&jp}, &other)->Init();
    EXPECT_EQ(FlagManager::GetFlagSprite("jp"), &jp);
    // "de" was in the first map alone, so getting &other proves that both the map and the default
    // flag were replaced.
    EXPECT_EQ(FlagManager::GetFlagSprite("de"), &other);
    EXPECT_EQ(FlagManager::_spritesHalper.size(), 1u);
}

TEST_F(FlagManagerTest, RandomFlagIsUniformOverThePublishedPicturesAndFailsWhenThereAreNone) {
    EXPECT_THROW(FlagManager::GetRandomFlag(), engine::ArgumentOutOfRangeException);
    Make({&fr, &de, &jp}, &none)->Init();
    // A fixed seed makes the draws repeatable. With 3000 draws over three pictures each is
    // expected 1000 times, with a standard deviation near 26, so a margin of 150 leaves ample
    // room.
    engine::Random::InitState(3);
    std::multiset<const engine::Sprite*> seen;
    for (int i = 0; i < 3000; ++i) seen.insert(FlagManager::GetRandomFlag());
    for (const engine::Sprite* s : {&fr, &de, &jp}) EXPECT_NEAR(seen.count(s), 1000, 150) << s->name;
    EXPECT_EQ(seen.count(&none), 0u);  // the default flag is not among the draws
}

TEST_F(FlagManagerTest, InitscrAppendsToTheFlagAssetWithoutTouchingTheStatics) {
    // The asset starts with one picture of its own, so the appended ones must land at indices 1
    // and 2, in the component's order.
    auto asset = FlagHolder::FromJson(nlohmann::ordered_json::parse(R"({"_sprites":["us"]})"));
    FlagManager* m = Make({&fr, &de}, &none);
    m->flagHolder = asset.get();
    m->Initscr();
    ASSERT_EQ(asset->Sprites().size(), 3u);
    EXPECT_EQ(asset->Sprites()[0]->name, "us");
    EXPECT_EQ(asset->Sprites()[1], &fr);
    EXPECT_EQ(asset->Sprites()[2], &de);
    EXPECT_TRUE(FlagManager::_spritesHalper.empty());

    m->flagHolder = nullptr;
    EXPECT_THROW(m->Initscr(), engine::NullReferenceException);
}

}  // namespace
}  // namespace Tolvern
