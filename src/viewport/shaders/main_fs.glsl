// The physically based shading of the 3D view: lamps with beam profiles and soft cube shadows, key
// and fill light with a soft map shadow, image-based ambient and reflections, room bounce, mirrors,
// relief, brushing, sheen, glass with dual-source blending and the highlight tint.
in vec3 vPos;
in vec3 vNrm;
in vec2 vUv;
in vec4 vTan;
in float vCut;
layout(location = 0, index = 0) out vec4 oColor;
layout(location = 0, index = 1) out vec4 oTrans;

uniform vec3 uCamPos;
uniform vec4 uBaseColor;
uniform int uHasTex;
uniform sampler2D uAlbedo;
uniform int uHasNormalMap;
uniform sampler2D uNormalMap;
uniform int uHasRoughMap;
uniform sampler2D uRoughMap;
uniform float uRoughness;
uniform float uMetallic;
uniform float uAniso;
uniform vec2 uRelief;
uniform int uUvMeters;
uniform int uShell;
uniform int uCutaway;
uniform int uOverhead;
uniform float uHighlight;
uniform float uTransmission;
uniform vec3 uEmissive;
uniform vec3 uSection;

uniform samplerCube uPrefilter;
uniform float uPrefilterLods;
uniform samplerCube uIrradiance;
uniform sampler2D uBrdfLut;
uniform float uEnvIntensity;
uniform vec3 uEnvTint;
uniform int uLocal;
uniform samplerCube uLocalPre;
uniform vec3 uBoxMin;
uniform vec3 uBoxMax;
uniform vec3 uCapPos;

uniform int uStudio;
uniform vec3 uLightDir[2];
uniform vec3 uLightColor[2];
uniform int uShadows;
uniform sampler2DShadow uShadow;
uniform sampler2D uShadowRaw;
uniform mat4 uLightViewProj;
uniform float uShadowTexel;
uniform float uShadowUv;
uniform float uShadowDepthM;
uniform float uSunSoft;

uniform int uUseAo;
uniform sampler2D uAo;
uniform int uContactLight;
uniform vec2 uScreen;

uniform int uNumLights;
uniform vec4 uLPos[32];
uniform vec4 uLDir[32];
uniform vec3 uLCol[32];
uniform vec4 uLTan[32];
uniform sampler2D uLProfile;
uniform vec3 uLBoxMin[32];
uniform vec3 uLBoxMax[32];
uniform float uLampGain;
uniform float uLShadow[32];
uniform samplerCube uLampCube0;
uniform samplerCube uLampCube1;
uniform samplerCube uLampCube2;
uniform samplerCube uLampCube3;
uniform float uLampFar;
uniform float uEmissiveCap;

uniform int uNumBounce;
uniform vec3 uBMin[8];
uniform vec3 uBMax[8];
uniform vec3 uBCol[8];
uniform float uBSky[8];
#ifdef QOR_VOL
uniform sampler3D uBounceVol;
uniform int uUseVol;
uniform vec3 uVolOrigin;
uniform vec3 uVolN;
uniform float uVolCell;
#endif

uniform int uMirror;
uniform sampler2D uMirrorTex;
uniform vec4 uMirrorPlane;
uniform float uMirrorScale;
uniform sampler2D uBehind;
uniform int uBehindOn;
uniform vec2 uBehindTexel;

const vec2 POISSON[16] = vec2[16](
    vec2(-0.94201624, -0.39906216), vec2(0.94558609, -0.76890725), vec2(-0.09418410, -0.92938870),
    vec2(0.34495938, 0.29387760), vec2(-0.91588581, 0.45771432), vec2(-0.81544232, -0.87912464),
    vec2(-0.38277543, 0.27676845), vec2(0.97484398, 0.75648379), vec2(0.44323325, -0.97511554),
    vec2(0.53742981, -0.47373420), vec2(-0.26496911, -0.41893023), vec2(0.79197514, 0.19090188),
    vec2(-0.24188840, 0.99706507), vec2(-0.81409955, 0.91437590), vec2(0.19984126, 0.78641367),
    vec2(0.14383161, -0.14100790));

float hash12(vec2 p)
{
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

float valueNoise(vec2 p)
{
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash12(i), hash12(i + vec2(1.0, 0.0)), u.x),
               mix(hash12(i + vec2(0.0, 1.0)), hash12(i + vec2(1.0, 1.0)), u.x), u.y);
}

float hash13(vec3 p)
{
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}

