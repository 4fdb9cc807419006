#version 330 core
// Overlay lines: the colour, and whether the segment faces the camera (a zero normal always does).
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aNrm;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
out vec4 vColor;
out float vFacing;
void main()
{
    vColor = aColor;
    vFacing = dot(aNrm, aNrm) > 0.0 ? dot(aNrm, uCamPos - aPos) : 1.0;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
