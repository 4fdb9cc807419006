const float kLensGlow = 0.02;
const float kSunShadeWeight = 0.05;
#define MAX_SELECTABLE_LIGHTS 80

struct Light {
    int type; vec3 p; vec3 n; vec3 t; vec3 b; vec3 color; float r; float hl; float hw; float area; float power; int prof;
    bool cameraHidden;
};
struct LightHit { int light; float t; vec3 Le; vec3 seen; };
struct MeshLight { vec3 center; vec3 Le; float area; float power; float radius; int triOff; int triCount; int cdfOff; };

Light loadLight(int i)
{
    int o = uLightOff + 6 * i;
    vec4 a = misc[o], b = misc[o + 1], c = misc[o + 2], d = misc[o + 3], e = misc[o + 4], f = misc[o + 5];
    return Light(floatBitsToInt(a.w), a.xyz, b.xyz, c.xyz, d.xyz, e.xyz, b.w, c.w, d.w, e.w, f.x, floatBitsToInt(f.y),
                 f.z > 0.5);
}
MeshLight loadMeshLight(int j)
{
    int o = uMeshLightOff + 3 * j;
    vec4 a = misc[o], b = misc[o + 1], c = misc[o + 2];
    return MeshLight(a.xyz, b.xyz, a.w, b.w, c.w, floatBitsToInt(c.x), floatBitsToInt(c.y), floatBitsToInt(c.z));
}

float lightProf(Light l, float cosT)
{
    if (l.prof < 0) return 1.0;
    float a = acos(clamp(cosT, -1.0, 1.0)) * (180.0 / kPi);
    int i = min(int(floor(a)), 179);
    float f = a - float(i);
    return fdata[l.prof + i] * (1.0 - f) + fdata[l.prof + i + 1] * f;
}

void intersectLights(vec3 ro, vec3 rd, float tMin, bool cameraRay, inout LightHit lh)
{
    for (int i = 0; i < uLightCount; ++i) {
        Light l = loadLight(i);
        if (cameraRay && l.cameraHidden) continue;
        if (l.type == LIGHT_SPHERE) {
            vec3 oc = ro - l.p;
            float beta = dot(oc, rd), disc = beta * beta - (dot(oc, oc) - l.r * l.r);
            if (disc < 0.0) continue;
            float t = -beta - sqrt(disc);
            if (t <= tMin) t = -beta + sqrt(disc);
            if (t <= tMin || t >= lh.t) continue;
            vec3 Le = l.color / (kPi * l.r * l.r);
            lh = LightHit(i, t, Le, Le);
            continue;
        }
        float dn = dot(rd, l.n);
        if (abs(dn) < 1e-8) continue;
        float t = dot(l.p - ro, l.n) / dn;
        if (t <= tMin || t >= lh.t) continue;
        vec3 q = ro + rd * t - l.p;
        bool rectangular = l.type == LIGHT_RECT || l.hl > 0.0;
        bool inside = rectangular ? abs(dot(q, l.t)) <= l.hl && abs(dot(q, l.b)) <= l.hw : dot(q, q) <= l.r * l.r;
        if (!inside) continue;
        float c = -dn;
        if (l.type == LIGHT_RECT) {
            vec3 Le = c > 0.0 ? l.color : vec3(0.0);
            lh = LightHit(i, t, Le, Le);
            continue;
        }
        vec3 Le = c > 0.0 ? l.color * (lightProf(l, c) / (l.area * c)) : vec3(0.0);
        vec3 glow = l.color * (kLensGlow * lightProf(l, 1.0) / l.area);
        lh = LightHit(i, t, Le, c > 0.0 ? max(Le, glow) : vec3(0.0));
    }
}

float lightWeight(Light l, vec3 x, vec3 n)
{
    vec3 d = l.p - x;
    float d2 = max(dot(d, d), 1e-6);
    vec3 dir = d / sqrt(d2);
    float cr = max(dot(n, dir), 0.02);
    float w;
    if (l.type == LIGHT_SPOT)
        w = lum(l.color) * lightProf(l, -dot(dir, l.n)) * cr / max(d2, l.r * l.r);
    else if (l.type == LIGHT_SPHERE)
        w = lum(l.color) * cr / max(d2, l.r * l.r);
    else
        w = l.power * kInvPi * max(-dot(dir, l.n), 0.05) * cr / max(d2, 0.25 * l.hl * l.hl);
    return max(w, 1e-3 * l.power / (4.0 * kPi * d2));
}

