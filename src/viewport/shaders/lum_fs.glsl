#version 330 core
// Nine taps of the frame's log luminance and their count; the mipmaps give the frame means.
uniform sampler2D uHdr;
in vec2 vUv;
out vec4 oColor;
void main()
{
    float sum = 0.0;
    float count = 0.0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            vec4 h = texture(uHdr, vUv + vec2(float(x - 1), float(y - 1)) / 192.0);
            if (h.a < 0.5) continue;
            float l = dot(h.rgb / min(h.a, 1.0), vec3(0.2126, 0.7152, 0.0722));
            sum += log2(clamp(l, 0.001, 16.0));
            count += 1.0;
        }
    oColor = vec4(sum, count, 0.0, 1.0);
}
