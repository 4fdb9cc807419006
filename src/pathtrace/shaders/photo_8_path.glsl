struct PathResult { vec3 L; vec3 albedo; vec3 normal; float depth; };

PathResult tracePath(vec3 ro, vec3 rd)
{
    PathResult r = PathResult(vec3(0.0), vec3(0.0), vec3(0.0), 0.0);
    vec3 beta = vec3(1.0), featBeta = vec3(1.0), prevP = vec3(0.0), prevN = vec3(0.0);
    bool delta = true, featured = false, rough = false;
    float prevPdf = 0.0, coneWidth = 0.0, coneSpread = uPixelSpread;
    LightSel prevSel = LightSel(0.0, 0.0, 0.0, 0.0, 0.0, false);
    for (int bounce = 0; bounce <= uMaxBounces; ++bounce) {
        // 1.-2. The nearest surface, camera-hidden ones passed by the camera ray, and a lamp before it.
        Hit hit = Hit(1e30, 0.0, 0.0, -1);
        float passed = 0.0;
        bool found = bvhIntersect(ro, rd, 0.0, hit);
        for (int layer = 0; bounce == 0 && found && layer < 16 && cameraHidden(hit.prim); ++layer) {
            passed = hit.t;
            hit = Hit(1e30, 0.0, 0.0, -1);
            found = bvhIntersect(ro, rd, passed, hit);
        }
        LightHit lh = LightHit(-1, found ? hit.t : 1e30, vec3(0.0), vec3(0.0));
        intersectLights(ro, rd, 0.0, bounce == 0, lh);
        // 3. Air along camera and specular segments.
        if (delta && uAirSigma > 0.0 && (found || lh.light >= 0))
            clampAdd(r.L, beta * airScatter(ro + rd * passed, rd, (lh.light >= 0 ? lh.t : hit.t) - passed), true);
        // 4. Sky, sun or backdrop.
        if (!found && lh.light < 0) {
            clampAdd(r.L, beta * missRadiance(ro, rd, delta, prevP, prevN, prevPdf, prevSel), rough);
            if (!featured) { r.albedo = featBeta; r.normal = vec3(0.0); }
            return r;
        }
        // 5. A lamp ends the path.
        if (lh.light >= 0) {
            clampAdd(r.L, beta * lampRadiance(lh, ro, rd, delta, prevP, prevN, prevPdf, prevSel), rough);
            if (!featured) {
                r.albedo = featBeta;
                r.normal = -rd;
                if (bounce == 0) r.depth = lh.t;
            }
            return r;
        }
        // 6. The shading point.
        coneWidth += coneSpread * hit.t;
        Surf s = surfaceAt(ro, rd, hit, coneWidth);
        if (bounce == 0) r.depth = hit.t;
        // A sawn wall end ends the path with the flat section, an upward face of the section colour.
        if (sawnEnd(hit.prim, rd)) {
            clampAdd(r.L, beta * uSectionRadiance, rough);
            if (!featured) { r.albedo = featBeta * uSectionColor; r.normal = vec3(0.0, 1.0, 0.0); }
            return r;
        }
        // 7. Emission, weighted against the mesh light's sampling.
        if (lum(s.m.emission) > 0.0 && dot(s.ng, -rd) > 0.0) {
            vec3 Le = s.m.emission;
            int ml = triLight(hit.prim);
            if (!delta && ml >= 0) {
                float pl = prevSel.lampDen > 0.0 ? meshLightWeight(loadMeshLight(ml), prevP, prevN) / prevSel.lampDen *
                                                       meshLightPdf(loadMeshLight(ml), prevP, s.p, s.ng)
                                                 : 0.0;
                Le *= balance(prevPdf, pl);
            }
            clampAdd(r.L, beta * Le, rough);
        }
        // 8. Denoiser features from the first surface that is not a mirror or glass.
        bool isDelta = s.m.kind == MAT_MIRROR || s.m.kind == MAT_GLASS;
        if (!featured) {
            if (!isDelta || bounce >= 3) {
                r.albedo = featBeta * s.albedo;
                r.normal = s.ns;
                featured = true;
            } else {
                featBeta *= s.albedo;
            }
        }
        // 9.-10. The local frame and direct light.
        Onb frame = s.hasTg ? makeOnbT(s.ns, s.tg) : makeOnb(s.ns);
        vec3 wo = toLocal(frame, -rd);
        if (!isDelta) {
            prevSel = selection(s.p, s.ns);
            sampleDirect(prevSel, s, frame, wo, beta, rough, r.L);
        }
        // 11.-12. The next direction.
        vec3 wiL, weight;
        float pdf;
        bool sampledDelta;
        if (!sampleBsdf(s, wo, wiL, weight, pdf, sampledDelta)) break;
        vec3 wi = toWorld(frame, wiL);
        if (!sampledDelta && dot(wi, s.ng) <= 0.0) break;
        beta *= weight;
        delta = sampledDelta;
        rough = rough || !delta;
        // 13. The ray cone widens at rough bounces.
        if (!delta && uPixelSpread > 0.0) coneSpread += min(sqrt(1.0 / (kPi * max(pdf, 1e-3))), 1.0);
        // 14. The next ray.
        prevP = s.p;
        prevN = s.ns;
        prevPdf = pdf;
        ro = spawnOrigin(s, wi);
        rd = wi;
        // 15. Russian roulette.
        if (bounce >= 3) {
            float q = clamp(maxc(beta), 0.05, 0.95);
            if (rnd() > q) break;
            beta /= q;
        }
    }
    if (!featured) r.albedo = featBeta;
    return r;
}

