#version 330 core
// One mipmap level of a 2D target from the level above it (the texture's only level while this
// runs), as the driver makes them: the bilinear tap at the texel's centre, which is the mean of the
// 2 x 2 texels above where the size halves evenly.
uniform sampler2D uSrc;
uniform vec2 uSize;
out vec4 oColor;
void main()
{
    ivec2 src = textureSize(uSrc, 0);
    vec2 p = gl_FragCoord.xy * vec2(src) / uSize - 0.5;
    ivec2 i = ivec2(floor(p));
    vec2 f = p - floor(p);
    ivec2 hi = src - 1;
    vec4 a = texelFetch(uSrc, clamp(i, ivec2(0), hi), 0);
    vec4 b = texelFetch(uSrc, clamp(i + ivec2(1, 0), ivec2(0), hi), 0);
    vec4 c = texelFetch(uSrc, clamp(i + ivec2(0, 1), ivec2(0), hi), 0);
    vec4 d = texelFetch(uSrc, clamp(i + ivec2(1, 1), ivec2(0), hi), 0);
    oColor = mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
