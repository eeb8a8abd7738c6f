/*
 * Checks the pools, the singleton base and the interface reference, using integers where only
 * order and counts matter and scene objects where activity, parents or destruction do. The
 * QueuePool tests draw from a counting factory, so a value tells when its item was made. Tests
 * that instantiate a template use Splash, which the fixture registers beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/Pools/BasePoolMono.h"
#include "core/Pools/BasePoolSO.h"
#include "core/Pools/Interface.h"
#include "core/Pools/OtherPools.h"
#include "core/Pools/QueuePool.h"
#include "core/Pools/TavrinPool.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Templates.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Pools : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Templates::Register("Splash", [] {
            auto* g = GameObject::Create("Splash");
            g->AddComponent<Behaviour>();
            return g;
        });
    }
};

TEST(QueuePoolTest, PrefillsHandsOutOldestFirstAndNeverRunsDry) {
    int made = 0;
    Common::QueuePool<int> pool(3, [&] { return ++made; });
    EXPECT_EQ(made, 3);
    std::vector<int> got;
    for (int i = 0; i < 4; ++i) got.push_back(pool.Get());
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4}));
    // Three items were prefilled; the fourth Get found the queue empty and made one more.
    EXPECT_EQ(made, 4);
    for (int v : got) pool.Put(v);
    pool.Put(2);  // already queued: a second copy would hand one item to two users
    for (int i = 0; i < 4; ++i) pool.Get();
    EXPECT_EQ(made, 4);
    // Had the second 2 been queued, this fifth Get would return it instead of making 5.
    EXPECT_EQ(pool.Get(), 5);
}

// Cycling past the queue's first storage and growing while wrapped keep the oldest-first order.
TEST(QueuePoolTest, OrderHoldsWhileCyclingAndGrowing) {
    int made = 0;
    Common::QueuePool<int> pool(3, [&] { return ++made; });
    std::vector<int> order;
    for (int round = 0; round < 20; ++round) {  // one out, back at the end
        int v = pool.Get();
        order.push_back(v);
        pool.Put(v);
    }
    EXPECT_EQ(made, 3);
    // The three items take turns, so rounds 0, 3, 6 and so on give 1.
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i % 3) + 1);
    // The three queued items and 100 to 104 fill a ring of 8 places, so 105 forces the growth,
    // which must copy the wrapped items in queue order.
    for (int v = 100; v < 110; ++v) pool.Put(v);  // grows while its start is mid-storage
    EXPECT_EQ(pool.Count(), 13);
    std::vector<int> got;
    while (pool.Count() > 0) got.push_back(pool.Get());
    // 20 rounds are six full turns and two more, so 1 and 2 have moved behind 3.
    std::vector<int> want{3, 1, 2};
    for (int v = 100; v < 110; ++v) want.push_back(v);
    EXPECT_EQ(got, want);
}

TEST(OtherPoolsTest, Rules) {
    StackPool<int> stack(2);
    // The prefilled items are T(), which is 0 for int.
    EXPECT_EQ(stack.Get(), 0);
    stack.Put(7);
    EXPECT_EQ(stack.Get(), 7);
    int made = 0;
    FixedPool<int> fixed(2, [&] { return ++made; });
    EXPECT_EQ(fixed.Get(), 2);  // the last stored item
    fixed.Put(10);
    fixed.Put(11);  // full: dropped
    // One Get left a single free place, which 10 took.
    EXPECT_EQ(fixed.Get(), 10);
    FlexiblePool<int> flex(1, [&] { return 100; });
    flex.Put(1);
    flex.Put(2);
    // Three items are stored although the initial capacity was 1, and the newest comes out first.
    EXPECT_EQ(flex.Get(), 2);
    ListPool<int> list(1, [&] { return ++made; });
    // The counter goes on from the fixed pool's 2, so the prefilled item is 3 and the appended one
    // 4.
    EXPECT_EQ(list.Get(), 3);
    EXPECT_EQ(list.Get(), 4);
    EXPECT_THROW(list.Put(1), NotImplementedException);
}

class Bots : public BasePoolMono<Behaviour> {
protected:
    // Reached from Awake, after construction has finished, so the override and the counter are
    // ready for use.
    Behaviour* Instantiate() override {
        ++made;
        return GameObject::Create("bot")->AddComponent<Behaviour>();
    }

public:
    int made = 0;
};

TEST_F(Pools, MonoPoolMakesNineInactiveItemsAtCreation) {
    auto* pool = GameObject::Create("pool")->AddComponent<Bots>();
    EXPECT_EQ(pool->made, 9);
    Behaviour* b = pool->Get();
    // This pool leaves activation to the user, while Put deactivates the item itself.
    EXPECT_FALSE(b->gameObject()->activeSelf());
    b->gameObject()->SetActive(true);
    pool->Put(b);
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

class SplashPool : public Tolvern::Pool::BasePoolSO<Behaviour> {
public:
    SplashPool() : BasePoolSO("SplashPool") {}
};

TEST_F(Pools, AssetPoolBuildsAtFirstSceneLoadAndDiesWithTheAsset) {
    SplashPool asset;
    asset._prefab = Template("Splash");
    asset.OnEnable();
    // Enabling only subscribes to the scene-loaded event; the load below does the building.
    EXPECT_FALSE(asset.IsBuilt());
    LoadScene([](Scene) { GameObject::Create("level"); });
    ASSERT_TRUE(asset.IsBuilt());
    Transform* c = asset.container();
    EXPECT_EQ(c->gameObject()->name(), "SplashPool");
    EXPECT_EQ(c->gameObject()->scene().name(), "DontDestroyOnLoad");
    ASSERT_NE(c->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);  // triggers of pooled objects pair
    EXPECT_TRUE(c->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(c->childCount(), 10);
    EXPECT_FALSE(c->GetChild(0)->gameObject()->activeSelf());
    Behaviour* s = asset.Get();
    EXPECT_TRUE(s->gameObject()->activeSelf());
    // The handler removed its own subscription at the first load, so this one builds nothing.
    LoadScene([](Scene) {});  // built once only, and it survives loads
    EXPECT_EQ(asset.container(), c);
    EXPECT_EQ(asset._countFactory, 10);
    // A weak handle, because c itself dangles once OnDisable has destroyed the container.
    Handle<Transform> held(c);
    asset.OnDisable();
    EXPECT_TRUE(held == nullptr);
}

TEST_F(Pools, AssetPoolRefusesServiceWhileNotBuilt) {
    SplashPool asset;
    asset._prefab = Template("Splash");
    Behaviour* stray = GameObject::Create("stray")->AddComponent<Behaviour>();
    // Before the first scene load, and again after the asset is disabled: the container and
    // every pooled object are gone then, so nothing may be handed out.
    asset.OnEnable();
    EXPECT_THROW(asset.Get(), NullReferenceException);
    // Put looks up the pool before it deactivates the item, so the throw comes first.
    EXPECT_THROW(asset.Put(stray), NullReferenceException);
    EXPECT_TRUE(stray->gameObject()->activeSelf());  // a refused Put leaves the object alone
    LoadScene([](Scene) {});
    ASSERT_TRUE(asset.IsBuilt());
    asset.OnDisable();
    EXPECT_FALSE(asset.IsBuilt());
    EXPECT_THROW(asset.Get(), NullReferenceException);
    // Enabled again, it builds a fresh pool at the next load.
    asset.OnEnable();
    LoadScene([](Scene) {});
    ASSERT_TRUE(asset.IsBuilt());
    EXPECT_TRUE(asset.Get()->gameObject()->activeSelf());
    // Disabling does not reset the counter: two builds of 10 make 20.
    EXPECT_EQ(asset._countFactory, 20);
    // The container persists across scene loads, so it is taken down here, while the asset still
    // exists.
    asset.OnDisable();
}

TEST_F(Pools, TavrinPoolMakesOnDemandAndLeavesActivityToTheOwner) {
    TavrinPool<Behaviour> pool;
    pool._prefab = Template("Splash");
    int seen = 0;
    auto* parent = GameObject::Create("holder")->transform();
    // _count is 0 by default, so this only stores the callback and the parent.
    pool.GenerateItems([&](Behaviour* b) { ++seen, b->gameObject()->SetActive(false); }, parent);
    EXPECT_EQ(seen, 0);
    Behaviour* b = pool.RequestItem();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(b->transform()->parent(), parent);
    // The callback above deactivated it; the pool itself never does.
    EXPECT_FALSE(b->gameObject()->activeSelf());
    pool.ReturnItem(b);
    pool.ReturnItem(b);
    // The second return was refused, so one copy is queued.
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(Pools, TavrinPoolWhoseParentWentMakesRootsInstead) {
    TavrinPool<Behaviour> pool;
    pool._prefab = Template("Splash");
    auto* parent = GameObject::Create("holder");
    // A null callback is allowed and skipped when an item is made.
    pool.GenerateItems(nullptr, parent->transform());
    // The pool holds its parent by a weak handle, which now reads null.
    Object::DestroyImmediate(parent);
    Behaviour* b = pool.RequestItem();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform()->parent(), nullptr);
}

namespace single {
class Locator : public MonoSingleton<Locator> {};
}  // namespace single

TEST_F(Pools, SingletonLogsFullNameWhileMissingAndLastCreatedWins) {
    EXPECT_EQ(single::Locator::Instance(), nullptr);
    EXPECT_EQ(single::Locator::Instance(), nullptr);
    // Each failed read writes its own line, so two reads give two.
    EXPECT_EQ(logs().Count("(anonymous namespace).single.Locator is null"), 2);
    auto* a = GameObject::Create("a")->AddComponent<single::Locator>();
    EXPECT_EQ(single::Locator::Instance(), a);
    auto* b = GameObject::Create("b")->AddComponent<single::Locator>();
    EXPECT_EQ(single::Locator::Instance(), b);
    Object::DestroyImmediate(b->gameObject());
    // The older a is still alive, but Instance does not fall back to it.
    EXPECT_EQ(single::Locator::Instance(), nullptr);  // not cleared, but gone
}

struct IShout {
    virtual ~IShout() = default;
};
class Shouter : public Behaviour, public IShout {};

TEST_F(Pools, InterfaceReferenceResolvesOnlyImplementers) {
    auto* go = GameObject::Create("x");
    Common::Interface<IShout> ref(go->AddComponent<Shouter>());
    EXPECT_NE(ref.get(), nullptr);
    // A Transform is an engine object without IShout, so the cast on assignment leaves the
    // reference null.
    Common::Interface<IShout> wrong(go->transform());
    EXPECT_EQ(wrong.get(), nullptr);
    EXPECT_FALSE(wrong.IsAssignableFrom(go->transform()));
    Object::DestroyImmediate(go);
    // get() asks the weak handle before it returns the stored interface pointer.
    EXPECT_EQ(ref.get(), nullptr);  // a destroyed target reads null, never a freed object
    // The conversion operator goes through get(), so it gives null as well.
    EXPECT_EQ(static_cast<IShout*>(ref), nullptr);
}

}  // namespace