float lightPdf(Light l, vec3 x, vec3 y)
{
    if (l.type == LIGHT_SPHERE) {
        vec3 c = l.p - x;
        float dc2 = dot(c, c);
        if (dc2 <= l.r * l.r) return 0.0;
        return 1.0 / (2.0 * kPi * (1.0 - sqrt(max(0.0, 1.0 - l.r * l.r / dc2))));
    }
    vec3 d = y - x;
    float cl = abs(dot(normalize(d), l.n));
    return cl > 1e-6 ? dot(d, d) / (l.area * cl) : 0.0;
}

bool sampleLight(Light l, vec3 x, float u1, float u2, out vec3 wi, out float dist, out vec3 Le, out float pdf)
{
    wi = vec3(0.0, 1.0, 0.0);
    dist = 0.0;
    Le = vec3(0.0);
    pdf = 0.0;
    if (l.type == LIGHT_SPHERE) {
        vec3 c = l.p - x;
        float dc2 = dot(c, c);
        if (dc2 <= l.r * l.r) return false;
        float cosMax = sqrt(max(0.0, 1.0 - l.r * l.r / dc2));
        float cosT = 1.0 - u1 * (1.0 - cosMax), sinT = sqrt(max(0.0, 1.0 - cosT * cosT)), phi = 2.0 * kPi * u2;
        wi = toWorld(makeOnb(c / sqrt(dc2)), vec3(sinT * cos(phi), sinT * sin(phi), cosT));
        float beta = dot(wi, c);
        dist = beta - sqrt(max(beta * beta - (dc2 - l.r * l.r), 0.0));
        Le = l.color / (kPi * l.r * l.r);
        pdf = 1.0 / (2.0 * kPi * (1.0 - cosMax));
        return dist > 0.0;
    }
    vec3 y;
    if (l.type == LIGHT_SPOT && l.hl <= 0.0) {
        float rho = l.r * sqrt(u1), phi = 2.0 * kPi * u2;
        y = l.p + l.t * (rho * cos(phi)) + l.b * (rho * sin(phi));
    } else {
        y = l.p + l.t * ((2.0 * u1 - 1.0) * l.hl) + l.b * ((2.0 * u2 - 1.0) * l.hw);
    }
    vec3 d = y - x;
    dist = length(d);
    if (dist < 1e-6) return false;
    wi = d / dist;
    float cl = -dot(wi, l.n);
    if (cl <= 1e-6) return false;
    pdf = dist * dist / (l.area * cl);
    Le = l.type == LIGHT_SPOT ? l.color * (lightProf(l, cl) / (l.area * cl)) : l.color;
    return true;
}

float meshLightWeight(MeshLight l, vec3 x, vec3 n)
{
    vec3 d = l.center - x;
    float d2 = max(dot(d, d), 1e-6);
    float cr = max(dot(n, d) / sqrt(d2), 0.02);
    return max(lum(l.Le) * l.area * cr / max(d2, l.radius * l.radius), 1e-3 * l.power / (4.0 * kPi * d2));
}

bool sampleMeshLight(MeshLight l, vec3 x, float u1, float u2, out vec3 wi, out float dist, out vec3 Le, out float pdf)
{
    wi = vec3(0.0, 1.0, 0.0);
    dist = 0.0;
    Le = vec3(0.0);
    pdf = 0.0;
    if (l.triCount <= 0 || l.area <= 0.0) return false;
    int lo = 0, hi = l.triCount - 1;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (fdata[l.cdfOff + mid] < u1) lo = mid + 1; else hi = mid;
    }
    float c0 = lo == 0 ? 0.0 : fdata[l.cdfOff + lo - 1], c1 = fdata[l.cdfOff + lo];
    float ru = c1 > c0 ? clamp((u1 - c0) / (c1 - c0), 0.0, 0.99999) : u1;
    int k = floatBitsToInt(fdata[l.triOff + lo]);
    vec3 p0 = triGeo[3 * k].xyz, e1 = triGeo[3 * k + 1].xyz, e2 = triGeo[3 * k + 2].xyz;
    float su = sqrt(ru);
    vec3 d = p0 + e1 * (1.0 - su) + e2 * (u2 * su) - x;
    dist = length(d);
    if (dist < 1e-5) return false;
    wi = d / dist;
    float cl = abs(dot(wi, safeNormalize(cross(e1, e2))));
    if (cl <= 1e-6) return false;
    pdf = dist * dist / (l.area * cl);
    Le = l.Le;
    return true;
}

float meshLightPdf(MeshLight l, vec3 x, vec3 y, vec3 ng)
{
    vec3 d = y - x;
    float cl = abs(dot(normalize(d), ng));
    return cl > 1e-6 && l.area > 0.0 ? dot(d, d) / (l.area * cl) : 0.0;
}
