#pragma once
// The text of the photo compute shader that the graphics-card backends run: the define lines of the
// material kinds and light types, the BRDF prelude and the shader body.

#include <string>

namespace qor::pathtrace {

/// "#define NAME VALUE\n" of the material kinds and light types, in that order.
const std::string& shaderDefines();
/// The BRDF prelude followed by the shader body, without version line or defines.
const std::string& photoShaderSource();
/// The whole OpenGL program text: version line, defines and photoShaderSource.
std::string photoProgramText();

namespace detail {
/// The shader body in its eight consecutive pieces (embedded at build time).
inline constexpr int kPhotoShaderPieceCount = 8;
extern const char* const kPhotoShaderPieces[kPhotoShaderPieceCount];
}  // namespace detail

}  // namespace qor::pathtrace
