// Diffuse irradiance divided by π: the mean of 256 cosine-distributed samples.
uniform int uFace;
uniform samplerCube uEnv;
in vec2 vUv;
out vec4 oColor;
void main()
{
    vec3 n = normalize(cubeDir(uFace, vUv));
    vec3 up = abs(n.y) < 0.999 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 tx = normalize(cross(up, n));
    vec3 ty = cross(n, tx);
    vec3 sum = vec3(0.0);
    for (uint i = 0u; i < 256u; ++i) {
        vec2 xi = hammersley(i, 256u);
        float phi = 2.0 * PI * xi.x;
        float c = sqrt(1.0 - xi.y);
        float s = sqrt(xi.y);
        vec3 d = tx * (cos(phi) * s) + ty * (sin(phi) * s) + n * c;
        sum += textureLod(uEnv, d, 4.0).rgb;
    }
    oColor = vec4(sum / 256.0, 1.0);
}
