// Photo compute shader: one path per pixel and pass over the packed scene, summed into acc.

const float kPi = 3.14159265358979;
const float kInvPi = 0.318309886;
#define STACK_SIZE 48
#define MAT_STRIDE 5

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

#ifdef QOR_RAY_QUERY
layout(binding = 9) uniform accelerationStructureEXT uTlas;
#else
layout(std430, binding = 0) readonly buffer NodeBuf { vec4 nodes[]; };
#endif
layout(std430, binding = 1) readonly buffer TriGeoBuf { vec4 triGeo[]; };
layout(std430, binding = 2) readonly buffer TriAttrBuf { vec4 triAttr[]; };
layout(std430, binding = 3) readonly buffer MiscBuf { vec4 misc[]; };
layout(std430, binding = 4) readonly buffer TexelBuf { uint texels[]; };
layout(std430, binding = 5) readonly buffer FloatBuf { float fdata[]; };
layout(std430, binding = 6) buffer AccumBuf { float acc[]; };
layout(std430, binding = 7) readonly buffer MaskBuf { uint activePx[]; };

// Loose uniforms, one declaration list a line: the ray-query form gathers them into its ParamBlock
// in this order.
uniform int uNodeCount;
uniform int uMatOff, uTexOff, uLightOff, uLightCount;
uniform int uEnvW, uEnvH, uEnvPxOff, uEnvMargOff, uEnvCondOff;
uniform float uEnvRot, uEnvTotal, uEnvWeight, uEnvAvgLum;
uniform int uBdW, uBdH, uBdPxOff;
uniform float uBdRot;
uniform int uSunOn;
uniform vec3 uSunDir, uSunRadiance, uSunE;
uniform float uSunCosMax;
uniform int uGgxOff, uMeshLightOff, uMeshLightCount, uPortalOff, uPortalCount, uSplitLights;
uniform int uMaxBounces;
uniform float uClampLum, uAirSigma;
uniform int uWidth, uHeight, uRowBegin, uRowEnd;
uniform uvec2 uSeed;
uniform uint uBaseSeed, uSampleIndex;
uniform int uQmc, uUseMask;
uniform vec3 uEye, uFwd, uRight, uUp;
uniform float uTanH, uAspect, uShift, uShiftX;
uniform int uPano;
uniform float uLensR, uFocus, uPixelSpread;
uniform vec3 uSectionColor, uSectionRadiance;
uniform int uDoorwayOff, uDoorwayCount;

struct Hit { float t; float u; float v; int prim; };
struct Mat {
    int kind; vec3 color; float alpha; int tex; int normalTex; int roughTex; vec3 emission;
    float aniso; float relief; float reliefScale; float coat; vec3 sheen; float sheenR;
};
struct Onb { vec3 t; vec3 b; vec3 n; };
struct Surf {
    vec3 p; vec3 ng; vec3 ns; vec3 albedo; float alpha; float alphaT; vec3 tg; bool hasTg;
    float footprint; Mat m;
};

uvec2 rngState;
uvec2 rngInc;
uint qmcIndex;
uint qmcPixelHash;
int qmcDim;
bool qmcOn;
uint stack[STACK_SIZE];

float lum(vec3 c) { return 0.2126 * c.x + 0.7152 * c.y + 0.0722 * c.z; }
float maxc(vec3 c) { return max(c.x, max(c.y, c.z)); }
vec3 safeNormalize(vec3 a)
{
    float l = length(a);
    return l > 1e-20 ? a / l : vec3(0.0, 1.0, 0.0);
}
vec3 reflectOut(vec3 v, vec3 n) { return 2.0 * dot(v, n) * n - v; }

Onb makeOnb(vec3 n)
{
    float s = n.z < 0.0 ? -1.0 : 1.0;
    float a = -1.0 / (s + n.z);
    float c = n.x * n.y * a;
    return Onb(vec3(1.0 + s * n.x * n.x * a, s * c, -s * n.x), vec3(c, s + n.y * n.y * a, -n.y), n);
}
Onb makeOnbT(vec3 n, vec3 tt)
{
    vec3 t = normalize(tt - n * dot(n, tt));
    return Onb(t, cross(n, t), n);
}
vec3 toWorld(Onb o, vec3 v) { return o.t * v.x + o.b * v.y + o.n * v.z; }
vec3 toLocal(Onb o, vec3 v) { return vec3(dot(v, o.t), dot(v, o.b), dot(v, o.n)); }

