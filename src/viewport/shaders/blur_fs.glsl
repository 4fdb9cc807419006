#version 330 core
// A 4 x 4 depth- and normal-aware blur of occlusion (red) and contact shadow (green).
uniform sampler2D uAo;
uniform sampler2D uDepth;
uniform sampler2D uNormal;
uniform vec2 uTexel;
uniform float uNear;
uniform float uFar;
in vec2 vUv;
out vec4 oColor;
float lin(float d) { return 2.0 * uNear * uFar / (uFar + uNear - (2.0 * d - 1.0) * (uFar - uNear)); }
void main()
{
    float zc = lin(texture(uDepth, vUv).r);
    vec3 nc = normalize(texture(uNormal, vUv).xyz * 2.0 - 1.0);
    float gx = 0.5 * (lin(texture(uDepth, vUv + vec2(uTexel.x, 0.0)).r) - lin(texture(uDepth, vUv - vec2(uTexel.x, 0.0)).r));
    float gy = 0.5 * (lin(texture(uDepth, vUv + vec2(0.0, uTexel.y)).r) - lin(texture(uDepth, vUv - vec2(0.0, uTexel.y)).r));
    if (abs(gx) > 0.1 * zc) gx = 0.0;
    if (abs(gy) > 0.1 * zc) gy = 0.0;
    vec2 sum = vec2(0.0);
    float weights = 0.0;
    for (int y = -2; y < 2; ++y)
        for (int x = -2; x < 2; ++x) {
            vec2 o = vec2(float(x) + 0.5, float(y) + 0.5);
            vec2 uv = vUv + o * uTexel;
            float dz = abs(lin(texture(uDepth, uv).r) - (zc + gx * o.x + gy * o.y));
            vec3 n = normalize(texture(uNormal, uv).xyz * 2.0 - 1.0);
            float w = max(0.0, 1.0 - dz / (0.03 * zc + 0.005)) * (0.3 + 0.7 * pow(max(dot(n, nc), 0.0), 8.0)) + 0.0001;
            sum += texture(uAo, uv).rg * w;
            weights += w;
        }
    oColor = vec4(sum / weights, 0.0, 1.0);
}
