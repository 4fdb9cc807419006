#version 330 core
// Depth only, discarding exactly what the main shading discards.
uniform int uShell;
uniform int uCutaway;
uniform int uOverhead;
uniform vec3 uCamPos;
in vec3 vPos;
in vec2 vUv;
in float vCut;
void main()
{
    // A wall body's texture coordinates hold its outward direction: the body facing the camera hides.
    if (uShell != 0 && uCutaway != 0 && vCut < 0.5 && dot(vUv, uCamPos.xz - vPos.xz) > 0.0) discard;
    if (uOverhead != 0 && uCamPos.y > vPos.y) discard;
}