Mat loadMat(int m)
{
    int o = uMatOff + MAT_STRIDE * m;
    vec4 a = misc[o], b = misc[o + 1], c = misc[o + 2], d = misc[o + 3], e = misc[o + 4];
    return Mat(floatBitsToInt(a.w), a.xyz, b.w, floatBitsToInt(c.x), floatBitsToInt(c.y), floatBitsToInt(c.z),
               b.xyz, c.w, d.x, d.y, d.z, e.xyz, e.w);
}
int triMat(int k) { return floatBitsToInt(triAttr[9 * k + 4].z); }
int triLight(int k) { return floatBitsToInt(triAttr[9 * k + 4].w); }
// The back of a wall-body face: the body's inside, seen where the cut opens it.
bool sawnEnd(int k, vec3 rd) { return triAttr[9 * k + 8].y > 0.5 && dot(triAttr[9 * k + 3].xyz, rd) > 0.0; }
bool cameraHidden(int prim) { return misc[uMatOff + MAT_STRIDE * triMat(prim) + 3].w > 0.5; }

// 64-bit arithmetic of the PCG32 state on uvec2 (x = low word).
uvec2 mul64(uvec2 a, uvec2 b)
{
    uint hi, lo;
    umulExtended(a.x, b.x, hi, lo);
    return uvec2(lo, hi + a.x * b.y + a.y * b.x);
}
uvec2 add64(uvec2 a, uvec2 b)
{
    uint carry;
    uint lo = uaddCarry(a.x, b.x, carry);
    return uvec2(lo, a.y + b.y + carry);
}

uint rngNext()
{
    uvec2 old = rngState;
    rngState = add64(mul64(old, uvec2(0x4C957F2Du, 0x5851F42Du)), rngInc);
    uvec2 x = old ^ uvec2((old.x >> 18) | (old.y << 14), old.y >> 18);
    uint xs = (x.x >> 27) | (x.y << 5);
    uint rot = old.y >> 27;
    return (xs >> rot) | (xs << ((32u - rot) & 31u));
}

void rngInit(uvec2 seed, uint seq)
{
    rngState = uvec2(0u);
    rngInc = uvec2((seq << 1) | 1u, seq >> 31);
    rngNext();
    rngState = add64(rngState, seed);
    rngNext();
}

uint hashPixel(uint p, uint s)
{
    uint x = p * 0x9E3779B1u + s * 0x85EBCA6Bu;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}
uint laineKarras(uint x, uint seed)
{
    x += seed;
    x ^= x * 0x6C50B47Cu;
    x ^= x * 0xB82F1E52u;
    x ^= x * 0xC7AFE638u;
    x ^= x * 0x8D22F6E6u;
    return x;
}
uint owenScramble(uint x, uint seed) { return bitfieldReverse(laineKarras(bitfieldReverse(x), seed)); }
uint sobolDim1(uint i)
{
    uint v = 0u;
    for (uint c = 0x80000000u; i != 0u; i >>= 1, c ^= c >> 1)
        if ((i & 1u) != 0u) v ^= c;
    return v;
}
void qmcInit(bool on, uint pixel, uint baseSeed, uint sampleIndex)
{
    qmcOn = on;
    qmcDim = 0;
    qmcPixelHash = hashPixel(pixel, baseSeed);
    qmcIndex = sampleIndex;
}
float rnd()
{
    uint v;
    if (qmcOn && qmcDim < 32) {
        uint d = uint(qmcDim);
        uint i = owenScramble(qmcIndex, hashPixel(qmcPixelHash, 0x1000u + d / 2u));
        uint s = hashPixel(qmcPixelHash, d + 1u);
        v = owenScramble((d & 1u) != 0u ? sobolDim1(i) : bitfieldReverse(i), s);
    } else {
        v = rngNext();
    }
    qmcDim += 1;
    return min(float(v >> 8) / 16777216.0, 0.99999994);
}
