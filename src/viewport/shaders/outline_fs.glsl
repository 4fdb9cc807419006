#version 330 core
// The selection over the finished frame: a 2 px edge with a 1 px halo outside around selected ids,
// a 2 px edge around hovered ones, a faint fill, and the ghost layer of the overlay lines under it.
uniform usampler2D uIds;
uniform usampler2D uFlags;
uniform sampler2D uGhost;
uniform vec3 uColor;
uniform vec3 uHalo;
in vec2 vUv;
out vec4 oColor;

uint flagAt(ivec2 p, ivec2 size)
{
    uint id = texelFetch(uIds, clamp(p, ivec2(0), size - 1), 0).r;
    if (id == 0u) return 0u;
    ivec2 t = ivec2(int(id % 1024u), int(id / 1024u));
    if (t.y >= textureSize(uFlags, 0).y) return 0u;
    return texelFetch(uFlags, t, 0).r;
}

void main()
{
    ivec2 size = textureSize(uIds, 0);
    ivec2 p = ivec2(gl_FragCoord.xy);
    uint c = flagAt(p, size);
    float es = 0.0, eh = 0.0, halo = 0.0;
    for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x) {
            float d = length(vec2(x, y));
            if (d > 3.0 || (x == 0 && y == 0)) continue;
            uint n = flagAt(p + ivec2(x, y), size);
            if (((c ^ n) & 1u) != 0u) {
                es = max(es, clamp(2.0 - d, 0.0, 1.0));
                if ((c & 1u) == 0u) halo = max(halo, clamp(3.0 - d, 0.0, 1.0));
            }
            if (((c ^ n) & 2u) != 0u) eh = max(eh, clamp(2.0 - d, 0.0, 1.0));
        }
    float fill = (c & 1u) != 0u ? 0.12 : ((c & 2u) != 0u ? 0.10 : 0.0);
    float a = max(max(es * 0.95, eh * 0.75), fill);
    float h = halo * 0.9 * (1.0 - a);
    vec4 g = texelFetch(uGhost, clamp(p, ivec2(0), size - 1), 0);
    g = vec4(g.rgb * g.a, g.a);
    vec4 top = vec4(uColor * a + uHalo * h, a + h);
    oColor = top + g * (1.0 - top.a);
}
