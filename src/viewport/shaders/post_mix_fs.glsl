// Air and glow summed at half size; the tonemap program adds this to the exposed frame.
uniform sampler2D uAir;
uniform int uAirOn;
uniform sampler2D uGlow;
uniform int uGlowOn;
uniform vec3 uGlowLod;
uniform vec3 uGlowGain;
uniform vec2 uGlowTexel;
in vec2 vUv;
out vec4 oColor;

vec3 glowAt(float lod)
{
    vec2 o = uGlowTexel * exp2(lod) * 0.5;
    return 0.25 * (textureLod(uGlow, vUv + vec2(-o.x, -o.y), lod).rgb + textureLod(uGlow, vUv + vec2(o.x, -o.y), lod).rgb +
                   textureLod(uGlow, vUv + vec2(-o.x, o.y), lod).rgb + textureLod(uGlow, vUv + vec2(o.x, o.y), lod).rgb);
}

void main()
{
    vec3 c = vec3(0.0);
    if (uAirOn != 0) c = texture(uAir, vUv).rgb * frameExposure() * uWhite;
    if (uGlowOn != 0)
        c += uGlowGain.x * glowAt(uGlowLod.x) + uGlowGain.y * glowAt(uGlowLod.y) + uGlowGain.z * glowAt(uGlowLod.z);
    oColor = vec4(c, 1.0);
}
