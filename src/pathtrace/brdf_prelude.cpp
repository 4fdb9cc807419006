/*
 * Builds the GLSL text of the sheen functions once, writing the processor's own coefficient table
 * into it as literals. The functions repeat the formulas of sheenAlbedo, sheenD and sheenV in
 * bsdf.cpp, so a change on one side must be made on the other.
 */
#include "pathtrace/brdf_prelude.h"

#include <charconv>

#include "pathtrace/sheen_table.h"

namespace qor::pathtrace {

std::string glslFloat(float value)
{
    char buffer[32];
    // Without a format to_chars gives the shortest round-trip text, fixed or scientific.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // A bare "1" would be an integer in GLSL, so it becomes "1.0"; "0.5" and "1e-05" already read
    // as floats.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

namespace {

// The last row also closes the array constructor that makePrelude opens, and ends the statement.
std::string sheenRows()
{
    std::string rows;
    for (int k = 0; k < 6; ++k) {
        rows += "    vec4(";
        for (int c = 0; c < 4; ++c)
            rows += (c > 0 ? ", " : "") + glslFloat(kSheenCoefficients[k][c]);
        rows += k < 5 ? "),\n" : "));\n";
    }
    return rows;
}

std::string makePrelude()
{
    return "const vec4 kSheenRows[6] = vec4[6](\n" + sheenRows() +
           "float sheenAlbedo(float mu, float r) {\n"
           "    float x = 1.0 - sqrt(clamp(mu, 0.0, 1.0));\n"
           "    float rr = clamp(r, 0.3, 1.0);\n"
           "    float e = 0.0;\n"
           "    float xi = 1.0;\n"
           "    for (int k = 0; k < 6; ++k) {\n"
           "        vec4 c = kSheenRows[k];\n"
           "        e += xi * (c.x + rr * (c.y + rr * (c.z + rr * c.w)));\n"
           "        xi *= x;\n"
           "    }\n"
           "    return clamp(e, 0.0, 1.0);\n"
           "}\n"
           "float sheenD(float cosH, float r) {\n"
           "    float a = max(r * r, 0.001);\n"
           "    float s2 = max(1.0 - cosH * cosH, 0.0);\n"
           "    return (2.0 + 1.0 / a) * pow(s2, 0.5 / a) * 0.15915494;\n"
           "}\n"
           "float sheenV(float NoV, float NoL) {\n"
           "    return 0.25 / max(NoL + NoV - NoL * NoV, 0.0001);\n"
           "}\n";
}

}  // namespace

const std::string& brdfPrelude()
{
    // Built on the first call; the returned reference stays valid until the program ends.
    static const std::string text = makePrelude();
    return text;
}

}  // namespace qor::pathtrace
