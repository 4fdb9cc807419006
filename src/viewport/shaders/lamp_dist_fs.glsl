#version 330 core
// Distance from the lamp over the far distance; the lamp's own fitting (nearer than uNear) is skipped.
uniform vec3 uLight;
uniform float uNear;
uniform float uFar;
in vec3 vPos;
out vec4 oDist;
void main()
{
    float d = distance(uLight, vPos);
    if (d < uNear) discard;
    oDist = vec4(d / uFar, 0.0, 0.0, 1.0);
}