// The analytic gradient of 3D value noise with quintic weights.
vec3 noiseGrad(vec3 p)
{
    vec3 i = floor(p);
    vec3 f = fract(p);
    vec3 u = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
    vec3 du = 30.0 * f * f * (f * (f - 2.0) + 1.0);
    float a = hash13(i), b = hash13(i + vec3(1, 0, 0)), c = hash13(i + vec3(0, 1, 0)), d = hash13(i + vec3(1, 1, 0));
    float e = hash13(i + vec3(0, 0, 1)), g = hash13(i + vec3(1, 0, 1)), h = hash13(i + vec3(0, 1, 1));
    float k = hash13(i + vec3(1, 1, 1));
    float k1 = b - a, k2 = c - a, k3 = e - a, k4 = a - b - c + d, k5 = a - c - e + h, k6 = a - b - e + g;
    float k7 = -a + b + c - d + e - g - h + k;
    return du * vec3(k1 + k4 * u.y + k6 * u.z + k7 * u.y * u.z, k2 + k5 * u.z + k4 * u.x + k7 * u.z * u.x,
                     k3 + k6 * u.x + k5 * u.y + k7 * u.x * u.y);
}

vec3 reliefGrad(vec3 q) { return noiseGrad(q) + 0.5 * noiseGrad(2.13 * q + 7.1); }

float ign(vec2 px) { return fract(52.9829189 * fract(dot(px, vec2(0.06711056, 0.00583715)))); }

// The mean over the 2 x 2 pixel quad; called outside per-pixel branches.
float quadAvg(float v)
{
    ivec2 px = ivec2(gl_FragCoord.xy);
    float dx = dFdx(v) * ((px.x & 1) == 1 ? -1.0 : 1.0);
    float h = abs(dx) < 0.3 ? v + 0.5 * dx : v;
    float dy = dFdy(h) * ((px.y & 1) == 1 ? -1.0 : 1.0);
    return abs(dy) < 0.3 ? h + 0.5 * dy : h;
}

float boxDistance(vec3 p, vec3 lo, vec3 hi) { return length(max(max(lo - p, p - hi), 0.0)); }

vec3 boxProject(vec3 p, vec3 r)
{
    if (any(lessThan(p, uBoxMin)) || any(greaterThan(p, uBoxMax))) return r;
    vec3 rr = mix(r, vec3(0.0001), lessThan(abs(r), vec3(0.0001)));
    vec3 t3 = max((uBoxMax - p) / rr, (uBoxMin - p) / rr);
    float t = min(t3.x, min(t3.y, t3.z));
    return normalize(p + r * t - uCapPos);
}

mat2 rotation(float angle) { return mat2(cos(angle), sin(angle), -sin(angle), cos(angle)); }

float lampCube(int slot, vec3 dir)
{
    if (slot == 0) return texture(uLampCube0, dir).r;
    if (slot == 1) return texture(uLampCube1, dir).r;
    if (slot == 2) return texture(uLampCube2, dir).r;
    return texture(uLampCube3, dir).r;
}

