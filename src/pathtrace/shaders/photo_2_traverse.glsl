float hash2(float x, float y)
{
    float a = fract(0.1031 * x), b = fract(0.1030 * y), c = fract(0.0973 * x);
    float d = a * (b + 33.33) + b * (c + 33.33) + c * (a + 33.33);
    a += d;
    b += d;
    c += d;
    return fract((a + b) * c);
}
float valueNoise2(float x, float y)
{
    float ix = floor(x), iy = floor(y);
    float fx = x - ix, fy = y - iy;
    float ux = fx * fx * (3.0 - 2.0 * fx), uy = fy * fy * (3.0 - 2.0 * fy);
    float a = hash2(ix, iy), b = hash2(ix + 1.0, iy), c = hash2(ix, iy + 1.0), d = hash2(ix + 1.0, iy + 1.0);
    return (a + (b - a) * ux) * (1.0 - uy) + (c + (d - c) * ux) * uy;
}
float brushNoise(float across, float along)
{
    return 0.6 * valueNoise2(3000.0 * across, 25.0 * along) + 0.4 * valueNoise2(7100.0 * across, 60.0 * along);
}
float hash13(vec3 p)
{
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}
vec3 noiseGrad(vec3 p)
{
    vec3 i = floor(p), f = fract(p);
    vec3 u = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
    vec3 du = 30.0 * f * f * (f * (f - 2.0) + 1.0);
    float a = hash13(i), b = hash13(i + vec3(1, 0, 0)), c = hash13(i + vec3(0, 1, 0)), d = hash13(i + vec3(1, 1, 0));
    float e = hash13(i + vec3(0, 0, 1)), f1 = hash13(i + vec3(1, 0, 1)), g = hash13(i + vec3(0, 1, 1));
    float h = hash13(i + vec3(1, 1, 1));
    float k4 = a - b - c + d, k5 = a - c - e + g, k6 = a - b - e + f1, k7 = -a + b + c - d + e - f1 - g + h;
    return du * vec3(b - a + k4 * u.y + k6 * u.z + k7 * u.y * u.z, c - a + k5 * u.z + k4 * u.x + k7 * u.z * u.x,
                     e - a + k6 * u.x + k5 * u.y + k7 * u.x * u.y);
}
vec3 reliefGrad(vec3 q) { return noiseGrad(q) + 0.5 * noiseGrad(2.13 * q + 7.1); }

