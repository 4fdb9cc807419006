float schlick1(float f0, float c)
{
    float m = clamp(1.0 - c, 0.0, 1.0);
    float m2 = m * m;
    return f0 + (1.0 - f0) * m2 * m2 * m;
}
vec3 schlick3(vec3 f0, float c) { return vec3(schlick1(f0.x, c), schlick1(f0.y, c), schlick1(f0.z, c)); }
float fresnelDielectric(float cosi, float eta)
{
    float s2 = max(0.0, 1.0 - cosi * cosi) / (eta * eta);
    if (s2 >= 1.0) return 1.0;
    float cost = sqrt(1.0 - s2);
    float rs = (cosi - eta * cost) / (cosi + eta * cost);
    float rp = (eta * cosi - cost) / (eta * cosi + cost);
    return 0.5 * (rs * rs + rp * rp);
}
float ggxD(vec3 h, float ax, float ay)
{
    float x = h.x / ax, y = h.y / ay;
    float d = x * x + y * y + h.z * h.z;
    return 1.0 / (kPi * ax * ay * d * d);
}
float smithG1(vec3 v, float ax, float ay)
{
    return 2.0 * v.z / (v.z + sqrt(ax * ax * v.x * v.x + ay * ay * v.y * v.y + v.z * v.z));
}
vec3 sampleVndf(vec3 wo, float ax, float ay, float u1, float u2)
{
    vec3 vh = safeNormalize(vec3(ax * wo.x, ay * wo.y, wo.z));
    float lensq = vh.x * vh.x + vh.y * vh.y;
    vec3 T1 = lensq > 0.0 ? vec3(-vh.y, vh.x, 0.0) / sqrt(lensq) : vec3(1.0, 0.0, 0.0);
    vec3 T2 = cross(vh, T1);
    float r = sqrt(u1), phi = 2.0 * kPi * u2;
    float t1 = r * cos(phi), t2 = r * sin(phi);
    float s = 0.5 * (1.0 + vh.z);
    t2 = (1.0 - s) * sqrt(max(0.0, 1.0 - t1 * t1)) + s * t2;
    vec3 nh = T1 * t1 + T2 * t2 + vh * sqrt(max(0.0, 1.0 - t1 * t1 - t2 * t2));
    return safeNormalize(vec3(ax * nh.x, ay * nh.y, max(1e-6, nh.z)));
}
float ggxAlbedo(float mu, float alpha)
{
    float r = clamp((sqrt(alpha) - 0.05) / 0.95 * 11.0, 0.0, 11.0);
    float m = clamp((mu - 0.05) / 0.95 * 11.0, 0.0, 11.0);
    int r0 = min(int(floor(r)), 10), m0 = min(int(floor(m)), 10);
    float fr = r - float(r0), fm = m - float(m0);
    int o = uGgxOff + r0 * 12 + m0;
    float top = fdata[o] * (1.0 - fm) + fdata[o + 1] * fm;
    float bottom = fdata[o + 12] * (1.0 - fm) + fdata[o + 13] * fm;
    return top * (1.0 - fr) + bottom * fr;
}
float coatAlpha(Surf s) { return max(0.25 * s.m.alpha, 0.0005); }
float coatProb(Surf s, float cosO) { return clamp(s.m.coat * (2.0 * schlick1(0.04, cosO) + 0.1), 0.0, 0.5); }
float specProb(Surf s, float cosO)
{
    float F = schlick1(0.04, cosO);
    return clamp(2.0 * F / (F + lum(s.albedo) * (1.0 - F) + 1e-4), 0.08, 0.9);
}

