#version 330 core
// The id buffer: the pick id of every fragment, with the main shading's discards.
uniform int uShell;
uniform int uCutaway;
uniform int uOverhead;
uniform vec3 uCamPos;
uniform uint uId;
in vec3 vPos;
in vec2 vUv;
in float vCut;
in vec3 vNrmView;
layout(location = 0) out uint oId;
void main()
{
    if (uShell != 0 && uCutaway != 0 && vCut < 0.5 && dot(vUv, uCamPos.xz - vPos.xz) > 0.0) discard;
    if (uOverhead != 0 && uCamPos.y > vPos.y) discard;
    oId = uId;
}
