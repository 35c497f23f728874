/*
 * Makes a new program for the one shader name known here, and null for others.
 */
#include "engine/sdl/noise_shader.h"
#include "engine/sdl/shader_program.h"

namespace platform::sdl {

std::unique_ptr<ShaderProgram> MakeShaderProgram(std::string_view shaderName) {
    if (shaderName == NoiseShader::kName) {
        return std::make_unique<NoiseShader>();
    }
    return nullptr;
}

}  // namespace platform::sdl
