// The roller's cylinder rolls with the sideways travel of its probe, not with travel along the
// gun's forward axis.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "weapons/PaintRoller.h"

namespace {

using namespace Tolvern::Weapon;
using engine::Vector3;

class PaintRollerTest : public engine::testing::EngineTest {};

// Each case moves the probe once and expects only the part along the x axis, times 120 degrees per
// unit: 1 gives 120, -0.5 gives -60, and travel along y or z gives 0.
TEST_F(PaintRollerTest, CylinderRollsWithSidewaysTravelOnly) {
    struct Case {
        const char* what;
        Vector3 travel;
        float degrees;
    } cases[] = {
        {"along the right direction", {1, 0, 0}, 120},
        {"against it", {-0.5f, 0, 0}, 300},  // -60, read here as 300
        {"along the forward axis", {0, 0, 2}, 0},
        {"up and down only", {0, 3, 0}, 0},
    };
    // Each case builds its own objects, so no rotation is carried from one case into the next.
    for (const Case& c : cases) {
        auto* go = engine::GameObject::Create("Roller");
        auto* probe = engine::GameObject::Create("Probe")->transform();
        auto* head = engine::GameObject::Create("Head")->transform();
        auto* cylinder = engine::GameObject::Create("Cylinder")->transform();
        auto* rotator = go->AddComponent<RollerRotator>();
        rotator->_rayPointTransform = probe;
        rotator->_rollerTransform = head;
        rotator->_rollerCylinderTransform = cylinder;
        rotator->_rotateSpeed = 120;
        // Has to run while the probe is still at its start, so that the position set next is the
        // whole travel Rotate measures.
        rotator->StartRotate();
        probe->SetPosition(c.travel);
        rotator->Rotate({1, 0, 0});
        // Brings a negative angle up by a full turn, so -60 and 300 both pass.
        const float got = rotator->XRotation() < 0 ? rotator->XRotation() + 360 : rotator->XRotation();
        EXPECT_NEAR(got, c.degrees, 1e-3f) << c.what;
    }
}

}  // namespace