vec3 evalBsdf(Surf s, vec3 wo, vec3 wi, out float pdf)
{
    pdf = 0.0;
    if (wo.z <= 0.0 || wi.z <= 0.0) return vec3(0.0);
    vec3 h = safeNormalize(wo + wi);
    float ax = s.alphaT, ay = s.alpha;
    float D = ggxD(h, ax, ay);
    float G1o = smithG1(wo, ax, ay);
    float G = G1o * smithG1(wi, ax, ay);
    if (s.m.kind == MAT_METAL) {
        pdf = G1o * D / (4.0 * wo.z);
        vec3 F = schlick3(s.albedo, dot(wo, h));
        float e = ggxAlbedo(wo.z, sqrt(ax * ay));
        return F * (vec3(1.0) + s.albedo * ((1.0 - e) / e)) * (D * G / (4.0 * wo.z));
    }
    float F = schlick1(0.04, dot(wo, h));
    float spec = D * G * F / (4.0 * wo.z);
    float fo = 1.0 - schlick1(0.04, wo.z), fi = 1.0 - schlick1(0.04, wi.z);
    vec3 diffuse = s.albedo * (kInvPi * fo * fi / 0.96 * wi.z);
    float ps = specProb(s, wo.z);
    pdf = ps * G1o * D / (4.0 * wo.z) + (1.0 - ps) * wi.z * kInvPi;
    vec3 f = diffuse + vec3(spec);
    if (s.m.coat > 0.0) {
        float ac = coatAlpha(s), pc = coatProb(s, wo.z);
        float Dc = ggxD(h, ac, ac);
        float G1c = smithG1(wo, ac, ac);
        float Gc = G1c * smithG1(wi, ac, ac);
        float Fc = schlick1(0.04, dot(wo, h)) * s.m.coat;
        f = f * (1.0 - Fc) + vec3(Dc * Gc * Fc / (4.0 * wo.z));
        pdf = pc * G1c * Dc / (4.0 * wo.z) + (1.0 - pc) * pdf;
    }
    float sm = maxc(s.m.sheen);
    if (sm > 0.0) {
        float keep = 1.0 - sm * max(sheenAlbedo(wo.z, s.m.sheenR), sheenAlbedo(wi.z, s.m.sheenR));
        f = f * keep + s.m.sheen * (sheenD(h.z, s.m.sheenR) * sheenV(wo.z, wi.z) * wi.z);
    }
    return f;
}

bool sampleBsdf(Surf s, vec3 wo, out vec3 wi, out vec3 weight, out float pdf, out bool delta)
{
    wi = vec3(0.0);
    weight = vec3(0.0);
    pdf = 0.0;
    delta = true;
    if (s.m.kind == MAT_MIRROR) {
        wi = vec3(-wo.x, -wo.y, wo.z);
        weight = schlick3(s.albedo, wo.z);
        pdf = 1.0;
        return wo.z > 0.0;
    }
    if (s.m.kind == MAT_GLASS) {
        float R = fresnelDielectric(abs(wo.z), 1.5);
        float Rt = 2.0 * R / (1.0 + R);
        vec3 r = vec3(-wo.x, -wo.y, wo.z);
        if (s.alpha > 0.01) {
            vec3 w = vec3(wo.x, wo.y, abs(wo.z));
            float u1 = rnd();
            float u2 = rnd();
            vec3 m = reflectOut(w, sampleVndf(w, s.alpha, s.alpha, u1, u2));
            r = vec3(m.x, m.y, wo.z < 0.0 ? -m.z : m.z);
        }
        if (rnd() < Rt) {
            wi = r;
            weight = vec3(1.0);
        } else {
            wi = vec3(r.x, r.y, -r.z);
            weight = s.albedo;
        }
        pdf = 1.0;
        return true;
    }
    float u1 = rnd();
    float u2 = rnd();
    delta = false;
    if (s.m.kind == MAT_METAL) {
        wi = reflectOut(wo, sampleVndf(wo, s.alphaT, s.alpha, u1, u2));
    } else {
        float ps = specProb(s, wo.z);
        float uc = rnd();
        if (s.m.coat > 0.0 && uc < coatProb(s, wo.z)) {
            float ac = coatAlpha(s);
            wi = reflectOut(wo, sampleVndf(wo, ac, ac, u1, u2));
        } else if (rnd() < ps) {
            wi = reflectOut(wo, sampleVndf(wo, s.alphaT, s.alpha, u1, u2));
        } else {
            float r = sqrt(u1), phi = 2.0 * kPi * u2;
            wi = vec3(r * cos(phi), r * sin(phi), sqrt(max(0.0, 1.0 - u1)));
        }
    }
    if (wi.z <= 0.0) return false;
    vec3 f = evalBsdf(s, wo, wi, pdf);
    if (pdf <= 1e-8) return false;
    weight = f / pdf;
    return true;
}
