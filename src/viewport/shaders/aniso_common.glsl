// Brushed-metal highlights and the sheen lobe over the shared sheen functions.
uniform vec4 uSheen;

float specAniso(vec3 n, vec3 t, vec3 b, vec3 v, vec3 l, vec3 h, float at, float ab)
{
    float NoV = clamp(dot(n, v), 0.0001, 1.0);
    float NoL = clamp(dot(n, l), 0.0001, 1.0);
    float NoH = max(dot(n, h), 0.0);
    float a2 = at * ab;
    vec3 d = vec3(ab * dot(t, h), at * dot(b, h), a2 * NoH);
    float w = a2 / max(dot(d, d), 1e-12);
    float D = a2 * w * w / PI;
    float gv = NoL * length(vec3(at * dot(t, v), ab * dot(b, v), NoV));
    float gl = NoV * length(vec3(at * dot(t, l), ab * dot(b, l), NoL));
    return D * 0.5 / max(gv + gl, 1e-5);
}

bool hasSheen() { return uSheen.r + uSheen.g + uSheen.b > 0.0; }

vec3 sheenLobe(vec3 n, vec3 v, vec3 l, float NoV, float NoL)
{
    if (!hasSheen()) return vec3(0.0);
    return uSheen.rgb * sheenD(dot(n, normalize(v + l)), uSheen.w) * sheenV(NoV, NoL) * NoL;
}

float sheenScale(float NoV, float NoL)
{
    float m = max(uSheen.r, max(uSheen.g, uSheen.b));
    if (m <= 0.0) return 1.0;
    return 1.0 - m * max(sheenAlbedo(NoV, uSheen.w), sheenAlbedo(NoL, uSheen.w));
}

vec3 sheenAmbient(float NoV) { return hasSheen() ? uSheen.rgb * sheenAlbedo(NoV, uSheen.w) : vec3(0.0); }
