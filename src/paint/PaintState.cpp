/*
 * Keeps one set of three command buffers for the whole game. Start registers the shaders and hands
 * the buffers to the game state, a plain pointer here gives access to them, and the reset clears
 * that pointer.
 */
#include "paint/PaintState.h"

#include <memory>

#include "engine/core/Exceptions.h"
#include "engine/core/GameState.h"
#include "paint/Shaders/PaintShaders.h"

namespace Tolvern {
namespace Paint {

namespace {

struct Buffers {
    Buffers() {
        circles.name = "CommmandBuffer - CirclesDrawer";
        lines.name = "CommmandBuffer - LinesDrawer";
        waves.name = "CommmandBuffer - WavePainter";
    }
    engine::CommandBuffer circles, lines, waves;
};

Buffers* gBuffers = nullptr;  // owned by the game state

Buffers& Current() {
    if (!gBuffers) throw engine::InvalidOperationException("The paint command buffers are made when the game starts.");
    return *gBuffers;
}

// Only forgets the pointer; deleting the buffers is up to the game state that owns them.
void Drop() { gBuffers = nullptr; }

}  // namespace

void PaintState::Register() {
    engine::GameState::AddStartup(&PaintState::Start);
    engine::GameState::AddReset(&Drop);
}

void PaintState::Start() {
    PaintShaders::Register();
    // A second Start without a reset keeps the existing buffers, so references already handed out
    // stay valid.
    if (!gBuffers) gBuffers = engine::GameState::Own(std::make_unique<Buffers>());
}

engine::CommandBuffer& PaintState::Circles() { return Current().circles; }
engine::CommandBuffer& PaintState::Lines() { return Current().lines; }
engine::CommandBuffer& PaintState::Waves() { return Current().waves; }

}  // namespace Paint
}  // namespace Tolvern