float tent(float u)
{
    float a = 2.0 * u;
    return a < 1.0 ? sqrt(a) - 1.0 : 1.0 - sqrt(2.0 - a);
}

void main()
{
    int x = int(gl_GlobalInvocationID.x), y = uRowBegin + int(gl_GlobalInvocationID.y);
    if (x >= uWidth || y >= uRowEnd) return;
    int i = y * uWidth + x;
    if (uUseMask != 0 && activePx[i] == 0u) return;
    rngInit(uSeed, uint(i));
    qmcInit(uQmc != 0, uint(i), uBaseSeed, uSampleIndex);
    // Tent-filtered position in the pixel and the two lens numbers, always drawn.
    float tx = tent(rnd());
    float ty = tent(rnd());
    float l1 = rnd();
    float l2 = rnd();
    float px = (float(x) + 0.5 + tx) / float(uWidth) * 2.0 - 1.0;
    float py = 1.0 - (float(y) + 0.5 + ty) / float(uHeight) * 2.0;
    vec3 o = uEye;
    vec3 d = safeNormalize(uFwd + uRight * ((px + uShiftX) * uTanH * uAspect) + uUp * ((py + uShift) * uTanH));
    if (uPano != 0) {
        float lon = px * kPi, lat = py * kPi * 0.5;
        d = safeNormalize((uFwd * cos(lon) + uRight * sin(lon)) * cos(lat) + uUp * sin(lat));
    } else if (uLensR > 0.0) {
        float ca = 2.0 * l1 - 1.0, cb = 2.0 * l2 - 1.0, rho = 0.0, phi = 0.0;
        if (ca != 0.0 || cb != 0.0) {
            if (ca * ca > cb * cb) {
                rho = ca;
                phi = kPi * 0.25 * (cb / ca);
            } else {
                rho = cb;
                phi = kPi * 0.5 - kPi * 0.25 * (ca / cb);
            }
        }
        vec3 focusPoint = uEye + d * (uFocus / max(dot(d, uFwd), 1e-3));
        o = uEye + (uRight * cos(phi) + uUp * sin(phi)) * (rho * uLensR);
        d = safeNormalize(focusPoint - o);
    }
    PathResult r = tracePath(o, d);
    int n = uWidth * uHeight;
    for (int k = 0; k < 3; ++k) {
        acc[3 * i + k] += r.L[k];
        acc[4 * n + 3 * i + k] += r.albedo[k];
        acc[7 * n + 3 * i + k] += r.normal[k];
    }
    acc[3 * n + i] += lum(r.L) * lum(r.L);
    acc[10 * n + i] += r.depth;
}
