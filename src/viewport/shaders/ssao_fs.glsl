#version 330 core
// Alchemy ambient occlusion (red) and a short screen-space contact shadow towards one light (green).
uniform sampler2D uDepth;
uniform sampler2D uNormal;
uniform mat4 uProj;
uniform mat4 uInvProj;
uniform vec2 uDepthSize;
uniform float uRadius;
uniform vec3 uKernel[12];
uniform vec4 uContact;
in vec2 vUv;
out vec4 oColor;

vec3 viewPos(vec2 uv)
{
    float d = texture(uDepth, uv).r;
    vec4 v = uInvProj * vec4(uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    return v.xyz / v.w;
}

vec2 project(vec3 p)
{
    vec4 c = uProj * vec4(p, 1.0);
    return c.xy / c.w * 0.5 + 0.5;
}

bool outside(vec2 uv) { return any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0))); }

float contactShadow(vec3 p, vec3 n, float jitter)
{
    if (uContact.w < -0.5) return 1.0;
    bool point = uContact.w > 0.5;
    vec3 toLight = point ? uContact.xyz - p : uContact.xyz;
    vec3 l = normalize(toLight);
    if (dot(l, n) <= 0.0) return 1.0;
    float maxT = point ? min(0.05, length(toLight) / 2.0) : 0.05;
    vec3 o = p + n * (0.002 * (-p.z) + 0.002);
    for (int k = 0; k < 8; ++k) {
        float t = maxT * (float(k) + jitter) / 8.0;
        vec3 s = o + l * t;
        vec2 uv = project(s);
        if (outside(uv)) break;
        vec3 q = viewPos(uv);
        float dz = q.z - s.z;
        if (dz > 0.001 * (-s.z) + 0.001 && dz < 0.06 && dot(q - p, n) > 0.002 + 0.0007 * (-p.z))
            return smoothstep(0.4, 1.0, t / maxT);
    }
    return 1.0;
}

void main()
{
    if (texture(uDepth, vUv).r >= 1.0) {
        oColor = vec4(1.0);
        return;
    }
    vec3 p = viewPos(vUv);
    vec3 n = normalize(texture(uNormal, vUv).xyz * 2.0 - 1.0);
    ivec2 pixel = ivec2(vUv * uDepthSize);
    vec2 ip = vec2(float(pixel.x & 1), float(pixel.y & 1));
    float pattern = (2.0 * ip.x + ip.y + 0.5) / 4.0;
    float angle = pattern * 2.0 * 3.14159265358979;
    vec3 r = vec3(cos(angle), sin(angle), 0.0);
    vec3 t = r - n * dot(r, n);
    t = dot(t, t) > 1e-8 ? normalize(t) : normalize(cross(n, vec3(0.0, 1.0, 0.0)));
    mat3 frame = mat3(t, cross(n, t), n);
    float bias = 0.002 * (-p.z) + 0.004;
    float sum = 0.0;
    for (int i = 0; i < 12; ++i) {
        vec3 s = p + frame * uKernel[i] * uRadius;
        vec2 uv = project(s);
        if (outside(uv)) continue;
        vec3 v = viewPos(uv) - p;
        float vv = dot(v, v);
        float fall = max(0.0, 1.0 - vv / (4.0 * uRadius * uRadius));
        sum += max(0.0, dot(v, n) - bias) / (vv + 0.0004) * fall * fall;
    }
    float ao = max(0.0, 1.0 - 2.0 * 0.06 / 12.0 * sum);
    oColor = vec4(pow(clamp(ao, 0.0, 1.0), 1.3), contactShadow(p, n, pattern), 0.0, 1.0);
}
