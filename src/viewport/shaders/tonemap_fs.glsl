#version 330 core
// Exposure, the PBR Neutral tone curve and sRGB over the studio backdrop or the landscape.
uniform sampler2D uHdr;
uniform sampler2D uLum;
uniform float uExposure;
uniform int uAuto;
uniform float uKey;
uniform float uBackdrop;
uniform vec3 uWhite;
uniform vec3 uStudioKey;
uniform vec3 uStudioFloor;
uniform sampler2D uLand;
uniform int uLandOn;
uniform vec3 uLandGain;
uniform float uLandRot;
uniform mat4 uInvVp;
uniform sampler2D uPost;
uniform int uPostOn;
uniform float uShoulder;
in vec2 vUv;
out vec4 oColor;

vec3 pbrNeutral(vec3 c)
{
    float x = min(c.r, min(c.g, c.b));
    float offset = x < 0.08 ? x - 6.25 * x * x : 0.04;
    c -= offset;
    float peak = max(c.r, max(c.g, c.b));
    if (peak < uShoulder) return c;
    float d = 1.0 - uShoulder;
    float newPeak = 1.0 - d * d / (peak + d - uShoulder);
    c *= newPeak / peak;
    float g = 1.0 - 1.0 / (0.15 * (peak - newPeak) + 1.0);
    return mix(c, vec3(newPeak), g);
}

vec3 toSrgb(vec3 c)
{
    c = clamp(c, 0.0, 1.0);
    return mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, 12.92 * c, lessThan(c, vec3(0.0031308)));
}

float hash12(vec2 p)
{
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

void main()
{
    vec4 h = texture(uHdr, vUv);
    float a = clamp(h.a, 0.0, 1.0);
    float expo = uExposure;
    if (uAuto != 0) {
        vec4 m = textureLod(uLum, vec2(0.5), 6.0);
        float geo = m.g > 0.05 ? exp2(m.r / m.g) : uKey;
        expo = clamp(uKey / geo, 0.015625, 64.0) * uExposure;
    }
    vec3 c = h.rgb / max(a, 0.001) * expo * uWhite;
    if (uPostOn != 0) c += texture(uPost, vUv).rgb;
    c = toSrgb(pbrNeutral(max(c, 0.0)));

    float horizon = smoothstep(0.08, 0.62, vUv.y);
    vec3 bg = mix(uStudioFloor, uStudioKey, horizon);
    vec2 d = (vUv - vec2(0.34, 0.86)) * vec2(1.0, 1.35);
    bg *= 0.86 + 0.22 * exp(-dot(d, d) / 0.22);
    vec2 e = vUv - 0.5;
    bg *= 1.0 - 0.32 * dot(e, e);
    bg = toSrgb(bg * uBackdrop);

    vec4 nearP = uInvVp * vec4(vUv * 2.0 - 1.0, -1.0, 1.0);
    vec4 farP = uInvVp * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
    vec2 luv = vec2(atan(dir.x, -dir.z) * 0.15915494 + 0.5 - uLandRot, acos(clamp(dir.y, -1.0, 1.0)) * 0.31830989);
    vec2 dx = dFdx(luv);
    vec2 dy = dFdy(luv);
    dx.x -= round(dx.x);
    dy.x -= round(dy.x);
    if (uLandOn != 0 && a < 1.0) {
        vec3 land = textureGrad(uLand, luv, dx, dy).rgb;
        bg = toSrgb(pbrNeutral(max(land * uLandGain * expo * uWhite, 0.0)));
    }

    c = mix(bg, c, a);
    c += (hash12(gl_FragCoord.xy) - 0.5) / 255.0;
    oColor = vec4(c, 1.0);
}
