#version 330 core
// A 4 x 4 blur of the air that keeps to pixels of similar depth along the ray.
uniform sampler2D uAir;
uniform vec2 uTexel;
in vec2 vUv;
out vec4 oColor;
void main()
{
    float centre = texture(uAir, vUv).a;
    vec3 sum = vec3(0.0);
    float weights = 0.0;
    for (int y = -2; y <= 1; ++y)
        for (int x = -2; x <= 1; ++x) {
            vec4 t = texture(uAir, vUv + (vec2(x, y) + 0.5) * uTexel);
            float w = 1.0 - smoothstep(0.03, 0.12, abs(t.a - centre) / max(centre, 0.1));
            sum += t.rgb * w;
            weights += w;
        }
    oColor = vec4(sum / max(weights, 1e-4), centre);
}
