#include "weapons/WeaponInputSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "characters/TavrJoystick.h"
#include "engine/text/Format.h"
#include "support/EngineTest.h"
#include "weapons/IWeaponInputHandler.h"
#include "weapons/JoystickEvents.h"

namespace {

using namespace Tolvern::Weapon;
using engine::Vector2;

struct Recorder : IWeaponInputHandler {
    explicit Recorder(std::string n, std::string& log) : name(std::move(n)), log(log) {}
    void OnStartDrag() override {
        log += name + "+";
        if (onStart) onStart();
    }
    void OnDrag(Vector2 offset) override {
        log += name + engine::Format("~{0:F1},{1:F1} ", offset.x, offset.y);
        if (onDrag) onDrag();
    }
    void OnStopDrag() override { log += name + "-"; }
    std::string name;
    std::string& log;
    std::function<void()> onStart, onDrag;
};

// The scene's wiring: the fight joystick, its drag events bound to the weapon input system.
class FightInput : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = engine::GameObject::Create("FightJoystick");
        joystick = go->AddComponent<Tolvern::TavrJoystick>();
        joystick->_movementRange = 100;
        events = go->AddComponent<JoystickEvents>();
        events->_fightJoystick = joystick;
        input = go->AddComponent<WeaponInputSystem>();
        input->_fightJoystick = joystick;
        events->_onStartDrag.AddListener(input, &WeaponInputSystem::OnStartDrag);
        events->_onDrag.AddListener(input, &WeaponInputSystem::OnDrag);
        events->_onStopDrag.AddListener(input, &WeaponInputSystem::OnStopDrag);
    }
    Tolvern::TavrJoystick* joystick = nullptr;
    JoystickEvents* events = nullptr;
    WeaponInputSystem* input = nullptr;
};

TEST_F(FightInput, EachGunListedOnceAndToldInOrder) {
    std::string log;
    Recorder a("a", log), b("b", log);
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

// The first dragged frame starts, later dragged frames drag with the knob's offset, the first
// released frame stops; a tap (press and release without a drag) raises nothing, a one-frame
// drag only a start and a stop.
TEST_F(FightInput, JoystickFramesBecomeStartDragStop) {
    std::string log;
    Recorder gun("g", log);
    WeaponInputSystem::AddHandler(&gun);
    int taps = 0;
    joystick->OnClick([&] { taps++; });

    joystick->PointerDown(Vector2(0, 0));
    StepFrame();
    joystick->PointerUp();
    StepFrame();
    EXPECT_EQ(log, "");
    EXPECT_EQ(taps, 1);

    joystick->PointerDown(Vector2(10, 10));
    joystick->Drag(Vector2(60, 10));
    StepFrame();
    joystick->Drag(Vector2(10, 310));  // beyond the travel: length 1
    StepFrame();
    StepFrame();
    joystick->PointerUp();
    StepFrame();
    StepFrame();
    EXPECT_EQ(log, "g+g~0.0,1.0 g~0.0,1.0 g-");
    EXPECT_EQ(taps, 1);

    log.clear();
    joystick->PointerDown(Vector2());
    joystick->Drag(Vector2(1, 0));
    StepFrame();
    joystick->PointerUp();
    StepFrame();
    EXPECT_EQ(log, "g+g-");
}

// Handlers that change the list from inside a call do not disturb the walk: a handler taken
// off is not told any more, one added is told from the next event on. A gun switched away
// mid-drag gets no stop for its drag; the new gun gets the stop.
TEST_F(FightInput, HandlersChangedDuringTheWalk) {
    std::string log;
    Recorder a("a", log), b("b", log), c("c", log);
    WeaponInputSystem::AddHandler(&a);
    WeaponInputSystem::AddHandler(&b);
    a.onStart = [&] {
        WeaponInputSystem::RemoveHandler(&b);
        WeaponInputSystem::AddHandler(&c);
    };
    input->OnStartDrag();
    EXPECT_EQ(log, "a+");
    a.onStart = nullptr;

    log.clear();
    // A switches itself for B during a drag, the way the player's gun switch does.
    a.onDrag = [&] {
        WeaponInputSystem::RemoveHandler(&a);
        WeaponInputSystem::AddHandler(&b);
    };
    input->OnDrag();
    input->OnStopDrag();
    EXPECT_EQ(log, "a~0.0,0.0 c~0.0,0.0 c-b-");
}

TEST_F(FightInput, TheHandlerListIsEmptyAfterAnEngineReset) {
    std::string log;
    Recorder a("a", log);
    WeaponInputSystem::AddHandler(&a);
    JoystickEvents::_isOldDrag = true;
    engine::Engine::Reset();
    EXPECT_TRUE(WeaponInputSystem::Handlers().empty());
    EXPECT_FALSE(JoystickEvents::_isOldDrag);
}

// The drag state is one for every JoystickEvents: a second one sees the first one's drag.
TEST_F(FightInput, TwoJoystickEventsShareTheDragState) {
    auto* other = engine::GameObject::Create("Other")->AddComponent<JoystickEvents>();
    auto* idle = engine::GameObject::Create("Idle")->AddComponent<Tolvern::TavrJoystick>();
    other->_fightJoystick = idle;
    int otherStops = 0;
    other->_onStopDrag.AddListener([&] { otherStops++; });
    joystick->PointerDown(Vector2());
    joystick->Drag(Vector2(5, 0));
    StepFrame();
    EXPECT_EQ(otherStops, 1);  // the idle joystick's events stop the shared drag
}

}  // namespace
