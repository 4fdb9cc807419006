// The split-sum table: scale and bias of f0 for NoV (u) and roughness (v).
in vec2 vUv;
out vec4 oColor;
void main()
{
    float NoV = max(vUv.x, 0.001);
    float rough = vUv.y;
    vec3 v = vec3(sqrt(1.0 - NoV * NoV), 0.0, NoV);
    vec3 n = vec3(0.0, 0.0, 1.0);
    float a = 0.0;
    float b = 0.0;
    for (uint i = 0u; i < 256u; ++i) {
        vec3 h = importanceSampleGGX(hammersley(i, 256u), n, rough);
        vec3 l = 2.0 * dot(v, h) * h - v;
        float NoL = l.z;
        if (NoL > 0.0) {
            float NoH = max(h.z, 0.0);
            float VoH = max(dot(v, h), 0.0);
            float vis = V_SmithGGX(NoV, NoL, rough) * 4.0 * NoL * VoH / max(NoH, 0.0001);
            float fc = pow(1.0 - VoH, 5.0);
            a += (1.0 - fc) * vis;
            b += fc * vis;
        }
    }
    oColor = vec4(a / 256.0, b / 256.0, 0.0, 1.0);
}
