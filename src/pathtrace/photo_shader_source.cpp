// Assembly of the photo compute shader's text from its embedded pieces.

#include "pathtrace/brdf_prelude.h"
#include "pathtrace/photo_shader.h"
#include "pathtrace/trace_scene.h"

namespace qor::pathtrace {

const std::string& shaderDefines()
{
    // Built once, on the first call; initialisation of a function static is thread-safe, and the
    // returned reference stays valid afterwards.
    static const std::string text = [] {
        const std::pair<const char*, int> defines[] = {{"MAT_PLASTIC", MAT_PLASTIC}, {"MAT_METAL", MAT_METAL},
                                                       {"MAT_MIRROR", MAT_MIRROR},   {"MAT_GLASS", MAT_GLASS},
                                                       {"LIGHT_SPOT", LIGHT_SPOT},   {"LIGHT_SPHERE", LIGHT_SPHERE},
                                                       {"LIGHT_RECT", LIGHT_RECT}};
        std::string lines;
        // The values come from the C++ constants themselves, so the shader's numbers follow any
        // change to them.
        for (const auto& [name, value] : defines) lines += std::string("#define ") + name + " " + std::to_string(value) + "\n";
        return lines;
    }();
    return text;
}

const std::string& photoShaderSource()
{
    static const std::string text = [] {
        std::string source = brdfPrelude();
        // Pieces are joined in array order with nothing between them.
        for (const char* piece : detail::kPhotoShaderPieces) source += piece;
        return source;
    }();
    return text;
}

// GLSL wants the version line ahead of all other code, hence this order.
std::string photoProgramText() { return "#version 430 core\n" + shaderDefines() + photoShaderSource(); }

}  // namespace qor::pathtrace
