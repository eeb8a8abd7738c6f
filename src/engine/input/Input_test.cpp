#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Engine.h"
#include "support/EngineTest.h"

using namespace engine;
using engine::KeyCode;

namespace {

// Reads the key in update and in late update of the same frame.
struct KeyReader : engine::Behaviour {
    std::string seen;
    static char State() {
        if (Input::GetKeyDown(KeyCode::Z)) return 'D';
        if (Input::GetKeyUp(KeyCode::Z)) return 'U';
        return Input::GetKey(KeyCode::Z) ? 'h' : '.';
    }
    void Update() override { seen += State(); }
    void LateUpdate() override { seen += State(); }
};

class InputTest : public engine::testing::EngineTest {};

// A key set between frames is seen from the next frame's input phase on, the same by every
// reader of that frame: down on its first frame, held after, up on the first frame released.
TEST_F(InputTest, KeysAreLatchedOncePerFrame) {
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<KeyReader>();
    StepFrame();
    Input::SetKey(KeyCode::Z, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Z));  // not before the next frame
    StepFrames(2);
    Input::SetKey(KeyCode::Z, false);
    StepFrames(2);
    EXPECT_EQ(reader->seen, "..DDhhUU..");
    EXPECT_FALSE(Input::GetKey(KeyCode::B));

    // A press and release between two frames is not seen.
    reader->seen.clear();
    Input::SetKey(KeyCode::Z, true);
    Input::SetKey(KeyCode::Z, false);
    StepFrame();
    EXPECT_EQ(reader->seen, "..");
}

TEST_F(InputTest, AnEngineResetReleasesEveryKey) {
    Input::SetKey(KeyCode::Escape, true);
    StepFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    engine::Engine::Reset();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    StepFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}


TEST_F(InputTest, FingersBecomeTouchesWithPhasesAndDeltasPerFrame) {
    Input::BeginTouch(3, {10, 20});
    EXPECT_EQ(Input::touchCount(), 0);  // seen from the next latch
    StepFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    StepFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::MoveTouch(3, {15, 20});
    StepFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    Input::EndTouch(3);
    StepFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    StepFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), ArgumentException);

    // Down and up between two latches still shows both phases.
    Input::BeginTouch(1, {0, 0});
    Input::CancelTouch(1);
    StepFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    StepFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, MultiTouchOffShowsOnlyTheFirstAndRawFramesReplaceOneFrame) {
    Input::BeginTouch(0, {1, 1});
    Input::BeginTouch(1, {2, 2});
    StepFrame();
    EXPECT_EQ(Input::touchCount(), 2);
    Input::multiTouchEnabled(false);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    Input::multiTouchEnabled(true);
    Input::SetNextFrameTouches({{1, TouchPhase::Ended, {2, 2}, {}}});
    StepFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    StepFrame();
    EXPECT_EQ(Input::touchCount(), 2);  // the fingers again
}

TEST_F(InputTest, KeysAndMouseButtonsReportDownAndUpForOneFrame) {
    Input::SetKey(KeyCode::Space, true);
    Input::SetMouseButton(0, true);
    Input::SetMousePosition({40, 50});
    StepFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 50, 0));
    StepFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::SetKey(KeyCode::Space, false);
    Input::SetMouseButton(0, false);
    StepFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Engine::Reset();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::multiTouchEnabled());
}

}  // namespace
