#version 330 core
// The multisampled scene resolved into one colour a pixel, as the driver's own resolve does: the
// mean of the pixel's samples.
uniform sampler2DMS uSrc;
uniform int uSamples;
out vec4 oColor;
void main()
{
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < uSamples; ++i) sum += texelFetch(uSrc, p, i);
    oColor = sum / float(uSamples);
}
