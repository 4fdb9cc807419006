struct Portal { vec3 c; vec3 u; vec3 v; vec3 n; vec3 rmin; vec3 rmax; float area; };
struct LightSel { float lamps; float sun; float env; float lampDen; float dayDen; bool portal; };

Portal loadPortal(int k)
{
    int o = uPortalOff + 6 * k;
    return Portal(misc[o].xyz, misc[o + 1].xyz, misc[o + 2].xyz, misc[o + 3].xyz, misc[o + 4].xyz, misc[o + 5].xyz,
                  misc[o].w);
}

vec2 dirToUv(vec3 d, float rot)
{
    float u = atan(d.x, -d.z) / (2.0 * kPi) + 0.5 - rot;
    return vec2(u - floor(u), acos(clamp(d.y, -1.0, 1.0)) / kPi);
}
vec2 envDirToUv(vec3 d) { return dirToUv(d, uEnvRot); }
vec3 envUvToDir(float u, float v)
{
    float phi = (u + uEnvRot - 0.5) * 2.0 * kPi, theta = v * kPi;
    return vec3(sin(theta) * sin(phi), cos(theta), -sin(theta) * cos(phi));
}
vec3 rgbAt(int off, int w, int x, int y)
{
    int i = off + 3 * (y * w + x);
    return vec3(fdata[i], fdata[i + 1], fdata[i + 2]);
}
vec3 panorama(int off, int w, int h, float rot, vec3 d)
{
    vec2 uv = dirToUv(d, rot);
    float fx = uv.x * float(w) - 0.5, fy = clamp(uv.y * float(h) - 0.5, 0.0, float(h - 1));
    float x0 = floor(fx), y0 = floor(fy);
    float tx = fx - x0, ty = fy - y0;
    int xa = wrapIndex(int(x0), w), xb = wrapIndex(int(x0) + 1, w);
    int ya = clamp(int(y0), 0, h - 1), yb = clamp(int(y0) + 1, 0, h - 1);
    vec3 top = mix(rgbAt(off, w, xa, ya), rgbAt(off, w, xb, ya), tx);
    vec3 bottom = mix(rgbAt(off, w, xa, yb), rgbAt(off, w, xb, yb), tx);
    return mix(top, bottom, ty);
}
vec3 envRadianceMap(vec3 d) { return uEnvW == 0 ? vec3(0.0) : panorama(uEnvPxOff, uEnvW, uEnvH, uEnvRot, d); }
vec3 envPx(int x, int y) { return rgbAt(uEnvPxOff, uEnvW, x, y); }
float envCond(int y, int x) { return fdata[uEnvCondOff + y * (uEnvW + 1) + x]; }

float envPdf(vec3 d)
{
    if (uEnvW == 0 || uEnvTotal <= 0.0) return 0.0;
    vec2 uv = envDirToUv(d);
    int x = clamp(int(floor(uv.x * float(uEnvW))), 0, uEnvW - 1);
    int y = clamp(int(floor(uv.y * float(uEnvH))), 0, uEnvH - 1);
    float pUv = (envCond(y, x + 1) - envCond(y, x)) * float(uEnvW) * float(uEnvH) / uEnvTotal;
    float st = sin((float(y) + 0.5) / float(uEnvH) * kPi);
    return st > 1e-6 ? pUv / (2.0 * kPi * kPi * st) : 0.0;
}
int upperBound(int off, int n, float t)
{
    int lo = 0, hi = n;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (fdata[off + mid] > t) hi = mid; else lo = mid + 1;
    }
    return lo;
}
void envSample(float u1, float u2, out vec3 radiance, out vec3 dir, out float pdf)
{
    radiance = vec3(0.0);
    dir = vec3(0.0, 1.0, 0.0);
    pdf = 0.0;
    if (uEnvW == 0 || uEnvTotal <= 0.0) return;
    float t = u1 * fdata[uEnvMargOff + uEnvH];
    int y = clamp(upperBound(uEnvMargOff, uEnvH + 1, t) - 1, 0, uEnvH - 1);
    int row = uEnvCondOff + y * (uEnvW + 1);
    float s = u2 * fdata[row + uEnvW];
    int x = clamp(upperBound(row, uEnvW + 1, s) - 1, 0, uEnvW - 1);
    float width = fdata[row + x + 1] - fdata[row + x];
    float fx = width > 0.0 ? (s - fdata[row + x]) / width : 0.5;
    float m0 = fdata[uEnvMargOff + y], m1 = fdata[uEnvMargOff + y + 1];
    float fy = (t - m0) / max(m1 - m0, 1e-20);
    dir = envUvToDir((float(x) + fx) / float(uEnvW), (float(y) + clamp(fy, 0.0, 1.0)) / float(uEnvH));
    pdf = envPdf(dir);
    radiance = envPx(x, y);
}