#ifdef QOR_RAY_QUERY
bool rayValid(vec3 o, vec3 d)
{
    return !any(isnan(o)) && !any(isinf(o)) && !any(isnan(d)) && !any(isinf(d)) && dot(d, d) > 0.0;
}
bool bvhIntersect(vec3 o, vec3 d, float tMin, inout Hit hit)
{
    if (!rayValid(o, d)) return false;
    float t0 = tMin > 0.0 ? tMin + max(1e-6 * tMin, 1e-6) : 0.0;
    if (hit.t <= t0) return false;
    rayQueryEXT q;
    rayQueryInitializeEXT(q, uTlas, gl_RayFlagsOpaqueEXT, 0xFF, o, t0, d, hit.t);
    while (rayQueryProceedEXT(q)) {
    }
    if (rayQueryGetIntersectionTypeEXT(q, true) != gl_RayQueryCommittedIntersectionTriangleEXT) return false;
    vec2 b = rayQueryGetIntersectionBarycentricsEXT(q, true);
    hit = Hit(rayQueryGetIntersectionTEXT(q, true), b.x, b.y, rayQueryGetIntersectionPrimitiveIndexEXT(q, true));
    return true;
}
vec3 transmittance(vec3 o, vec3 d, float dist)
{
    if (dist <= 0.0 || !rayValid(o, d)) return vec3(1.0);
    vec3 tr = vec3(1.0);
    rayQueryEXT q;
    rayQueryInitializeEXT(q, uTlas, gl_RayFlagsNoOpaqueEXT, 0xFF, o, 0.0, d, dist);
    while (rayQueryProceedEXT(q)) {
        Mat m = loadMat(triMat(rayQueryGetIntersectionPrimitiveIndexEXT(q, false)));
        if (m.kind != MAT_GLASS) return vec3(0.0);
        tr *= 0.9 * m.color;
    }
    return tr;
}
#else
vec3 invDir(vec3 d)
{
    vec3 r;
    for (int i = 0; i < 3; ++i) r[i] = abs(d[i]) > 1e-20 ? 1.0 / d[i] : (d[i] < 0.0 ? -1e20 : 1e20);
    return r;
}
bool boxHit(uint node, vec3 o, vec3 inv, float tMin, float tMax, out float tNear)
{
    vec3 t1 = (nodes[2u * node].xyz - o) * inv, t2 = (nodes[2u * node + 1u].xyz - o) * inv;
    vec3 lo = min(t1, t2), hi = max(t1, t2);
    float t0 = max(max(lo.x, lo.y), lo.z), tf = min(min(hi.x, hi.y), hi.z);
    tNear = max(t0, tMin);
    return tf >= tNear && t0 < tMax;
}
bool triHit(int k, vec3 o, vec3 d, float tMin, float tMax, out float t, out float u, out float v)
{
    vec3 p0 = triGeo[3 * k].xyz, e1 = triGeo[3 * k + 1].xyz, e2 = triGeo[3 * k + 2].xyz;
    vec3 p = cross(d, e2);
    float det = dot(e1, p);
    t = 0.0; u = 0.0; v = 0.0;
    if (abs(det) < 1e-12) return false;
    float inv = 1.0 / det;
    vec3 s = o - p0;
    u = dot(s, p) * inv;
    if (u < 0.0 || u > 1.0) return false;
    vec3 q = cross(s, e1);
    v = dot(d, q) * inv;
    if (v < 0.0 || u + v > 1.0) return false;
    t = dot(e2, q) * inv;
    return t > tMin && t < tMax;
}
bool bvhIntersect(vec3 o, vec3 d, float tMin, inout Hit hit)
{
    if (uNodeCount == 0) return false;
    vec3 inv = invDir(d);
    float tn, tl, tr;
    if (!boxHit(0u, o, inv, tMin, hit.t, tn)) return false;
    bool found = false;
    int sp = 0;
    stack[sp++] = 0u;
    while (sp > 0) {
        uint node = stack[--sp];
        uint first = floatBitsToUint(nodes[2u * node].w), count = floatBitsToUint(nodes[2u * node + 1u].w);
        if (count > 0u) {
            for (uint i = 0u; i < count; ++i) {
                float t, u, v;
                if (triHit(int(first + i), o, d, tMin, hit.t, t, u, v)) {
                    hit = Hit(t, u, v, int(first + i));
                    found = true;
                }
            }
            continue;
        }
        bool hl = boxHit(first, o, inv, tMin, hit.t, tl), hr = boxHit(first + 1u, o, inv, tMin, hit.t, tr);
        if (sp > STACK_SIZE - 3) continue;
        if (hl && hr) {
            bool leftNear = tl < tr;
            stack[sp++] = leftNear ? first + 1u : first;
            stack[sp++] = leftNear ? first : first + 1u;
        } else if (hl) {
            stack[sp++] = first;
        } else if (hr) {
            stack[sp++] = first + 1u;
        }
    }
    return found;
}
vec3 transmittance(vec3 o, vec3 d, float dist)
{
    if (uNodeCount == 0) return vec3(1.0);
    vec3 inv = invDir(d);
    float tn;
    if (!boxHit(0u, o, inv, 0.0, dist, tn)) return vec3(1.0);
    vec3 tr = vec3(1.0);
    int sp = 0;
    stack[sp++] = 0u;
    while (sp > 0) {
        uint node = stack[--sp];
        uint first = floatBitsToUint(nodes[2u * node].w), count = floatBitsToUint(nodes[2u * node + 1u].w);
        if (count > 0u) {
            for (uint i = 0u; i < count; ++i) {
                float t, u, v;
                int k = int(first + i);
                if (!triHit(k, o, d, 0.0, dist, t, u, v)) continue;
                Mat m = loadMat(triMat(k));
                if (m.kind != MAT_GLASS) return vec3(0.0);
                tr *= 0.9 * m.color;
            }
            continue;
        }
        for (uint c = 0u; c < 2u; ++c)
            if (sp < STACK_SIZE - 2 && boxHit(first + c, o, inv, 0.0, dist, tn)) stack[sp++] = first + c;
    }
    return tr;
}
#endif
