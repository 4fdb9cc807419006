#pragma once
// The GLSL text of the sheen functions shared by the photo shader and the 3D view's main shader, so
// that both shade sheen as the processor kernel does.

#include <string>

namespace qor::pathtrace {

/// GLSL source of sheenAlbedo, sheenD and sheenV, without a version line.
const std::string& brdfPrelude();

/// The shortest decimal text that reads back as the same float (plain or exponent notation,
/// whichever is shorter, plain on a tie), with ".0" appended when it has neither point nor exponent.
std::string glslFloat(float value);

}  // namespace qor::pathtrace
