#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/time/Engine.h"
#include "support/EngineTest.h"

namespace {

using engine::Input;
using engine::KeyCode;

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

}  // namespace
