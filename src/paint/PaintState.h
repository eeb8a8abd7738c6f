#pragma once
// The paint system's game-wide state: its shaders in the engine's registry and the command
// buffers the circle, line and wave batchers record into. Made when the game starts and
// cleared by the engine's reset (which then starts the game again, so the shaders come back
// with fresh programs and the buffers empty).
#include "engine/render/CommandBuffer.h"

namespace Tolvern {
namespace Paint {

class PaintState {
public:
    // Registers Start with the game state (once, from the game's set-up); its reset drops the
    // buffers.
    static void Register();
    // Registers the shaders and makes the buffers. A program that does not set up the whole
    // game (a benchmark of the paint stages) calls Register, then GameState::Start.
    static void Start();

    // The batchers' buffers; the game must have started (throws InvalidOperationException).
    static engine::CommandBuffer& Circles();
    static engine::CommandBuffer& Lines();
    static engine::CommandBuffer& Waves();
};

}  // namespace Paint
}  // namespace Tolvern