// Whether the ray from x in direction dir passes through a doorway (c ± u ± v), from either side:
// doors lead into the rest of the home, and the sun comes in through the windows.
bool acrossDoorway(vec3 x, vec3 dir)
{
    for (int k = 0; k < uDoorwayCount; ++k) {
        int o = uDoorwayOff + 3 * k;
        vec3 c = misc[o].xyz, u = misc[o + 1].xyz, v = misc[o + 2].xyz, n = cross(u, v);
        float dn = dot(dir, n);
        if (abs(dn) < 1e-12) continue;
        float t = dot(c - x, n) / dn;
        if (t <= 0.0) continue;
        vec3 q = x + dir * t - c;
        if (abs(dot(q, u)) <= dot(u, u) && abs(dot(q, v)) <= dot(v, v)) return true;
    }
    return false;
}

vec3 sunRadiance(vec3 x, vec3 d)
{
    bool onDisc = uSunOn != 0 && dot(d, uSunDir) >= uSunCosMax;
    return onDisc && !acrossDoorway(x, d) ? uSunRadiance : vec3(0.0);
}
float sunPdf() { return 1.0 / (2.0 * kPi * (1.0 - uSunCosMax)); }

float portalWeight(Portal p, vec3 x, vec3 n)
{
    if (any(lessThan(x, p.rmin)) || any(greaterThan(x, p.rmax))) return 0.0;
    vec3 d = p.c - x;
    float d2 = max(dot(d, d), 1e-6);
    vec3 dir = d / sqrt(d2);
    float cl = -dot(dir, p.n);
    if (cl <= 0.0) return 0.0;
    float cr = max(dot(n, dir), 0.02);
    return uEnvAvgLum * p.area * cl * cr / max(d2, 0.25 * p.area);
}
// The distance at which dir from x crosses the portal, or 0 when it does not.
float portalCrossing(Portal p, vec3 x, vec3 dir, out float dn)
{
    dn = dot(dir, p.n);
    if (dn >= -1e-6) return 0.0;
    float t = dot(p.c - x, p.n) / dn;
    if (t <= 0.0) return 0.0;
    vec3 q = x + dir * t - p.c;
    return abs(dot(q, p.u)) <= dot(p.u, p.u) && abs(dot(q, p.v)) <= dot(p.v, p.v) ? t : 0.0;
}
bool throughPortal(vec3 x, vec3 n, vec3 dir)
{
    for (int k = 0; k < uPortalCount; ++k) {
        Portal p = loadPortal(k);
        float dn;
        if (portalWeight(p, x, n) > 0.0 && portalCrossing(p, x, dir, dn) > 0.0) return true;
    }
    return false;
}
float portalPdf(vec3 x, vec3 n, vec3 dir, float envW)
{
    float pdf = 0.0;
    for (int k = 0; k < uPortalCount; ++k) {
        Portal p = loadPortal(k);
        float w = portalWeight(p, x, n), dn;
        float t = w > 0.0 ? portalCrossing(p, x, dir, dn) : 0.0;
        if (t > 0.0) pdf += w / envW * t * t / (p.area * -dn);
    }
    return pdf;
}
bool samplePortal(vec3 x, vec3 n, float u, float u1, float u2, float envW, out vec3 wi, out float pdf, out vec3 Le)
{
    wi = vec3(0.0, 1.0, 0.0);
    pdf = 0.0;
    Le = vec3(0.0);
    if (uPortalCount == 0) return false;
    int k = 0;
    for (; k + 1 < uPortalCount; ++k) {
        float w = portalWeight(loadPortal(k), x, n);
        if (u < w) break;
        u -= w;
    }
    Portal p = loadPortal(k);
    vec3 d = p.c + p.u * (2.0 * u1 - 1.0) + p.v * (2.0 * u2 - 1.0) - x;
    if (dot(d, d) < 1e-8) return false;
    wi = normalize(d);
    pdf = portalPdf(x, n, wi, envW);
    Le = envRadianceMap(wi);
    return pdf > 0.0;
}

int selectableLights() { return min(uLightCount, MAX_SELECTABLE_LIGHTS); }
LightSel selection(vec3 x, vec3 n)
{
    LightSel sel = LightSel(0.0, 0.0, 0.0, 0.0, 0.0, false);
    for (int i = 0; i < selectableLights(); ++i) sel.lamps += lightWeight(loadLight(i), x, n);
    for (int j = 0; j < uMeshLightCount; ++j) sel.lamps += meshLightWeight(loadMeshLight(j), x, n);
    sel.sun = uSunOn != 0 ? lum(uSunE) * max(dot(n, uSunDir), 0.0) * 0.5 : 0.0;
    for (int k = 0; k < uPortalCount; ++k) sel.env += portalWeight(loadPortal(k), x, n);
    sel.portal = sel.env > 0.0;
    if (!sel.portal) sel.env = uEnvWeight;
    bool split = uSplitLights != 0;
    if (split && sel.portal && sel.sun > 0.0 && !throughPortal(x, n, uSunDir)) sel.sun *= kSunShadeWeight;
    float day = sel.sun + sel.env;
    sel.lampDen = split ? sel.lamps : sel.lamps + day;
    sel.dayDen = split ? day : sel.lamps + day;
    return sel;
}
float envDirPdf(vec3 x, vec3 n, vec3 dir, LightSel sel)
{
    if (sel.dayDen <= 0.0 || sel.env <= 0.0) return 0.0;
    return sel.env / sel.dayDen * (sel.portal ? portalPdf(x, n, dir, sel.env) : envPdf(dir));
}
