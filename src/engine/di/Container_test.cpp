/*
 * Checks the container on its own and then inside a loaded scene. The first test asks for a type
 * before and after binding it; the second registers a template, lets an installer bind a factory
 * to it, and resolves that factory through the scene's context once loading is done.
 */
#include "engine/di/Container.h"

#include <gtest/gtest.h>

#include "engine/di/SceneContext.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace engine::di;

namespace {

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Id() const = 0;
};
struct Greeter : IGreeter {
    int Id() const override { return 7; }
};
struct Marker : Behaviour {};

class DiTest : public engine::testing::EngineTest {};

TEST_F(DiTest, TransientBindingsMakeOneInstancePerResolveAndUnboundTypesThrow) {
    DiContainer c;
    try {
        c.Resolve<IGreeter>();
        FAIL() << "resolved an unbound type";
    } catch (const DiContainer::ZenjectException& e) {
        EXPECT_STREQ(e.what(), "Unable to resolve 'IGreeter'");
    }
    c.Bind<IGreeter>().To<Greeter>().AsTransient();
    auto a = c.Resolve<IGreeter>(), b = c.Resolve<IGreeter>();
    EXPECT_EQ(a->Id(), 7);
    EXPECT_NE(a.get(), b.get());
    // Binding IGreeter doesn't help here: Marker has no factory binding in this container, so the
    // lookup throws.
    EXPECT_THROW(c.ResolveFactory<Marker>(), DiContainer::ZenjectException);
}

TEST_F(DiTest, FactoryBindingCopiesTheTemplateAndInstallersRunBeforeTheScenesOtherAwakes) {
    Templates::Register("DiProbe", [] {
        auto* go = GameObject::Create("Probe");
        go->AddComponent<Marker>();
        return go;
    });
    struct Installer : MonoInstaller {
        void InstallBindings(DiContainer& c) override { c.BindFactory<Marker>().FromTemplate("DiProbe"); }
    };
    struct Reader : Behaviour {
        bool sawBinding = false;
        void Awake() override {
            auto* ctx = SceneContext::Of(gameObject());
            // Stays false if no context is found or if its Awake hasn't finished, so it records
            // the order of the two Awakes.
            sawBinding = ctx && ctx->Installed();
        }
    };
    Reader* reader = nullptr;
    LoadScene([&](Scene) {
        reader = GameObject::Create("Reader")->AddComponent<Reader>();  // made first, awakes after
        auto* ctxGo = GameObject::Create("Context");
        auto* installer = ctxGo->AddComponent<Installer>();
        // The installer is listed after AddComponent returns, which works only because Awake waits
        // until this callback is over.
        ctxGo->AddComponent<SceneContext>()->installers.push_back(installer);
    });
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->sawBinding);
    // Installed() would be true even if the installer had thrown, so resolving the factory is what
    // proves the binding was made.
    auto factory = SceneContext::Of(reader->gameObject())->Container().ResolveFactory<Marker>();
    Marker* m1 = factory->Create();
    Marker* m2 = factory->Create();
    ASSERT_TRUE(m1 && m2);
    EXPECT_NE(m1, m2);
}

}  // namespace
