// Choosing and sampling one light source per shading point, weighted against BSDF sampling.

#include "pathtrace/light_sampling.h"

#include <cmath>

#include "pathtrace/mesh_lights.h"

namespace qor::pathtrace {

// Estimates how much light each source could send to a shading point, turns the estimates into
// selection weights, then draws directions and gives their solid-angle densities. selection fills
// a LightSel, which samplePortal, throughPortal and envDirPdf read back, so it has to run first
// for the same x and n. lightPdf and portalPdf must agree with sampleLight and samplePortal, or
// the weighting against BSDF sampling goes off balance. No shadow ray is cast here.
float lightProf(const Light& l, float cosT)
{
    if (l.profile.size() < 181) return 1.0F;
    const float a = std::acos(std::clamp(cosT, -1.0F, 1.0F)) * (180.0F / kPi);
    // Entries stand one degree apart. The cap keeps i + 1 inside the table: at 180 degrees i is
    // 179 and f is 1, so entry 180 is returned.
    const int i = std::min(static_cast<int>(a), 179);
    const float f = a - static_cast<float>(i);
    return l.profile[static_cast<std::size_t>(i)] * (1.0F - f) + l.profile[static_cast<std::size_t>(i) + 1] * f;
}

float lightWeight(const Light& l, V3 x, V3 n)
{
    const V3 d = l.p - x;
    const float d2 = std::max(dot(d, d), 1e-6F);
    const V3 dir = d / std::sqrt(d2);
    const float cr = std::max(dot(n, dir), 0.02F);
    // A thousandth of the lamp's power spread evenly over a sphere. It keeps the weight above zero
    // where the profile reads 0 towards x, so that a lamp with power can still be picked.
    const float floor = 0.001F * l.power / (4.0F * kPi * d2);
    float w = 0.0F;
    // The lamp's size bounds the squared distance from below, so the weight does not blow up close
    // by: with r = 0.5 and x 0.1 away, the divisor is 0.25 and not 0.01.
    if (l.type == LIGHT_SPOT)
        w = lum(l.color) * lightProf(l, -dot(dir, l.n)) * cr / std::max(d2, l.r * l.r);
    else if (l.type == LIGHT_SPHERE)
        w = lum(l.color) * cr / std::max(d2, l.r * l.r);
    else
        w = l.power / kPi * std::max(-dot(dir, l.n), 0.05F) * cr / std::max(d2, 0.25F * l.hl * l.hl);
    return std::max(w, floor);
}

// A portal serves points inside the box rmin to rmax that lie on the side its normal faces.
// Elsewhere the weight is exactly 0, which throughPortal and portalPdf take as a sign to pass over
// it.
float portalWeight(const TraceScene& scene, const Portal& p, V3 x, V3 n)
{
    for (int a = 0; a < 3; ++a)
        if (x[a] < p.rmin[a] || x[a] > p.rmax[a]) return 0.0F;
    const V3 d = p.c - x;
    const float d2 = std::max(dot(d, d), 1e-6F);
    const V3 dir = d / std::sqrt(d2);
    const float cl = -dot(dir, p.n);
    if (cl <= 0.0F) return 0.0F;
    const float cr = std::max(dot(n, dir), 0.02F);
    return scene.env.avgLum * p.area * cl * cr / std::max(d2, 0.25F * p.area);
}

namespace {

// The distance along dir at which the ray from x crosses the portal, or 0 when it does not.
float portalCrossing(const Portal& p, V3 x, V3 dir, float& dn)
{
    dn = dot(dir, p.n);
    // Only rays running against the normal count, so dn is negative past this test and portalPdf
    // can divide by -dn.
    if (dn >= -1e-6F) return 0.0F;
    const float t = dot(p.c - x, p.n) / dn;
    if (t <= 0.0F) return 0.0F;
    const V3 q = x + dir * t - p.c;
    // u and v are half edges, so comparing with dot(u, u) saves a division: for u of length 0.5,
    // dot(q, u) up to 0.25 means up to 0.5 along u.
    return std::fabs(dot(q, p.u)) <= dot(p.u, p.u) && std::fabs(dot(q, p.v)) <= dot(p.v, p.v) ? t : 0.0F;
}

}  // namespace

bool throughPortal(const TraceScene& scene, const LightSel& sel, V3 x, V3 dir)
{
    float dn = 0.0F;
    for (std::size_t k = 0; k < scene.portals.size(); ++k)
        if (sel.w[kPortalSlot + k] > 0.0F && portalCrossing(scene.portals[k], x, dir, dn) > 0.0F) return true;
    return false;
}

LightSel selection(const TraceScene& scene, V3 x, V3 n)
{
    LightSel sel;
    // 1. Lamps and mesh lights.
    sel.lampCount = std::min(static_cast<int>(scene.lights.size()), kSelectableLamps);
    for (int i = 0; i < sel.lampCount; ++i) sel.lamps += sel.w[i] = lightWeight(scene.lights[static_cast<std::size_t>(i)], x, n);
    // Mesh weights follow the last lamp directly. 80 lamps and 16 mesh lights end just before slot
    // 96, where the portals begin.
    sel.meshCount = static_cast<int>(scene.meshLights.size());
    for (int j = 0; j < sel.meshCount; ++j)
        sel.lamps += sel.w[sel.lampCount + j] = meshLightWeight(scene.meshLights[static_cast<std::size_t>(j)], x, n);
    // 2.–3. Sun and environment, through the portals that serve this point when there are any.
    sel.sun = scene.sunOn ? lum(scene.sunE) * std::max(dot(n, scene.sunDir), 0.0F) * 0.5F : 0.0F;
    for (std::size_t k = 0; k < scene.portals.size(); ++k)
        sel.env += sel.w[kPortalSlot + k] = portalWeight(scene, scene.portals[k], x, n);
    // A positive sum means that some portal serves x, and the environment is then reached through
    // portals alone. The flag must be set before the sun test below, which reads it.
    sel.portal = sel.env > 0.0F;
    if (!sel.portal) sel.env = scene.envWeight;
    // 4. A sun that cannot shine in through any portal from here keeps a small share.
    if (scene.splitLights && sel.portal && sel.sun > 0.0F && !throughPortal(scene, sel, x, scene.sunDir)) sel.sun *= 0.05F;
    // 5. The denominators of the two groups, or of one.
    const float day = sel.sun + sel.env;
    // With lamps 3, sun 1 and env 2, split groups divide by 3 and 3, while a single group divides
    // by 6 in both fields. Either way the chances within a group add up to 1.
    sel.lampDen = scene.splitLights ? sel.lamps : sel.lamps + day;
    sel.dayDen = scene.splitLights ? day : sel.lamps + day;
    return sel;
}

// Uniform density over the cone of the sun's disc, the inverse of its solid angle; sunCosMax has
// to stay below 1.
float sunPdf(const TraceScene& scene) { return 1.0F / (2.0F * kPi * (1.0F - scene.sunCosMax)); }

V3 sunRadiance(const TraceScene& scene, V3 x, V3 d)
{
    const bool onDisc = scene.sunOn && dot(d, scene.sunDir) >= scene.sunCosMax;
    return onDisc && !acrossDoorway(scene, x, d) ? scene.sunRadiance : V3{};
}

bool acrossDoorway(const TraceScene& scene, V3 x, V3 dir)
{
    for (const Doorway& door : scene.doorways) {
        // The normal needs no unit length, because its length cancels in t.
        const V3 n = cross(door.u, door.v);
        const float dn = dot(dir, n);
        if (std::fabs(dn) < 1e-12F) continue;
        const float t = dot(door.c - x, n) / dn;
        if (t <= 0.0F) continue;
        const V3 q = x + dir * t - door.c;
        if (std::fabs(dot(q, door.u)) <= dot(door.u, door.u) && std::fabs(dot(q, door.v)) <= dot(door.v, door.v))
            return true;
    }
    return false;
}

bool sampleLight(const Light& l, V3 x, float u1, float u2, LightSample& out)
{
    if (l.type == LIGHT_SPHERE) {
        // A direction inside the cone the sphere subtends.
        const V3 c = l.p - x;
        const float dc2 = dot(c, c);
        // From inside the sphere there is no cone to sample; lightPdf returns 0 under the same
        // test.
        if (dc2 <= l.r * l.r) return false;
        const float cosMax = std::sqrt(std::max(0.0F, 1.0F - l.r * l.r / dc2));
        // cosT is uniform between cosMax and 1, which spreads directions evenly over the cone:
        // cosMax 0.8 and u1 0.5 give 0.9.
        const float cosT = 1.0F - u1 * (1.0F - cosMax);
        const float sinT = std::sqrt(std::max(0.0F, 1.0F - cosT * cosT));
        const float phi = 2.0F * kPi * u2;
        out.wi = toWorld(makeOnb(c / std::sqrt(dc2)), {sinT * std::cos(phi), sinT * std::sin(phi), cosT});
        const float b = dot(out.wi, c);
        out.dist = b - std::sqrt(std::max(b * b - (dc2 - l.r * l.r), 0.0F));
        out.Le = l.color / (kPi * l.r * l.r);
        out.pdf = 1.0F / (2.0F * kPi * (1.0F - cosMax));
        return out.dist > 0.0F;
    }
    V3 y;
    if (l.type == LIGHT_SPOT && l.hl <= 0.0F) {
        // The square root makes points uniform over the disc: u1 = 0.25 gives half the radius,
        // which encloses a quarter of the area.
        const float r = l.r * std::sqrt(u1);
        y = l.p + l.t * (r * std::cos(2.0F * kPi * u2)) + l.b * (r * std::sin(2.0F * kPi * u2));
    } else {
        y = l.p + l.t * ((2.0F * u1 - 1.0F) * l.hl) + l.b * ((2.0F * u2 - 1.0F) * l.hw);
    }
    const V3 d = y - x;
    out.dist = length(d);
    if (out.dist < 1e-6F) return false;
    out.wi = d / out.dist;
    const float cl = -dot(out.wi, l.n);
    if (cl <= 1e-6F) return false;
    out.pdf = dot(d, d) / (l.area * cl);
    out.Le = l.type == LIGHT_SPOT ? l.color * (lightProf(l, cl) / (l.area * cl)) : l.color;
    return true;
}

// A sphere is sampled by direction, so its density depends on x and not on y. Flat lamps convert
// the density 1 / area at y to solid angle, as sampleLight does.
float lightPdf(const Light& l, V3 x, V3 y)
{
    if (l.type == LIGHT_SPHERE) {
        const V3 c = l.p - x;
        const float dc2 = dot(c, c);
        if (dc2 <= l.r * l.r) return 0.0F;
        return 1.0F / (2.0F * kPi * (1.0F - std::sqrt(std::max(0.0F, 1.0F - l.r * l.r / dc2))));
    }
    const V3 d = y - x;
    const float cl = std::fabs(dot(safeNormalize(d), l.n));
    return cl > 1e-6F ? dot(d, d) / (l.area * cl) : 0.0F;
}

// Sums over the portals that dir passes through, since samplePortal could have drawn it by way of
// more than one. envW must be the sum of the portal weights at this x and n, so that w / envW is
// the chance of choosing a portal.
float portalPdf(const TraceScene& scene, V3 x, V3 n, V3 dir, float envW)
{
    float pdf = 0.0F;
    for (const Portal& p : scene.portals) {
        const float w = portalWeight(scene, p, x, n);
        float dn = 0.0F;
        const float t = w > 0.0F ? portalCrossing(p, x, dir, dn) : 0.0F;
        if (t > 0.0F) pdf += w / envW * t * t / (p.area * -dn);
    }
    return pdf;
}

bool samplePortal(const TraceScene& scene, const LightSel& sel, V3 x, V3 n, float u, float u1, float u2, float envW,
                  LightSample& out)
{
    const std::size_t count = scene.portals.size();
    if (count == 0) return false;
    // u runs over the raw weights, not over 0 to 1: with weights 2 and 1, u = 2.5 passes the first
    // portal and leaves 0.5 for the second. The last portal takes what remains, so rounding cannot
    // push k past the end.
    std::size_t k = 0;
    while (k + 1 < count && u >= sel.w[kPortalSlot + k]) u -= sel.w[kPortalSlot + k++];
    const Portal& p = scene.portals[k];
    const V3 d = p.c + p.u * (2.0F * u1 - 1.0F) + p.v * (2.0F * u2 - 1.0F) - x;
    if (dot(d, d) < 1e-8F) return false;
    out.wi = d / length(d);
    out.pdf = portalPdf(scene, x, n, out.wi, envW);
    out.Le = panorama(scene.env, out.wi);
    out.dist = 1e6F;
    return out.pdf > 0.0F;
}

// The chance of picking the environment within its group, times the density of dir given that
// pick.
float envDirPdf(const TraceScene& scene, V3 x, V3 n, V3 dir, const LightSel& sel)
{
    if (sel.dayDen <= 0.0F || sel.env <= 0.0F) return 0.0F;
    return sel.env / sel.dayDen * (sel.portal ? portalPdf(scene, x, n, dir, sel.env) : envPdf(scene.env, dir));
}

}  // namespace qor::pathtrace
