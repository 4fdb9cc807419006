vec3 texel(int base, int w, int x, int y)
{
    uint q = texels[base + y * w + x];
    vec3 c = vec3(float(q & 2047u) / 2047.0, float((q >> 11) & 2047u) / 2047.0, float(q >> 22) / 1023.0);
    return c * c;
}
int wrapIndex(int x, int n)
{
    if (x < 0) x += n;
    if (x >= n) x -= n;
    return clamp(x, 0, n - 1);
}
vec3 sampleLevel(int base, int w, int h, float u, float v)
{
    u -= floor(u);
    v -= floor(v);
    float fx = u * float(w) - 0.5, fy = v * float(h) - 0.5;
    float x0 = floor(fx), y0 = floor(fy);
    float tx = fx - x0, ty = fy - y0;
    int xa = wrapIndex(int(x0), w), xb = wrapIndex(int(x0) + 1, w);
    int ya = wrapIndex(int(y0), h), yb = wrapIndex(int(y0) + 1, h);
    vec3 top = mix(texel(base, w, xa, ya), texel(base, w, xb, ya), tx);
    vec3 bottom = mix(texel(base, w, xa, yb), texel(base, w, xb, yb), tx);
    return mix(top, bottom, ty);
}
vec3 sampleTex(int t, float u, float v, float lod)
{
    vec4 d = misc[uTexOff + t];
    int base = floatBitsToInt(d.x), w = floatBitsToInt(d.y), h = floatBitsToInt(d.z), levels = floatBitsToInt(d.w);
    if (levels <= 0 || lod <= 0.0) return sampleLevel(base, w, h, u, v);
    float l = min(lod, float(levels));
    int l0 = int(floor(l));
    float f = l - float(l0);
    for (int i = 0; i < l0; ++i) {
        base += w * h;
        w = max(w / 2, 1);
        h = max(h / 2, 1);
    }
    vec3 a = sampleLevel(base, w, h, u, v);
    if (f > 0.0 && l0 < levels) a = a * (1.0 - f) + f * sampleLevel(base + w * h, max(w / 2, 1), max(h / 2, 1), u, v);
    return a;
}
float texLod(int t, float width, float density)
{
    if (!(width > 0.0 && density > 0.0)) return 0.0;
    vec4 d = misc[uTexOff + t];
    float side = sqrt(float(floatBitsToInt(d.y)) * float(floatBitsToInt(d.z)));
    return log2(max(width * density * side, 1e-6)) - 1.0;
}

void roughen(inout Surf s, float d)
{
    s.alpha = min(sqrt(s.alpha * s.alpha + d), 1.0);
    s.alphaT = min(sqrt(s.alphaT * s.alphaT + d), 1.0);
}

Surf surfaceAt(vec3 ro, vec3 rd, Hit hit, float width)
{
    int k = 9 * hit.prim;
    vec4 a0 = triAttr[k], a1 = triAttr[k + 1], a2 = triAttr[k + 2], a3 = triAttr[k + 3], a4 = triAttr[k + 4];
    float density = triAttr[k + 8].x;
    Surf s;
    // 1.-2. Position, footprint and the normals facing the ray.
    s.p = ro + rd * hit.t;
    s.footprint = width / max(abs(dot(a3.xyz, rd)), 0.25);
    float b0 = 1.0 - hit.u - hit.v;
    s.ng = dot(a3.xyz, rd) > 0.0 ? -a3.xyz : a3.xyz;
    vec3 n0 = safeNormalize(a0.xyz * b0 + a1.xyz * hit.u + a2.xyz * hit.v);
    s.ns = dot(n0, s.ng) < 0.0 ? -n0 : n0;
    if (dot(s.ns, -rd) <= 0.001) s.ns = s.ng;
    // 3.-4. Material, colour and roughness textures.
    s.m = loadMat(floatBitsToInt(a4.z));
    s.albedo = s.m.color;
    s.alpha = s.m.alpha;
    float tu = a0.w * b0 + a2.w * hit.u + a4.x * hit.v;
    float tv = a1.w * b0 + a3.w * hit.u + a4.y * hit.v;
    if (s.m.tex >= 0) s.albedo *= sampleTex(s.m.tex, tu, tv, texLod(s.m.tex, width, density));
    if (s.m.roughTex >= 0) {
        float rough = clamp(sampleTex(s.m.roughTex, tu, tv, texLod(s.m.roughTex, width, density)).x, 0.0, 1.0);
        s.alpha = max(rough * rough, 0.0025);
    }
    s.alphaT = s.alpha;
    vec3 tw = triAttr[k + 5].xyz * b0 + triAttr[k + 6].xyz * hit.u + triAttr[k + 7].xyz * hit.v;
    // 5. Normal map.
    float sign0 = triAttr[k + 5].w;
    if (s.m.normalTex >= 0 && sign0 != 0.0) {
        vec3 tg = safeNormalize(tw);
        vec3 tt = safeNormalize(tg - n0 * dot(n0, tg));
        vec3 bb = cross(n0, tt) * sign0;
        vec3 c = sampleTex(s.m.normalTex, tu, tv, texLod(s.m.normalTex, width, density));
        vec3 raw = vec3(2.0 * c.x - 1.0, 2.0 * c.y - 1.0, max(2.0 * c.z - 1.0, 0.05));
        float len = length(raw);
        vec3 nm = raw / max(len, 1e-6);
        vec3 np = safeNormalize(tt * nm.x + bb * nm.y + n0 * nm.z);
        if (dot(np, s.ng) < 0.0) np = -np;
        if (dot(np, -rd) > 0.001) s.ns = np;
        if (len < 0.995) roughen(s, 2.0 * (1.0 - len) / max(len, 0.1));
    }
    // 6. Brushed streaks along the tangent.
    s.hasTg = false;
    s.tg = vec3(1.0, 0.0, 0.0);
    if (s.m.aniso > 0.0) {
        vec3 tt = tw - s.ns * dot(s.ns, tw);
        if (dot(tt, tt) > 1e-10) {
            s.tg = normalize(tt);
            s.hasTg = true;
            float kb = clamp(1.0 - 1500.0 * s.footprint, 0.0, 1.0);
            float nz = 0.5 + (brushNoise(dot(s.p, s.tg), dot(s.p, cross(s.ns, s.tg))) - 0.5) * kb;
            s.albedo *= 0.93 + 0.14 * nz;
            s.alpha *= 0.75 + 0.5 * nz;
            s.alphaT = s.alpha + (1.0 - s.alpha) * s.m.aniso * s.m.aniso;
        }
    }
    // 7. Procedural relief.
    if (s.m.relief > 0.0) {
        float kr = clamp(1.0 - 0.5 * s.footprint * s.m.reliefScale, 0.0, 1.0);
        vec3 g = reliefGrad(s.p * s.m.reliefScale);
        g -= s.ns * dot(g, s.ns);
        vec3 np = normalize(s.ns - g * (0.55 * s.m.relief * kr));
        if (dot(np, -rd) > 0.001) s.ns = np;
        if (s.hasTg) s.tg = safeNormalize(s.tg - s.ns * dot(s.ns, s.tg));
        float kk = 0.55 * s.m.relief;
        if (kr < 1.0) roughen(s, 0.5 * kk * kk * (1.0 - kr));
    }
    return s;
}

vec3 spawnOrigin(Surf s, vec3 d)
{
    float eps = 4e-5 * (1.0 + maxc(abs(s.p)));
    return dot(d, s.ng) > 0.0 ? s.p + s.ng * eps : s.p - s.ng * eps;
}
