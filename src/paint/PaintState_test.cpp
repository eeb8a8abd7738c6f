#include "paint/PaintState.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/GameState.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Shader.h"
#include "engine/time/Engine.h"
#include "paint/CombineWave.h"
#include "paint/GPUCirclesDrawer2.h"
#include "paint/GPULinesDrawer2.h"
#include "paint/Shaders/PaintShaders.h"

namespace Tolvern {
namespace Paint {
namespace {

using namespace engine;

// Whatever a batch left in the batchers' buffers (a draw that threw half-way) is gone after the
// engine's reset: the buffers are the game state's, made again at the start.
TEST(PaintState, TheEngineResetEmptiesTheBatchersBuffers) {
    CommandBuffer* buffers[] = {&GPUCirclesDrawer2::Command(), &GPULinesDrawer2::Command(), &CombineWave::Command()};
    for (CommandBuffer* b : buffers) b->SetRenderTarget(nullptr);
    Engine::Reset();
    CommandBuffer* fresh[] = {&GPUCirclesDrawer2::Command(), &GPULinesDrawer2::Command(), &CombineWave::Command()};
    for (CommandBuffer* b : fresh) EXPECT_EQ(b->sizeInCommands(), 0) << b->name;
    EXPECT_EQ(fresh[0]->name, "CommmandBuffer - CirclesDrawer");
    EXPECT_EQ(fresh[1]->name, "CommmandBuffer - LinesDrawer");
    EXPECT_EQ(fresh[2]->name, "CommmandBuffer - WavePainter");
    // Between the clear and the start there are none, and asking is a plain error.
    GameState::Clear();
    EXPECT_THROW(GPUCirclesDrawer2::Command(), InvalidOperationException);
    GameState::Start();
    EXPECT_EQ(GPUCirclesDrawer2::Command().sizeInCommands(), 0);
}

// The paint shaders are registered by the game's start, so a reset brings back the real
// programs even where a run replaced one (the names are the engine registry's).
TEST(PaintState, TheStartRegistersThePaintShadersAgain) {
    Shader* circles = PaintShaders::CircleShaders()[0];
    ASSERT_NE(circles, nullptr);
    Shader::Register(ShaderDesc{circles->name(), {}, {}, {}, {}});  // a plain colour program
    EXPECT_EQ(PaintShaders::SetCircleStampLanes(circles, 4), 0);  // not a circle program now
    Engine::Reset();
    EXPECT_EQ(PaintShaders::CircleShaders()[0], circles);  // the same shader object, a fresh program
    EXPECT_EQ(PaintShaders::SetCircleStampLanes(circles, 4), 4);
    Engine::Reset();  // the default width for the tests after this one
}

}  // namespace
}  // namespace Paint
}  // namespace Tolvern
