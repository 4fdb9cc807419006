#version 330 core
// The mesh stage of the depth-normal pass: the main stage without clip distance and tangent, plus
// the view-space normal.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNrm;
layout(location = 2) in vec2 aUv;
layout(location = 4) in vec4 aCut;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform int uCutaway;
uniform vec3 uCamPos;
out vec3 vPos;
out vec2 vUv;
out float vCut;
out vec3 vNrmView;
void main()
{
    vPos = aPos;
    vUv = aUv;
    vCut = dot(aCut.xy, aCut.xy) > 0.25 ? 1.0 : 0.0;
    vNrmView = mat3(uView) * aNrm;
    gl_Position = uViewProj * vec4(aPos, 1.0);
    bool hidden = dot(aCut.xy, uCamPos.xz) > aCut.z || (aCut.w > 0.0 && uCamPos.y > aCut.w);
    if (uCutaway != 0 && hidden) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
}
