// The bright parts of the exposed frame at half size: what lies above white, background excluded.
uniform sampler2D uHdr;
uniform vec2 uTexel;
in vec2 vUv;
out vec4 oColor;
void main()
{
    float expo = frameExposure();
    vec3 sum = vec3(0.0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            vec4 c = texture(uHdr, vUv + (vec2(x, y) - 0.5) * uTexel);
            if (c.a >= 0.5) sum += max(c.rgb / max(c.a, 0.001) * expo * uWhite - 1.0, 0.0);
        }
    oColor = vec4(min(sum * 0.25, vec3(64.0)), 1.0);
}
