#include "weapons/WeaponInputSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "support/EngineTest.h"
#include "weapons/IWeaponInputHandler.h"

namespace {

using namespace Tolvern::Weapon;

struct Recorder : IWeaponInputHandler {
    explicit Recorder(std::string n, std::string& log) : name(std::move(n)), log(log) {}
    void OnStartDrag() override { log += name + "+"; }
    void OnDrag(engine::Vector2) override {}
    void OnStopDrag() override { log += name + "-"; }
    std::string name;
    std::string& log;
};

class WeaponInputSystemTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        for (auto* h : std::vector<IWeaponInputHandler*>(WeaponInputSystem::Handlers()))
            WeaponInputSystem::RemoveHandler(h);
        EngineTest::TearDown();
    }
};

TEST_F(WeaponInputSystemTest, EachGunListedOnceAndToldInOrder) {
    std::string log;
    Recorder a("a", log), b("b", log);
    auto* input = engine::GameObject::Create("Input")->AddComponent<WeaponInputSystem>();
    WeaponInputSystem::AddHandler(&a);
    WeaponInputSystem::AddHandler(&b);
    WeaponInputSystem::AddHandler(&a);
    input->OnStartDrag();
    EXPECT_EQ(log, "a+b+");
    WeaponInputSystem::RemoveHandler(&a);
    WeaponInputSystem::RemoveHandler(&a);  // absent: nothing
    input->OnStopDrag();
    EXPECT_EQ(log, "a+b+b-");
}

}  // namespace
