// The environment prefiltered for one roughness by GGX importance sampling, view = normal.
uniform int uFace;
uniform float uRoughness;
uniform float uEnvSize;
uniform samplerCube uEnv;
in vec2 vUv;
out vec4 oColor;
void main()
{
    vec3 n = normalize(cubeDir(uFace, vUv));
    vec3 v = n;
    uint count = uRoughness == 0.0 ? 1u : 96u;
    float texel = 4.0 * PI / (6.0 * uEnvSize * uEnvSize);
    vec3 sum = vec3(0.0);
    float weight = 0.0;
    for (uint i = 0u; i < count; ++i) {
        vec3 h = importanceSampleGGX(hammersley(i, count), n, uRoughness);
        vec3 l = 2.0 * dot(v, h) * h - v;
        float NoL = dot(n, l);
        if (NoL > 0.0) {
            float pdf = D_GGX(max(dot(n, h), 0.0), uRoughness) / 4.0 + 0.0001;
            float sa = 1.0 / (float(count) * pdf + 0.0001);
            float level = uRoughness == 0.0 ? 0.0 : 0.5 * log2(sa / texel) + 1.0;
            sum += textureLod(uEnv, l, level).rgb * NoL;
            weight += NoL;
        }
    }
    oColor = vec4(sum / max(weight, 0.0001), 1.0);
}
