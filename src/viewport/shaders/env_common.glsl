// Shared by the image-based light programs and the main shading: the procedural bright room, the
// sample sequences and the microfacet lobes.
const float PI = 3.14159265358979;

float softBox(vec2 p, vec2 hs, float soft)
{
    return (1.0 - smoothstep(0.0, soft, abs(p.x) - hs.x)) * (1.0 - smoothstep(0.0, soft, abs(p.y) - hs.y));
}

// Radiance of a neutral bright room with ceiling panels and a window, y up.
vec3 envRadiance(vec3 dir)
{
    vec3 d = normalize(dir);
    vec3 ceiling = vec3(0.92, 0.93, 0.95);
    vec3 wall = vec3(0.62, 0.58, 0.53);
    vec3 floorColor = vec3(0.16, 0.145, 0.13);
    vec3 c = d.y >= 0.0 ? mix(wall, ceiling, smoothstep(0.05, 0.75, d.y))
                        : mix(0.6 * wall, floorColor, smoothstep(0.0, 0.3, -d.y));
    c *= 1.0 - 0.18 * exp(-30.0 * abs(d.y));
    if (d.y > 0.02) {
        vec2 p = d.xz / d.y;
        c += vec3(1.0, 0.96, 0.9) * 7.0 * softBox(p - vec2(0.15, -0.1), vec2(0.55, 0.28), 0.06);
        c += vec3(1.0, 0.96, 0.9) * 2.5 * softBox(p - vec2(-0.9, 0.7), vec2(0.18, 0.18), 0.05);
    }
    vec2 h = normalize(d.xz + 0.00001);
    float az = dot(h, normalize(vec2(0.85, 0.5)));
    float win = smoothstep(0.93, 0.95, az) * smoothstep(0.02, 0.06, d.y) * (1.0 - smoothstep(0.55, 0.6, d.y));
    float mullion = 1.0 - smoothstep(0.003, 0.006, abs(az - 0.975));
    c += vec3(0.85, 0.92, 1.05) * 5.0 * win * (1.0 - 0.7 * mullion);
    return c;
}

float radicalInverse(uint bits)
{
    bits = (bits << 16u) | (bits >> 16u);
    bits = ((bits & 0x55555555u) << 1u) | ((bits & 0xAAAAAAAAu) >> 1u);
    bits = ((bits & 0x33333333u) << 2u) | ((bits & 0xCCCCCCCCu) >> 2u);
    bits = ((bits & 0x0F0F0F0Fu) << 4u) | ((bits & 0xF0F0F0F0u) >> 4u);
    bits = ((bits & 0x00FF00FFu) << 8u) | ((bits & 0xFF00FF00u) >> 8u);
    return float(bits) * 2.3283064365386963e-10;
}

vec2 hammersley(uint i, uint n) { return vec2(float(i) / float(n), radicalInverse(i)); }

vec3 importanceSampleGGX(vec2 xi, vec3 n, float rough)
{
    float a = rough * rough;
    float phi = 2.0 * PI * xi.x;
    float cosT = sqrt((1.0 - xi.y) / (1.0 + (a * a - 1.0) * xi.y));
    float sinT = sqrt(1.0 - cosT * cosT);
    vec3 h = vec3(cos(phi) * sinT, sin(phi) * sinT, cosT);
    vec3 up = abs(n.z) < 0.999 ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0);
    vec3 tx = normalize(cross(up, n));
    vec3 ty = cross(n, tx);
    return normalize(tx * h.x + ty * h.y + n * h.z);
}

float D_GGX(float NoH, float rough)
{
    float a = rough * rough;
    float a2 = a * a;
    float d = NoH * NoH * (a2 - 1.0) + 1.0;
    return a2 / (PI * d * d);
}

// Height-correlated Smith visibility, already divided by 4 NoL NoV.
float V_SmithGGX(float NoV, float NoL, float rough)
{
    float a = rough * rough;
    float a2 = a * a;
    float gv = NoL * sqrt(NoV * NoV * (1.0 - a2) + a2);
    float gl = NoV * sqrt(NoL * NoL * (1.0 - a2) + a2);
    return 0.5 / max(gv + gl, 1e-5);
}

vec3 F_Schlick(float VoH, vec3 f0) { return f0 + (1.0 - f0) * pow(1.0 - VoH, 5.0); }

// The direction of a cube face texel in the GL cube-map orientation.
vec3 cubeDir(int face, vec2 uv)
{
    vec2 p = 2.0 * uv - 1.0;
    if (face == 0) return vec3(1.0, -p.y, -p.x);
    if (face == 1) return vec3(-1.0, -p.y, p.x);
    if (face == 2) return vec3(p.x, 1.0, p.y);
    if (face == 3) return vec3(p.x, -1.0, -p.y);
    if (face == 4) return vec3(p.x, -p.y, 1.0);
    return vec3(-p.x, -p.y, -1.0);
}
