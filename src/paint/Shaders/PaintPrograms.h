#pragma once
// The programs of the paint shader families, made by PaintShaders::Register.
#include <memory>

#include "engine/render/ShaderProgram.h"

namespace Tolvern {
namespace Paint {

std::unique_ptr<engine::ShaderProgram> MakeCirclesProgram(int count);
std::unique_ptr<engine::ShaderProgram> MakeLinesProgram(int count);
std::unique_ptr<engine::ShaderProgram> MakeWavesProgram(int count);
std::unique_ptr<engine::ShaderProgram> MakeWaveUpdaterProgram();

// The byte stage's width of a circle (line, wave) program: set to `lanes` (4 or 8, see
// PaintShaders::SetCircleStampLanes) and returned; 0 when the program is of another kind.
int SetCirclesProgramLanes(engine::ShaderProgram& program, int lanes);
int SetLinesProgramLanes(engine::ShaderProgram& program, int lanes);
int SetWavesProgramLanes(engine::ShaderProgram& program, int lanes);

}  // namespace Paint
}  // namespace Tolvern