// The soft shadow of a lamp's distance cube: blocker search, then a filter sized by the penumbra.
float lampShadow(int slot, vec3 fromLight, vec3 n, float size)
{
    float d0 = length(fromLight);
    float NoL = clamp(dot(n, -fromLight) / max(d0, 0.0001), 0.05, 1.0);
    float texel = d0 * 0.0039;
    float tanT = sqrt(1.0 - NoL * NoL) / NoL;
    vec3 p = fromLight + n * texel * (1.5 + min(tanT, 8.0));
    vec3 up = abs(n.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 a = normalize(cross(up, n));
    vec3 b = cross(n, a);
    mat2 rot = rotation(ign(gl_FragCoord.xy) * 2.0 * PI);
    float bias = 2.0 * texel + 0.01;
    float search = size / 2.0 + 3.0 * texel;
    float blockers = 0.0;
    float count = 0.0;
    for (int i = 0; i < 12; i += 2) {
        vec2 o = rot * POISSON[i] * search;
        vec3 q = p + a * o.x + b * o.y;
        float z = lampCube(slot, q) * uLampFar;
        if (z + bias < length(q)) {
            blockers += z;
            count += 1.0;
        }
    }
    if (count == 0.0) return 1.0;
    float mean = blockers / count;
    float r = clamp(size * (d0 - mean) / max(mean, 0.05), 2.5 * texel, 0.3);
    float lit = 0.0;
    for (int i = 0; i < 16; ++i) {
        vec2 o = rot * POISSON[i] * r;
        vec3 q = p + a * o.x + b * o.y;
        float z = lampCube(slot, q) * uLampFar;
        lit += clamp((z + bias - length(q)) / (3.0 * texel) + 0.5, 0.0, 1.0);
    }
    return lit / 16.0;
}

// The soft sun shadow: blocker search in the raw map, then compared taps over the penumbra.
float shadowFactor(vec3 n, float NoL)
{
    if (uShadows == 0) return 1.0;
    vec3 p = vPos + n * uShadowTexel * (1.5 + 2.0 * (1.0 - NoL));
    vec4 ls = uLightViewProj * vec4(p, 1.0);
    vec3 s = ls.xyz / ls.w * 0.5 + 0.5;
    if (s.x < 0.0 || s.x > 1.0 || s.y < 0.0 || s.y > 1.0 || s.z > 1.0) return 1.0;
    mat2 rot = rotation(ign(gl_FragCoord.xy + 17.0) * 2.0 * PI);
    float blockers = 0.0;
    float count = 0.0;
    for (int i = 0; i < 12; ++i) {
        float d = texture(uShadowRaw, s.xy + rot * POISSON[i] * 24.0 * uShadowUv).r;
        if (d < s.z - 0.0005) {
            blockers += d;
            count += 1.0;
        }
    }
    if (count == 0.0) return 1.0;
    float pen = (s.z - blockers / count) * uShadowDepthM * uSunSoft;
    float radius = clamp(pen / uShadowTexel, 2.5, 24.0) * uShadowUv;
    float lit = 0.0;
    for (int i = 0; i < 16; ++i) lit += texture(uShadow, vec3(s.xy + rot * POISSON[i] * radius, s.z - 0.0005));
    return lit / 16.0;
}

#ifdef QOR_VOL
vec3 volSlab(vec2 xy, float z, float slab, float zs) { return texture(uBounceVol, vec3(xy, (z + slab * uVolN.z) * zs)).rgb; }

// The baked bounce multiplier: six direction slabs stacked along z, weighted by the normal.
vec3 bounceVol(vec3 p, vec3 n)
{
    vec3 g = (p + n * uVolCell / 2.0 - uVolOrigin) / uVolCell;
    if (any(lessThan(g, vec3(-0.5))) || any(greaterThan(g, uVolN - 0.5))) return vec3(1.0);
    g = clamp(g, vec3(0.0), uVolN - 1.0);
    vec2 xy = (g.xy + 0.5) / uVolN.xy;
    float zs = 1.0 / (6.0 * uVolN.z);
    float z = g.z + 0.5;
    return n.x * n.x * volSlab(xy, z, n.x >= 0.0 ? 0.0 : 1.0, zs) + n.y * n.y * volSlab(xy, z, n.y >= 0.0 ? 2.0 : 3.0, zs) +
           n.z * n.z * volSlab(xy, z, n.z >= 0.0 ? 4.0 : 5.0, zs);
}
#endif

void main()
{
#ifndef QOR_EQ_PASS
    if (uShell != 0 && uCutaway != 0 && vCut < 0.5 && dot(vUv, uCamPos.xz - vPos.xz) > 0.0) discard;
    if (uOverhead != 0 && uCamPos.y > vPos.y) discard;
#endif
    // Normal, with the normal map and on back faces.
    vec3 n = normalize(vNrm);
    if (uHasNormalMap != 0 && vTan.w != 0.0) {
        vec3 t = normalize(vTan.xyz - n * dot(vTan.xyz, n));
        vec3 m = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
        m.z = max(m.z, 0.05);
        n = normalize(t * m.x + cross(n, t) * vTan.w * m.y + n * m.z);
    }
    if (!gl_FrontFacing) n = -n;

    // The inside of a wall body seen through a hidden neighbour: flat section colour.
    if (uShell != 0 && !gl_FrontFacing) {
        vec3 lit = texture(uIrradiance, vec3(0.0, 1.0, 0.0)).rgb * uEnvIntensity * uEnvTint;
        if (uStudio != 0)
            for (int i = 0; i < 2; ++i) lit += uLightColor[i] * max(normalize(uLightDir[i]).y, 0.0) / PI;
        oColor = vec4(uSection * lit * 0.8, 1.0);
        oTrans = vec4(0.0);
        return;
    }

    // Relief grain, fading into roughness where it is finer than a pixel.
    float reliefRough = 0.0;
    if (uRelief.x > 0.0) {
        vec3 q = vPos * uRelief.y;
        float fade = clamp(1.6 - 1.2 * length(fwidth(q)), 0.0, 1.0);
        vec3 g = reliefGrad(q);
        g -= n * dot(g, n);
        n = normalize(n - g * uRelief.x * 0.55 * fade);
        reliefRough = uRelief.x * 0.3 * (1.0 - fade);
    }

    vec3 v = normalize(uCamPos - vPos);
    vec3 tP = vTan.xyz - n * dot(vTan.xyz, n);
    bool aniso = uAniso > 0.0 && dot(tP, tP) > 1e-8;
    vec3 tA = aniso ? normalize(tP) : vec3(1.0, 0.0, 0.0);
    vec3 bA = cross(n, tA);

    vec4 base = uBaseColor;
    if (uHasTex != 0) base *= texture(uAlbedo, vUv);
    float rough = uHasRoughMap != 0 ? texture(uRoughMap, vUv).r : uRoughness;
    if (uUvMeters != 0) {
        float nz = 0.6 * valueNoise(40.0 * vUv) + 0.4 * valueNoise(170.0 * vUv);
        base.rgb *= 0.97 + 0.06 * nz;
    }
    float across = 3000.0 * dot(vPos, tA);
    float along = 25.0 * dot(vPos, bA);
    float strokeFade = clamp(1.5 - 0.5 * fwidth(across), 0.0, 1.0);
    if (aniso) {
        float nz = 0.6 * valueNoise(vec2(across, along)) + 0.4 * valueNoise(vec2(2.37 * across, 2.4 * along));
        float k = mix(0.5, nz, strokeFade);
        base.rgb *= 0.93 + 0.14 * k;
        rough *= 0.87 + 0.26 * k;
    }
    vec3 albedo = base.rgb;
    rough = clamp(sqrt(rough * rough + reliefRough * reliefRough), 0.045, 1.0);
    vec3 f0 = mix(vec3(0.04), albedo, uMetallic);
    vec3 diffuse = uTransmission > 0.5 ? vec3(0.0) : albedo * (1.0 - uMetallic);
    vec3 dn = dFdx(n);
    vec3 dm = dFdy(n);
    rough = pow(min(pow(rough, 4.0) + min(0.3 * (dot(dn, dn) + dot(dm, dm)), 0.2), 1.0), 0.25);
    float NoV = clamp(dot(n, v), 0.0001, 1.0);
    vec2 ab = texture(uBrdfLut, vec2(NoV, rough)).rg;
    vec3 ms = 1.0 + f0 * (1.0 / max(ab.x + ab.y, 0.05) - 1.0);
    bool mirrorPixel = uMirror != 0 && abs(dot(vPos, uMirrorPlane.xyz) - uMirrorPlane.w) < 0.002 &&
                       abs(dot(normalize(vNrm), uMirrorPlane.xyz)) > 0.99;
    vec2 screenUv = gl_FragCoord.xy / uScreen;
    float contact = uUseAo != 0 ? texture(uAo, screenUv).g : 1.0;

    // Lamp shadows of every slot first, so that quadAvg sees all four pixels.
    float slotSh[4] = float[4](1.0, 1.0, 1.0, 1.0);
    for (int i = 0; i < uNumLights; ++i) {
        int slot = int(uLShadow[i]);
        if (slot < 0) continue;
        float hl = uLTan[i].w;
        vec3 fromL = vPos - uLPos[i].xyz;
        float sh = 1.0;
        if (boxDistance(vPos, uLBoxMin[i] - 0.03, uLBoxMax[i] + 0.03) <= 0.0 && dot(n, -fromL) > -hl)
            sh = lampShadow(slot, fromL, n, hl > 0.0 ? 2.0 * hl : max(2.0 * uLTan[i].x, 0.03));
        slotSh[slot] = quadAvg(sh);
    }

    vec3 colour = vec3(0.0);
    float visSum = 0.0;
    float visW = 0.0;
    for (int i = 0; i < uNumLights; ++i) {
        float boxW = 1.0 - smoothstep(0.0, 0.03, boxDistance(vPos, uLBoxMin[i], uLBoxMax[i]));
        if (boxW <= 0.0) continue;
        vec3 lp = uLPos[i].xyz;
        float hl = uLTan[i].w;
        vec3 t = uLTan[i].xyz;
        float lineK = 1.0;
        vec3 point = lp;
        if (hl > 0.0) {
            float x0 = dot(vPos - lp, t);
            float r = max(length(vPos - (lp + t * x0)), 0.01);
            float a1 = -hl - x0;
            float a2 = hl - x0;
            lineK = (a2 / sqrt(a2 * a2 + r * r) - a1 / sqrt(a1 * a1 + r * r)) / r;
            point = lp + t * clamp(x0, -hl, hl);
        }
        vec3 toL = point - vPos;
        float d2 = max(dot(toL, toL), 0.0004);
        vec3 l = normalize(toL);
        float NoL = dot(n, l);
        if (NoL <= 0.0) continue;
        float c = dot(-l, uLDir[i].xyz);
        float kind = uLPos[i].w;
        float I = 1.0;
        if (kind > 0.5 && kind < 1.5)
            I = texture(uLProfile, vec2((degrees(acos(clamp(c, -1.0, 1.0))) + 0.5) / 181.0, (float(i) + 0.5) / 32.0)).r;
        else if (kind > 1.5)
            I = max(c, 0.0);
        if (I <= 0.0) continue;
        int slot = int(uLShadow[i]);
        float lampSh = 1.0;
        if (slot >= 0) lampSh = slotSh[slot] * (i == uContactLight ? contact : 1.0);
        float w = (uLCol[i].r + uLCol[i].g + uLCol[i].b) * I / d2;
        visSum += w * lampSh;
        visW += w;
        if (lampSh <= 0.0) continue;
        vec3 ls = l;
        float NoLs = NoL;
        float norm = 1.0;
        float al = max(min(rough * rough + 0.5 * uLTan[i].x / sqrt(d2), 1.0), 0.004);
        if (hl > 0.0) {
            vec3 r0 = reflect(-v, n);
            vec3 L0 = lp - hl * t - vPos;
            vec3 Ld = 2.0 * hl * t;
            float rd = dot(r0, Ld);
            float k = clamp((dot(r0, L0) * rd - dot(L0, Ld)) / max(dot(Ld, Ld) - rd * rd, 1e-6), 0.0, 1.0);
            vec3 q = L0 + k * Ld;
            ls = q / max(length(q), 0.0001);
            NoLs = max(dot(n, ls), 0.0);
            float aw = max(rough * rough, 0.002);
            norm = aw / min(aw + 0.6 * hl / max(length(q), 0.05), 1.0);
            al = aw;
        }
        vec3 h = normalize(v + ls);
        vec3 F = F_Schlick(dot(v, h), f0);
        float lobe = aniso ? specAniso(n, tA, bA, v, ls, h, mix(al, 1.0, uAniso * uAniso), al)
                           : D_GGX(max(dot(n, h), 0.0), sqrt(al)) * V_SmithGGX(NoV, max(NoLs, 0.0001), sqrt(al));
        vec3 spec = lobe * F * ms;
        if (mirrorPixel && kind > 1.5 && hl <= 0.0) spec = vec3(0.0);
        vec3 kd = (1.0 - F_Schlick(dot(v, normalize(v + l)), f0)) * diffuse / PI;
        colour += ((kd * NoL + spec * NoLs * norm) * sheenScale(NoV, NoL) + sheenLobe(n, v, l, NoV, NoL)) * uLCol[i] * I *
                  lampSh * boxW * (hl > 0.0 ? lineK : 1.0 / d2) * uLampGain;
    }

    // Room bounce of the room the point lies in.
    vec3 bounce = vec3(0.0);
    float sky = 1.0;
    float bestW = 0.0;
    for (int i = 0; i < uNumBounce; ++i) {
        float w = 1.0 - smoothstep(0.0, 0.03, boxDistance(vPos, uBMin[i], uBMax[i]));
        if (w > bestW) {
            bestW = w;
            bounce = uBCol[i] * uLampGain / PI * w;
            sky = mix(1.0, uBSky[i], w);
        }
    }

    // Key and fill light.
    float NoL0 = dot(n, normalize(uLightDir[0]));
    float sunSh = quadAvg(NoL0 > 0.0 ? shadowFactor(n, NoL0) : 1.0);
    if (uStudio != 0)
        for (int i = 0; i < 2; ++i) {
            vec3 l = normalize(uLightDir[i]);
            float NoL = dot(n, l);
            if (NoL <= 0.0) continue;
            vec3 h = normalize(v + l);
            vec3 F = F_Schlick(dot(v, h), f0);
            float r2 = rough * rough;
            float lobe = aniso ? specAniso(n, tA, bA, v, l, h, mix(r2, 1.0, uAniso * uAniso), r2)
                               : D_GGX(max(dot(n, h), 0.0), rough) * V_SmithGGX(NoV, NoL, rough);
            vec3 spec = lobe * F * ms;
            vec3 kd = (1.0 - F) * diffuse / PI;
            float shadow = i == 0 ? sunSh * (uContactLight == -2 ? contact : 1.0) : 1.0;
            colour += ((kd + spec) * NoL * sheenScale(NoV, NoL) + sheenLobe(n, v, l, NoV, NoL)) * uLightColor[i] * shadow * sky;
        }

    // Ambient and reflections.
    float ao = uUseAo != 0 ? texture(uAo, screenUv).r : 1.0;
    vec3 rn = aniso ? normalize(mix(n, cross(cross(bA, v), bA), 0.85 * uAniso)) : n;
    vec3 r = reflect(-v, rn);
    vec3 kS = f0 + (max(vec3(1.0 - rough), f0) - f0) * pow(1.0 - NoV, 5.0);
    vec3 irr = texture(uIrradiance, n).rgb;
    float level = rough * uPrefilterLods;
    vec3 pre = textureLod(uPrefilter, r, level).rgb * uEnvIntensity * uEnvTint;
    if (uLocal != 0) pre = textureLod(uLocalPre, boxProject(vPos, r), level).rgb;
    if (mirrorPixel) {
        vec2 uv = screenUv * uMirrorScale;
        vec2 o = 0.5 / uScreen;
        pre = 0.25 * (texture(uMirrorTex, uv + o).rgb + texture(uMirrorTex, uv - o).rgb +
                      texture(uMirrorTex, uv + vec2(o.x, -o.y)).rgb + texture(uMirrorTex, uv + vec2(-o.x, o.y)).rgb);
    }
    vec3 specIbl = pre * (f0 * ab.x + ab.y) * ms;
    float specAo = clamp(pow(NoV + ao, exp2(-16.0 * rough - 1.0)) - 1.0 + ao, 0.0, 1.0);
#ifdef QOR_VOL
    if (uUseVol != 0)
        bounce *= bounceVol(vPos, n);
    else if (visW > 0.0)
        bounce *= mix(0.45, 1.0, visSum / visW);
#else
    if (visW > 0.0) bounce *= mix(0.45, 1.0, visSum / visW);
#endif
    vec3 ambient = irr * uEnvIntensity * sky * uEnvTint + bounce;
    colour += ((1.0 - kS) * diffuse * ambient * ao + specIbl * specAo) * sheenScale(NoV, NoV) +
              sheenAmbient(NoV) * ambient * ao;
    colour += min(uEmissive, vec3(uEmissiveCap)) * uLampGain;

    colour = mix(colour, 0.6 * colour + vec3(0.05, 0.16, 0.45), 0.45 * uHighlight);
    if (any(isnan(colour)) || any(isinf(colour))) colour = vec3(0.0);

    // Output: premultiplied colour and the transmittance for dual-source blending.
    float opacity = base.a;
    vec3 trans = vec3(1.0 - opacity);
    if (uTransmission > 0.5) {
        float R = 0.04 + 0.96 * pow(1.0 - NoV, 5.0);
        float Rt = 2.0 * R / (1.0 + R);
        trans = sqrt((1.0 - opacity) + base.rgb * opacity) * (1.0 - Rt);
        oColor = vec4(colour, 1.0 - dot(trans, vec3(0.2126, 0.7152, 0.0722)));
        if (uBehindOn != 0 && rough > 0.15) {
            float lod = log2(max(rough * rough * 0.05 / uBehindTexel.y, 1.0));
            vec2 o = uBehindTexel * exp2(lod) / 2.0;
            vec3 b = 0.25 * (textureLod(uBehind, screenUv + o, lod).rgb + textureLod(uBehind, screenUv - o, lod).rgb +
                             textureLod(uBehind, screenUv + vec2(o.x, -o.y), lod).rgb +
                             textureLod(uBehind, screenUv + vec2(-o.x, o.y), lod).rgb);
            oColor.rgb += b * trans;
            trans = vec3(0.0);
        }
    } else {
        oColor = vec4(colour * opacity, opacity);
    }
    oTrans = vec4(trans, 0.0);
}
