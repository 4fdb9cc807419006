#version 330 core
// Light scattered in the room air at quarter size: spot cones by equiangular sampling, and sun
// shafts through the windows marched through the sun shadow map; only inside the room boxes.
uniform sampler2D uDepth;
uniform mat4 uInvVp;
uniform vec3 uCamPos;
uniform float uAirSigma;
uniform int uNumRooms;
uniform vec3 uRoomMin[8];
uniform vec3 uRoomMax[8];
uniform int uSunAir;
uniform int uNumSpots;
uniform int uSpot[16];
uniform vec3 uLightDir[2];
uniform vec3 uLightColor[2];
uniform vec4 uLPos[32];
uniform vec4 uLDir[32];
uniform vec3 uLCol[32];
uniform vec3 uLBoxMin[32];
uniform vec3 uLBoxMax[32];
uniform sampler2D uLProfile;
uniform float uLampGain;
uniform float uLShadow[32];
uniform samplerCube uLampCube0;
uniform samplerCube uLampCube1;
uniform samplerCube uLampCube2;
uniform samplerCube uLampCube3;
uniform float uLampFar;
uniform sampler2D uShadowRaw;
uniform mat4 uLightViewProj;
uniform int uShadows;
in vec2 vUv;
out vec4 oColor;

const float PI = 3.14159265;
const float DITHER[16] = float[16](0., 8., 2., 10., 12., 4., 14., 6., 3., 11., 1., 9., 15., 7., 13., 5.);

// Henyey-Greenstein of the scattering angle. Light running along -l turned towards the eye along -rd
// has cos = l·rd, so the forward peak (g > 0) lies looking into the light.
float phase(float cosA)
{
    const float g = 0.35;
    float d = 1.0 + g * g - 2.0 * g * cosA;
    return (1.0 - g * g) / (4.0 * PI * d * sqrt(d));
}

float lampCube(int slot, vec3 dir)
{
    if (slot == 0) return texture(uLampCube0, dir).r;
    if (slot == 1) return texture(uLampCube1, dir).r;
    if (slot == 2) return texture(uLampCube2, dir).r;
    return texture(uLampCube3, dir).r;
}

bool inBox(vec3 p, vec3 lo, vec3 hi) { return all(greaterThanEqual(p, lo)) && all(lessThanEqual(p, hi)); }

void main()
{
    float depth = texture(uDepth, vUv).r;
    vec4 farP = uInvVp * vec4(vUv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    vec3 surface = farP.xyz / farP.w;
    vec3 rd = normalize(surface - uCamPos);
    float len = depth >= 1.0 ? 0.0 : length(surface - uCamPos);
    float t0 = 1e30, t1 = -1e30;
    for (int i = 0; i < uNumRooms; ++i) {
        vec3 inv = 1.0 / mix(rd, vec3(1e-6), lessThan(abs(rd), vec3(1e-6)));
        vec3 a = (uRoomMin[i] - uCamPos) * inv, b = (uRoomMax[i] - uCamPos) * inv;
        vec3 lo = min(a, b), hi = max(a, b);
        float enter = max(max(max(lo.x, lo.y), lo.z), 0.0);
        float leave = min(min(min(hi.x, hi.y), hi.z), len);
        if (leave > enter) {
            t0 = min(t0, enter);
            t1 = max(t1, leave);
        }
    }
    if (t1 <= t0) {
        oColor = vec4(0.0, 0.0, 0.0, len);
        return;
    }
    ivec2 px = ivec2(gl_FragCoord.xy) % 4;
    float off = (DITHER[px.y * 4 + px.x] + 0.5) / 16.0;
    vec3 spots = vec3(0.0);
    for (int s = 0; s < uNumSpots; ++s) {
        int i = uSpot[s];
        vec3 lp = uLPos[i].xyz;
        float mid = dot(lp - uCamPos, rd);
        float D = max(length(uCamPos + rd * mid - lp), 0.05);
        float a = atan(t0 - mid, D), b = atan(t1 - mid, D);
        int slot = int(uLShadow[i]);
        for (int k = 0; k < 8; ++k) {
            float t = mid + D * tan(a + (b - a) * (float(k) + off) / 8.0);
            vec3 p = uCamPos + rd * t;
            if (!inBox(p, uLBoxMin[i], uLBoxMax[i])) continue;
            vec3 toL = lp - p;
            float dist = length(toL);
            vec3 l = toL / max(dist, 1e-4);
            float angle = degrees(acos(clamp(dot(-l, uLDir[i].xyz), -1.0, 1.0)));
            float prof = texture(uLProfile, vec2((angle + 0.5) / 181.0, (float(i) + 0.5) / 32.0)).r;
            if (prof <= 0.0) continue;
            if (slot >= 0 && lampCube(slot, -toL) * uLampFar + 0.03 < dist) continue;
            spots += uLCol[i] * prof * phase(dot(l, rd)) * (b - a) / (8.0 * D) ;
        }
    }
    vec3 sun = vec3(0.0);
    float step = (t1 - t0) / 24.0;
    if (uSunAir != 0) {
        vec3 l = normalize(uLightDir[0]);
        float ph = phase(dot(l, rd));
        for (int k = 0; k < 24; ++k) {
            vec3 p = uCamPos + rd * (t0 + step * (float(k) + off));
            vec4 ls = uLightViewProj * vec4(p, 1.0);
            vec3 s = ls.xyz / ls.w * 0.5 + 0.5;
            bool outside = any(lessThan(s, vec3(0.0))) || any(greaterThan(s, vec3(1.0)));
            float lit = outside ? 0.0 : (texture(uShadowRaw, s.xy).r >= s.z - 0.001 ? 1.0 : 0.0);
            sun += uLightColor[0] * lit * ph;
        }
    }
    oColor = vec4((sun * step + spots * uLampGain) * uAirSigma, len);
}
