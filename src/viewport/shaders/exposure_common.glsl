// The frame's exposure as the tonemap program takes it: manual, or the key over the geometric mean
// luminance of the frame's reduction.
uniform sampler2D uLum;
uniform float uExposure;
uniform int uAuto;
uniform float uKey;
uniform vec3 uWhite;

float frameExposure()
{
    if (uAuto == 0) return uExposure;
    vec4 m = textureLod(uLum, vec2(0.5), 6.0);
    float geo = m.g > 0.05 ? exp2(m.r / m.g) : uKey;
    return clamp(uKey / geo, 0.015625, 64.0) * uExposure;
}
