/*
 * Checks the conversion of compiler type names to runtime names, then their use in ToString and in
 * adding components by name. The sample classes supply a plain, a generic and a nested type.
 */
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace Tolvern::Pool {
class Splash : public engine::Behaviour {};
template <class T>
class Box : public engine::Behaviour {};
// The derived name for Inner would be "Tolvern.Pool.Outer.Inner", since "::" always becomes a dot;
// the '+' form has to be registered by hand.
struct Outer {
    class Inner : public engine::Behaviour {};
};
}  // namespace Tolvern::Pool

using namespace engine;

namespace {

class TypeNames : public engine::testing::EngineTest {};

TEST_F(TypeNames, RuntimeNamesFromCompilerNames) {
    struct Case {
        const char* compiler;
        const char* runtime;
    } cases[] = {
        {"Tolvern::Pool::Splash", "Tolvern.Pool.Splash"},
        {"Common::QueuePool<int>", "Common.QueuePool`1[System.Int32]"},
        {"Common::Vault<std::string, Tolvern::Bot*>", "Common.Vault`2[System.String,Tolvern.Bot*]"},
        {"Outer<Inner<float> >", "Outer`1[Inner`1[System.Single]]"},
    };
    for (auto& c : cases) EXPECT_EQ(TypeRegistry::RuntimeName(c.compiler), c.runtime) << c.compiler;
}

TEST_F(TypeNames, ShortAndFullNamesToStringAndAddByName) {
    RegisterTypeName<Tolvern::Pool::Outer::Inner>("Tolvern.Pool.Outer+Inner");
    EXPECT_EQ(TypeRegistry::Of<Tolvern::Pool::Outer::Inner>().name, "Inner");
    EXPECT_EQ(TypeRegistry::Of<Tolvern::Pool::Box<int>>().name, "Box`1");
    auto* go = GameObject::Create("Blob");
    auto* s = go->AddComponent<Tolvern::Pool::Splash>();
    EXPECT_EQ(s->ToString(), "Blob (Tolvern.Pool.Splash)");
    EXPECT_EQ(go->ToString(), "Blob (GameObject)");
    // IsExactly compares the object's own class, so the base class fails there while IsA accepts
    // it.
    EXPECT_TRUE(IsExactly<Tolvern::Pool::Splash>(s));
    EXPECT_FALSE(IsExactly<Behaviour>(s));
    EXPECT_TRUE(IsA<Behaviour>(s));

    // Having a name entry is not enough to add a component by name: the entry also needs the
    // factory that this call sets.
    RegisterComponent<Tolvern::Pool::Outer::Inner>();
    EXPECT_NE(go->AddComponent("Tolvern.Pool.Outer+Inner"), nullptr);
    EXPECT_NE(go->AddComponent("Inner"), nullptr);
    EXPECT_EQ(go->AddComponent("Nothing"), nullptr);
    EXPECT_TRUE(logs().Contains("Can't add component because class 'Nothing' doesn't exist!"));
}

}  // namespace
