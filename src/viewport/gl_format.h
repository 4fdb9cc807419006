#pragma once
// The OpenGL surface format every window of the process asks for unless it says otherwise.

namespace qor::viewport {

/// Makes OpenGL 3.3 core with a 24-bit depth and 8-bit stencil buffer, no multisampling and a swap
/// interval of 1 the process's default surface format; to be called before the application object exists.
void installDefaultGlFormat();

}  // namespace qor::viewport
