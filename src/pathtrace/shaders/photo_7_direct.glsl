float balance(float a, float b) { return a * a / (a * a + b * b + 1e-30); }

void clampAdd(inout vec3 L, vec3 c, bool rough)
{
    if (any(isnan(c))) return;
    float l = lum(c);
    if (rough && l > uClampLum) c *= uClampLum / l;
    L += c;
}

void sampleGroup(LightSel sel, bool lamps, bool day, float denom, Surf s, Onb frame, vec3 wo, vec3 beta, bool rough,
                 inout vec3 L)
{
    // 1.-2. The source, in proportion to its weight.
    if (denom <= 0.0) return;
    float u = rnd() * denom;
    int lamp = -1, mesh = -1;
    float w = 0.0;
    if (lamps) {
        for (int i = 0; i < selectableLights() && lamp < 0; ++i) {
            float wl = lightWeight(loadLight(i), s.p, s.ns);
            if (u < wl) { lamp = i; w = wl; } else u -= wl;
        }
        for (int j = 0; j < uMeshLightCount && lamp < 0 && mesh < 0; ++j) {
            float wm = meshLightWeight(loadMeshLight(j), s.p, s.ns);
            if (u < wm) { mesh = j; w = wm; } else u -= wm;
        }
    }
    // 3.-4. A direction on it.
    float u1 = rnd();
    float u2 = rnd();
    vec3 wi = vec3(0.0, 1.0, 0.0), Le = vec3(0.0);
    float dist = 0.0, pl = 0.0, psel = 0.0;
    bool ok = false;
    if (lamp >= 0) {
        psel = w / denom;
        ok = sampleLight(loadLight(lamp), s.p, u1, u2, wi, dist, Le, pl);
    } else if (mesh >= 0) {
        psel = w / denom;
        ok = sampleMeshLight(loadMeshLight(mesh), s.p, u1, u2, wi, dist, Le, pl);
    } else if (!day) {
        return;
    } else if (u < sel.sun) {
        psel = sel.sun / denom;
        float cosT = 1.0 - u1 * (1.0 - uSunCosMax), sinT = sqrt(max(0.0, 1.0 - cosT * cosT)), phi = 2.0 * kPi * u2;
        wi = toWorld(makeOnb(uSunDir), vec3(sinT * cos(phi), sinT * sin(phi), cosT));
        Le = uSunRadiance;
        pl = sunPdf();
        dist = 1e6;
        ok = !acrossDoorway(s.p, wi);
    } else if (sel.env > 0.0) {
        psel = sel.env / denom;
        dist = 1e6;
        if (sel.portal) {
            ok = samplePortal(s.p, s.ns, u - sel.sun, u1, u2, sel.env, wi, pl, Le);
        } else {
            envSample(u1, u2, Le, wi, pl);
            ok = pl > 0.0;
        }
    }
    // 5.-6. Above the surface, reflected, unshadowed: add with its multiple-importance weight.
    if (!ok || pl <= 0.0 || dot(wi, s.ng) <= 0.0) return;
    float pb;
    vec3 fc = evalBsdf(s, wo, toLocal(frame, wi), pb);
    if (lum(fc) <= 0.0) return;
    vec3 tr = transmittance(spawnOrigin(s, wi), wi, dist * (1.0 - 1e-4) - 1e-5);
    if (lum(tr) <= 0.0) return;
    float plt = pl * psel;
    clampAdd(L, beta * fc * Le * tr * balance(plt, pb) / plt, rough);
}

void sampleDirect(LightSel sel, Surf s, Onb frame, vec3 wo, vec3 beta, bool rough, inout vec3 L)
{
    if (uSplitLights == 0) {
        sampleGroup(sel, true, true, sel.lampDen, s, frame, wo, beta, rough, L);
        return;
    }
    sampleGroup(sel, true, false, sel.lampDen, s, frame, wo, beta, rough, L);
    sampleGroup(sel, false, true, sel.dayDen, s, frame, wo, beta, rough, L);
}

vec3 missRadiance(vec3 ro, vec3 rd, bool delta, vec3 prevP, vec3 prevN, float prevPdf, LightSel sel)
{
    if (delta && uBdW > 0) return panorama(uBdPxOff, uBdW, uBdH, uBdRot, rd) + sunRadiance(ro, rd);
    vec3 sky = envRadianceMap(rd), sun = sunRadiance(ro, rd);
    if (delta || lum(sky + sun) <= 0.0) return sky + sun;
    float pe = envDirPdf(prevP, prevN, rd, sel);
    bool onDisc = uSunOn != 0 && dot(rd, uSunDir) >= uSunCosMax;
    float psun = sel.dayDen > 0.0 && onDisc ? sel.sun / sel.dayDen * sunPdf() : 0.0;
    return sky * balance(prevPdf, pe) + sun * balance(prevPdf, psun);
}

vec3 lampRadiance(LightHit lh, vec3 ro, vec3 rd, bool delta, vec3 prevP, vec3 prevN, float prevPdf, LightSel sel)
{
    if (delta) return lh.seen;
    Light l = loadLight(lh.light);
    float w = lh.light < MAX_SELECTABLE_LIGHTS ? lightWeight(l, prevP, prevN) : 0.0;
    float pl = sel.lampDen > 0.0 ? w / sel.lampDen * lightPdf(l, prevP, ro + rd * lh.t) : 0.0;
    return lh.Le * balance(prevPdf, pl);
}

float phaseHG(float c)
{
    const float g = 0.35;
    float k = 1.0 + g * g - 2.0 * g * c;
    return (1.0 - g * g) / (4.0 * kPi * k * sqrt(k));
}

vec3 airScatter(vec3 o, vec3 d, float tmax)
{
    tmax = min(tmax, 50.0);
    if (uAirSigma <= 0.0 || tmax <= 0.0) return vec3(0.0);
    float us = rnd();
    vec3 L = vec3(0.0);
    if (uSunOn != 0) {
        vec3 x = o + d * (us * tmax);
        if (!acrossDoorway(x, uSunDir)) L += uSunE * transmittance(x, uSunDir, 1e6) * (phaseHG(dot(uSunDir, d)) * tmax);
    }
    int spots = 0;
    for (int i = 0; i < uLightCount; ++i)
        if (floatBitsToInt(misc[uLightOff + 6 * i].w) == LIGHT_SPOT) ++spots;
    if (spots == 0) return L * uAirSigma;
    int k = min(int(floor(rnd() * float(spots))), spots - 1);
    Light l;
    for (int i = 0; i < uLightCount; ++i)
        if (floatBitsToInt(misc[uLightOff + 6 * i].w) == LIGHT_SPOT && k-- == 0) l = loadLight(i);
    float mid = dot(l.p - o, d);
    float D = max(length(l.p - (o + d * mid)), 1e-4);
    float a = atan(-mid, D), b = atan(tmax - mid, D);
    float t = mid + D * tan(a + (b - a) * rnd());
    float pdf = D / ((b - a) * (D * D + (t - mid) * (t - mid)));
    vec3 x = o + d * t;
    vec3 dl = l.p - x;
    float dist = length(dl);
    if (!(pdf > 0.0) || dist < 1e-4) return L * uAirSigma;
    vec3 wi = dl / dist;
    float cl = -dot(wi, l.n);
    if (cl > 0.0)
        L += l.color * transmittance(x, wi, dist * (1.0 - 1e-4) - 1e-5) *
             (lightProf(l, cl) * phaseHG(dot(wi, d)) / max(dist * dist, 0.04) * float(spots) / pdf);
    return L * uAirSigma;
}
