#pragma once
// Lamps for the light tests, with their derived fields filled as the trace scene keeps them.

#include "pathtrace/trace_scene.h"

namespace qor::pathtrace::test {

inline Light sphereLamp(V3 p, float r, V3 color)
{
    Light l;
    l.type = LIGHT_SPHERE;
    l.p = p;
    l.r = r;
    l.area = kPi * r * r;
    l.color = color;
    l.power = 4.0F * kPi * lum(color);
    return l;
}

/// A rectangle of half extents hl × hw facing n, with its frame axes t and b.
inline Light rectLamp(V3 p, V3 n, V3 t, float hl, float hw, V3 radiance)
{
    Light l;
    l.type = LIGHT_RECT;
    l.p = p;
    l.n = n;
    l.t = t;
    l.b = cross(n, t);
    l.hl = hl;
    l.hw = hw;
    l.area = 4.0F * hl * hw;
    l.color = radiance;
    l.power = lum(radiance) * kPi * l.area;
    return l;
}

inline Light spotLamp(V3 p, V3 n, float r, V3 intensity)
{
    Light l;
    l.type = LIGHT_SPOT;
    l.p = p;
    l.n = n;
    l.t = safeNormalize(cross(n, {0, 0, 1}));
    l.b = cross(n, l.t);
    l.r = r;
    l.area = kPi * r * r;
    l.color = intensity;
    l.power = lum(intensity) * kPi;
    return l;
}

}  // namespace qor::pathtrace::test
