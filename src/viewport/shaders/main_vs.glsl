#version 330 core
// The mesh stage of the main, equal-depth and pre-pass programs. The position is invariant so that
// the pre-pass and the shading pass produce bit-identical depth.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNrm;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aTan;
layout(location = 4) in vec4 aCut;
uniform mat4 uViewProj;
uniform int uCutaway;
uniform vec3 uCamPos;
uniform vec4 uClip;
out vec3 vPos;
out vec3 vNrm;
out vec2 vUv;
out vec4 vTan;
out float vCut;
invariant gl_Position;
void main()
{
    vPos = aPos;
    vNrm = aNrm;
    vUv = aUv;
    vTan = aTan;
    vCut = dot(aCut.xy, aCut.xy) > 0.25 ? 1.0 : 0.0;
    gl_ClipDistance[0] = dot(vec4(aPos, 1.0), uClip);
    gl_Position = uViewProj * vec4(aPos, 1.0);
    // A hidden wall's triangles collapse onto one point outside the view and are not rasterised.
    bool hidden = dot(aCut.xy, uCamPos.xz) > aCut.z || (aCut.w > 0.0 && uCamPos.y > aCut.w);
    if (uCutaway != 0 && hidden) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
}
