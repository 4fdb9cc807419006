#version 330 core
// View-space normals for the ambient occlusion, with the main shading's discards.
uniform int uShell;
uniform int uCutaway;
uniform int uOverhead;
uniform vec3 uCamPos;
in vec3 vPos;
in vec2 vUv;
in float vCut;
in vec3 vNrmView;
out vec4 oNormal;
void main()
{
    if (uShell != 0 && uCutaway != 0 && vCut < 0.5 && dot(vUv, uCamPos.xz - vPos.xz) > 0.0) discard;
    if (uOverhead != 0 && uCamPos.y > vPos.y) discard;
    vec3 n = normalize(vNrmView);
    if (!gl_FrontFacing) n = -n;
    oNormal = vec4(n * 0.5 + 0.5, 1.0);
}
